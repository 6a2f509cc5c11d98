// The haptics switch is read at every request.
#include "services/Haptics.h"
#include "data/G.h"
#include "platform/device/HapticsDevice.h"
#include "platform/device/Prefs.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Sends three requests around changes of the stored switch: the device plays when the test has not
// yet set it and when it is 1, but not at 0, hence a count of 2.
class HapticsTest : public testing_support::EngineTest {};

TEST_F(HapticsTest, FeedbackReadsTheSwitchAtEveryCall) {
    HapticsDevice& device = HapticsDevice::Current();
    Haptics::Feedback(0.5f);
    PlayerPrefs::SetInt(G::HAPTICS, 0);
    Haptics::Feedback(0.5f);
    PlayerPrefs::SetInt(G::HAPTICS, 1);
    Haptics::Feedback(1);
    EXPECT_EQ(device.count(HapticPattern::Default), 2);
}

} // namespace

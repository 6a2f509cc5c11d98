// An application over the shipped assets with its own empty data folder and a pinned clock, for
// tests of the configuration and the player store.
#pragma once

#include "platform/frame/Clock.h"
#include "platform/object/Application.h"
#include "platform/util/Log.h"
#include "support/EngineFixture.h"

#include <filesystem>
#include <gtest/gtest.h>

class DataTest : public ::testing::Test {
protected:
    static constexpr int64_t kNow = 1704110400000; // 2024-01-01 12:00 UTC

    explicit DataTest(std::filesystem::path assetsDir = THRONG_ASSETS_DIR)
        : app(std::move(assetsDir), dataDir.path()) {
        platform::Log::SetConsoleEnabled(false);
        platform::Clock::SetFixedForTests(kNow);
    }

    testing_support::TempDir dataDir;
    platform::LogCapture log;
    platform::Application app;
};

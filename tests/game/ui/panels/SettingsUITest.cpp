// The settings panel on the real play scene: its switches store 0 and 1 and slide their knobs, the
// sound switch pauses and resumes the music, and the policy buttons open their pages.
#include "ui/panels/SettingsUI.h"
#include "game/ui/UIFixture.h"

#include "data/G.h"
#include "game/services/AudioPlayer.h"
#include "platform/device/Browser.h"
#include "platform/device/Prefs.h"
#include "platform/object/GameObject.h"

#include <string>
#include <vector>

using namespace platform;
using ui_testing::InterfaceTest;

namespace {

TEST_F(InterfaceTest, SettingsSwitchesStoreZeroAndOneAndThePolicyButtonsOpenTheirPages) {
    ASSERT_TRUE(LoadLevel(1));
    Tap("Canvas/PlayUI/SettingsButton");
    ASSERT_TRUE(Object("Canvas/SettingsPanel")->activeSelf());
    ASSERT_TRUE(Object("Canvas/SettingsMask")->activeSelf());
    // The knob is looked up once and followed through the slide, with -53 as the on side and 53 as
    // the off side.
    GameObject* knob = Object("Canvas/SettingsPanel/Sound/Switch/Knob");
    EXPECT_FLOAT_EQ(knob->transform()->localPosition().x, -53) << "a first launch shows the switch on";

    Tap("Canvas/SettingsPanel/Sound/Switch");
    // The default of -1 is neither stored value, so a switch that wrote nothing fails here.
    EXPECT_EQ(PlayerPrefs::GetInt(G::AUDIO, -1), 0);
    // A quarter of a second catches the knob strictly between its ends; 0.3 s more, 0.55 s in all,
    // lets it arrive.
    Seconds(0.25f);
    EXPECT_GT(knob->transform()->localPosition().x, -53);
    EXPECT_LT(knob->transform()->localPosition().x, 53);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(knob->transform()->localPosition().x, 53);
    Tap("Canvas/SettingsPanel/Sound/Switch");
    EXPECT_EQ(PlayerPrefs::GetInt(G::AUDIO, -1), 1);
    Tap("Canvas/SettingsPanel/Vibration/Switch");
    EXPECT_EQ(PlayerPrefs::GetInt(G::HAPTICS, -1), 0);

    Tap("Canvas/SettingsPanel/PrivacyBtn");
    Tap("Canvas/SettingsPanel/TermsBtn");
    // The whole list is compared, so the order of the two taps matters and an extra page request
    // would fail.
    EXPECT_EQ(Browser::Current().requests(), (std::vector<std::string>{"https://throng.example.com/privacy",
                                                                       "https://throng.example.com/terms"}));
    Tap("Canvas/SettingsPanel/CloseBtn");
    // The panel and its mask are separate objects, so closing has to hide both.
    EXPECT_FALSE(Object("Canvas/SettingsPanel")->activeSelf());
    EXPECT_FALSE(Object("Canvas/SettingsMask")->activeSelf());
}

TEST_F(InterfaceTest, TheSoundSwitchPausesTheMusicAndResumesIt) {
    ASSERT_TRUE(LoadLevel(1));
    // The player is made once the level is loaded, then gets a moment to start the music, because
    // a pause proves nothing unless the music was playing.
    AudioManager* player = testing_support::MakeAudioPlayer();
    Seconds(0.1f);
    ASSERT_TRUE(player->srcBgm->isPlaying());
    Tap("Canvas/PlayUI/SettingsButton");
    Tap("Canvas/SettingsPanel/Sound/Switch");
    EXPECT_TRUE(player->srcBgm->isPaused());
    Tap("Canvas/SettingsPanel/Sound/Switch");
    // Both checks are needed: a source that had been stopped would not be paused either, yet its
    // music would not be playing.
    EXPECT_FALSE(player->srcBgm->isPaused());
    EXPECT_TRUE(player->srcBgm->isPlaying());
    EXPECT_EQ(testing_support::Played("Audio/tap"), 2)
        << "the settings button's and the second toggle's; the first toggle's is muted";
}

} // namespace

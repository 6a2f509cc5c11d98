/*
 * Parses SDK settings from JSON text and checks both outcomes of the call. A good text yields a
 * settings value whose missing fields keep their defaults. A bad one yields an empty result and
 * fills the caller's error string, which is compared word for word, so any change to a message or
 * to the order of the known fields has to be repeated here. The bad texts are rows of a table,
 * each run as a test of its own.
 */
#include "platform/sdk/SdkSettings.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

using platform::SdkSettings;

namespace {

TEST(SdkSettingsTest, ReadsGivenValuesAndKeepsDefaultsForTheRest) {
    std::string error;
    // The text carries a // comment on purpose: the parser has to accept it although standard JSON
    // has none.
    const auto s = SdkSettings::Parse(R"({ // comment
        "ads": {"fillRate": 0.25, "viewerWatchesToEnd": false, "rewardType": "gems", "seed": 7},
        "social": {"initSucceeds": false}})",
                                      "sdk.json", error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->ads.fillRate, 0.25);
    EXPECT_FALSE(s->ads.viewerWatchesToEnd);
    EXPECT_EQ(s->ads.rewardType, "gems");
    EXPECT_EQ(s->ads.seed, 7u);
    // loadLatency is absent from the text, so it is compared with a default-constructed struct and
    // the test survives a change of the default.
    EXPECT_EQ(s->ads.loadLatency, platform::AdNetworkSettings{}.loadLatency);
    EXPECT_FALSE(s->social.initSucceeds);
}

struct BadCase {
    const char* name;
    const char* text;
    const char* error;
};

class SdkSettingsBadTest : public testing::TestWithParam<BadCase> {};

TEST_P(SdkSettingsBadTest, NamesTheFileAndWhatIsWrong) {
    std::string error;
    EXPECT_FALSE(SdkSettings::Parse(GetParam().text, "sdk.json", error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SdkSettingsBadTest,
    testing::Values(
        BadCase{"BrokenJson", "{\n  \"ads\": {\"fillRate\": secret}\n}",
                "sdk.json: broken JSON at line 2, column 23"},
        BadCase{"NumberTooLarge", R"({"ads": {"fillRate": 1e400}})",
                "sdk.json: broken JSON: a number too large for a double"},
        BadCase{"NotAnObject", "[1]", "sdk.json: expected an object at the top level"},
        BadCase{"UnknownSection", R"({"adverts": {}})",
                "sdk.json: unknown field 'adverts'; known fields: ads, social"},
        BadCase{
            "UnknownKey", R"({"ads": {"fill": 1}})",
            "sdk.json: ads: unknown field 'fill'; known fields: seed, initLatency, loadLatency, fillRate, "
            "rewardedSeconds, interstitialSeconds, bannerOverlaySeconds, viewerWatchesToEnd, "
            "viewerClosesAfter, "
            "rewardAmount, rewardType"},
        BadCase{"WrongType", R"({"ads": {"loadLatency": "soon"}})",
                "sdk.json: 'ads.loadLatency': expected a number, found a string"},
        BadCase{"OutOfRange", R"({"ads": {"fillRate": 1.5}})",
                "sdk.json: 'ads.fillRate': must lie in [0, 1], found 1.5"},
        BadCase{"TextNotEchoed", R"({"ads": {"rewardType": 12345}})",
                "sdk.json: 'ads.rewardType': expected a text"}),
    testing_support::CaseName{});

} // namespace

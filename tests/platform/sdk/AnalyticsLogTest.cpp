// What the attribution and social stand-ins write: one JSON line per event appended to the data
// folder's analytics file, the same events in memory, and nothing before the services start.
#include "platform/sdk/AnalyticsLog.h"
#include "platform/sdk/AnalyticsFixture.h"
#include "platform/sdk/AttributionService.h"
#include "platform/sdk/SocialService.h"

#include <gtest/gtest.h>

using namespace platform;
using sdk_test::AnalyticsServicesTest;

namespace {

TEST_F(AnalyticsServicesTest, EventsAreAppendedAsJsonLinesInTheDataFolder) {
    // Both services are started before anything is sent, because an event that comes earlier is
    // dropped. The developer key given here shows up in none of the lines expected below.
    AttributionService::Current().Start("dev-key-1234", "com.example.throng", false);
    SocialService::Current().Init({});
    AttributionService::Current().SendEvent("af_level_achieved", {{"af_level", "3"}});
    // Passing std::nullopt leaves valueToSum out of the line altogether, while the 2.5 of the next
    // call adds it as a number.
    SocialService::Current().LogAppEvent("LevelFail", std::nullopt, {{"fb_level", "3"}});
    SocialService::Current().LogAppEvent("spend", 2.5, {});
    EXPECT_EQ(AnalyticsLog::Current().file(), dataDir.path() / "analytics.jsonl");
    // The comparison is on the whole text, so it fixes the alphabetical order of the keys, an
    // empty params written as {}, and a newline after the last line too.
    EXPECT_EQ(FileText(),
              "{\"name\":\"af_level_achieved\",\"params\":{\"af_level\":\"3\"},\"service\":\"attribution\"}\n"
              "{\"name\":\"LevelFail\",\"params\":{\"fb_level\":\"3\"},\"service\":\"social\"}\n"
              "{\"name\":\"spend\",\"params\":{},\"service\":\"social\",\"valueToSum\":2.5}\n");
    ASSERT_EQ(AnalyticsLog::Current().events().size(), 3u);
    EXPECT_EQ(AnalyticsLog::Current().events()[0],
              (AnalyticsEvent{"attribution", "af_level_achieved", {{"af_level", "3"}}, std::nullopt}));
}

TEST_F(AnalyticsServicesTest, EventsBeforeTheServicesStartAreDropped) {
    AttributionService::Current().SendEvent("early", {});
    SocialService::Current().LogAppEvent("early", std::nullopt, {});
    // ActivateApp is held to the same rule as named events: called too early, it leaves nothing in
    // memory.
    SocialService::Current().ActivateApp();
    EXPECT_TRUE(AnalyticsLog::Current().events().empty());
    EXPECT_TRUE(log.Contains("attribution: event early dropped: the service has not been started"));
}

} // namespace

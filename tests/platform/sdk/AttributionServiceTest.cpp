// The attribution service keeps its developer key out of the log and out of the analytics file.
#include "platform/sdk/AttributionService.h"
#include "platform/sdk/AnalyticsFixture.h"

#include <gtest/gtest.h>
#include <string>

using namespace platform;
using sdk_test::AnalyticsServicesTest;

namespace {

TEST_F(AnalyticsServicesTest, TheDeveloperKeyIsNeitherLoggedNorWritten) {
    AttributionService::Current().Start("dev-key-1234", "com.example.throng", true);
    AttributionService::Current().SendEvent("bannerAds", {{"af_level", "1"}});
    EXPECT_TRUE(log.Contains("attribution: started for com.example.throng (debug)"));
    EXPECT_FALSE(log.ContainsSubstring("dev-key-1234"));
    EXPECT_EQ(FileText().find("dev-key-1234"), std::string::npos);
}

} // namespace

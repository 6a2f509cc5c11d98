// Reading a scenario file: the frame length's bounds, and numbers JSON can write but a double cannot
// hold, each refused with one error naming the file and the key.
#include "app/scenario/Scenario.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::optional<Scenario> Parse(const std::string& text, std::string& error) {
    return Scenario::Parse(text, "run.json", "/scenarios", error);
}

TEST(ScenarioTest, FrameLengthMustLieInZeroToOneSecond) {
    // 1e-50 is above 0 as a double but 0 as the float the runner steps by.
    const struct {
        const char* frameDt;
        bool accepted;
    } cases[] = {{"1", true},  {"0.001", true}, {"1.01", false},
                 {"0", false}, {"-0.5", false}, {"1e-50", false}};
    for (const auto& c : cases) {
        std::string error;
        const auto scenario =
            Parse(std::string(R"({"frame_dt": )") + c.frameDt + R"(, "end": {"at": 1}})", error);
        if (c.accepted) {
            ASSERT_TRUE(scenario) << c.frameDt << ": " << error;
            EXPECT_GT(scenario->frameDt, 0) << c.frameDt;
        } else {
            EXPECT_FALSE(scenario) << c.frameDt;
            EXPECT_EQ(error, "run.json: frame_dt: must lie in (0, 1] seconds") << c.frameDt;
        }
    }
}

TEST(ScenarioTest, ANumberTooLargeForADoubleIsBrokenJsonNotACrash) {
    std::string error;
    EXPECT_FALSE(Parse(R"({"end": {"at": 1e400}})", error));
    EXPECT_EQ(error,
              "run.json: not valid JSON: [json.exception.out_of_range.406] number overflow parsing '1e400'");
}

} // namespace

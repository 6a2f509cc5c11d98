// The scenario reader: values are checked as they are kept, and stored values reach the store whole.
#include "app/scenario/Scenario.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Parses small scenario texts held in memory and checks the limits on numbers: the frame time, the
// stored whole numbers and the times of steps and of the end. Each test pairs values just inside a
// limit with values outside it, and Read gives the messages their "run.json: " prefix. Refused
// values must name their key, so the message is checked as well as the empty result.
std::optional<Scenario> Read(const std::string& text, std::string& error) {
    return Scenario::Parse(text, "run.json", ".", error);
}

} // namespace

// 1e-300 is above zero as a double but becomes 0 as a float. The float nearest to 0.0001 lies
// slightly below it, yet this limit itself must be accepted.
TEST(ScenarioRead, FrameTimeIsCheckedAsTheFloatItIsKeptIn) {
    const struct {
        const char* frameDt;
        bool accepted;
    } cases[] = {{"1e-300", false}, {"1e-45", false}, {"0.00005", false}, {"0", false}, {"-0.1", false},
                 {"1.5", false},    {"0.0001", true}, {"0.02", true},     {"1", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frameDt);
        std::string error;
        const auto scenario =
            Read(std::string(R"({"frame_dt": )") + c.frameDt + R"(, "end": {"at": 1}})", error);
        EXPECT_EQ(scenario.has_value(), c.accepted) << error;
        if (scenario) {
            EXPECT_GT(scenario->frameDt, 0.0f);
        } else {
            EXPECT_EQ(error, "run.json: frame_dt: must lie in [0.0001, 1] seconds");
        }
    }
}

// 4294967298 is 2^32 + 2 and would shrink to 2 in 32 bits; -2147483649 is one below the 32-bit
// minimum. The other two are the ends of the 64-bit range.
TEST(ScenarioRead, WholeNumberPrefsKeepAllTheirBitsAndTooLargeOnesAreRefused) {
    std::string error;
    const auto scenario = Read(R"({"prefs": {"a": 4294967298, "b": -2147483649, "c": 9223372036854775807,
                                            "d": -9223372036854775808, "e": "text"}, "end": {"at": 1}})",
                               error);
    ASSERT_TRUE(scenario) << error;
    EXPECT_EQ(std::get<int64_t>(scenario->prefs.at("a")), 4294967298);
    EXPECT_EQ(std::get<int64_t>(scenario->prefs.at("b")), -2147483649);
    EXPECT_EQ(std::get<int64_t>(scenario->prefs.at("c")), INT64_MAX);
    EXPECT_EQ(std::get<int64_t>(scenario->prefs.at("d")), INT64_MIN);
    EXPECT_EQ(std::get<std::string>(scenario->prefs.at("e")), "text");

    // The first is the largest unsigned 64-bit number, which would turn into -1 if cast to
    // int64_t, and the second is one past INT64_MAX. A fraction and a boolean are refused too.
    for (const char* bad : {"18446744073709551615", "9223372036854775808", "1.5", "true"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Read(std::string(R"({"prefs": {"Level": )") + bad + R"(}, "end": {"at": 1}})", error));
        EXPECT_TRUE(error.starts_with("run.json: prefs.Level: ")) << error;
    }
}

TEST(ScenarioRead, TimesPastADayAreRefused) {
    std::string error;
    EXPECT_FALSE(Read(R"({"end": {"at": 1e300}})", error));
    EXPECT_EQ(error, "run.json: end: the run must last more than 0 and at most 86400 seconds");
    EXPECT_FALSE(Read(R"({"steps": [{"at": 1e300, "do": "start"}], "end": {"at": 1}})", error));
    EXPECT_EQ(error, "run.json: steps[0].at: must lie in [0, 86400] seconds");
    // A day is 86400 seconds, and the limit itself is allowed both for a step and for the longest
    // wait for a result.
    EXPECT_TRUE(
        Read(R"({"steps": [{"at": 86400, "do": "start"}], "end": {"when": "result", "max": 86400}})", error))
        << error;
}

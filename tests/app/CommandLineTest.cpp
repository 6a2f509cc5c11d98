// The options of the throng program: the screenshot's, the balance report's, recording and replay,
// and bad values named with the option.
#include "app/CommandLine.h"
#include "support/EngineFixture.h"
#include "support/RunThrong.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testing_support::RunResult;
using testing_support::RunThrong;

// Parse returns a result that tests as false on refusal and then leaves the reason in `error`. The
// first half checks that each option lands in its own field, the second that a refusal quotes the
// option and the value as typed.
TEST(ScreenshotCommandTest, ParsesItsOptionsAndNamesBadValues) {
    std::string error;
    // Each number differs from the others, so a value stored in the wrong field shows: 540x960
    // must give width 540 and height 960, not the reverse.
    const auto cl = CommandLine::Parse(
        {"--screenshot", "out.png", "--at", "2.5", "--hold", "2", "--size", "540x960"}, error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->screenshot, "out.png");
    EXPECT_DOUBLE_EQ(cl->at, 2.5);
    EXPECT_DOUBLE_EQ(cl->hold, 2);
    EXPECT_EQ(cl->width, 540);
    EXPECT_EQ(cl->height, 960);
    // Asking for a screenshot does not switch on the headless mode.
    EXPECT_FALSE(cl->headless);

    // The sizes each break one rule: 1080 has no height, 0x1920 has a width of zero, 1080x1920x3
    // has text left after the height, and 99999x10 is well formed but too large on one side.
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } bad[] = {
        {{"--screenshot"}, "--screenshot needs a PNG file"},
        {{"--at", "-1"}, "--at: '-1' is not a number of seconds"},
        {{"--at", "soon"}, "--at: 'soon' is not a number of seconds"},
        {{"--hold", "-0.5"}, "--hold: '-0.5' is not a number of seconds"},
        {{"--size", "1080"}, "--size: '1080' is not a size WxH"},
        {{"--size", "0x1920"}, "--size: '0x1920' is not a size WxH"},
        {{"--size", "1080x1920x3"}, "--size: '1080x1920x3' is not a size WxH"},
        {{"--size", "99999x10"}, "--size: '99999x10' is not a size WxH"},
    };
    for (const Case& c : bad) {
        // Cleared for each case, so a message left by the case before cannot satisfy the search
        // below.
        error.clear();
        EXPECT_FALSE(CommandLine::Parse(c.args, error)) << c.args.front();
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(BalanceCommandLineTest, ParsesItsOptionsAndNamesBadCounts) {
    std::string error;
    // A repeated --policy adds to the list in the order given, while the other options here hold
    // one value. --levels and --level are separate fields although one name begins with the other,
    // hence 2 and 7.
    const auto cl =
        CommandLine::Parse({"--balance", "--levels", "2", "--runs", "3", "--policy", "best", "--policy",
                            "random", "--out", "report", "--jobs", "4", "--level", "7"},
                           error);
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->balance);
    EXPECT_EQ(cl->levels, 2);
    EXPECT_EQ(cl->runs, 3);
    EXPECT_EQ(cl->policies, (std::vector<std::string>{"best", "random"}));
    EXPECT_EQ(cl->out, "report");
    EXPECT_EQ(cl->jobs, 4);
    EXPECT_EQ(cl->level, 7);
    // With --balance alone the two level options stay empty rather than holding a default number,
    // so the caller can tell "not given" from a count.
    const auto plain = CommandLine::Parse({"--balance"}, error);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->levels) << "no --levels: every level of the table";
    EXPECT_FALSE(plain->level);

    // Four options with three values make twelve refusals: 0 is the value just below the lowest
    // one allowed, -2 has a sign and "two" is no number. --balance is left out, so the value is
    // refused even without the mode it serves.
    for (const char* option : {"--levels", "--level", "--runs", "--jobs"})
        for (const char* value : {"0", "-2", "two"}) {
            error.clear();
            EXPECT_FALSE(CommandLine::Parse({option, value}, error)) << option << " " << value;
            // The whole message is compared, for example "--jobs: '0' is not a whole number of 1
            // or more", so nothing may be added around it.
            EXPECT_EQ(error, std::string(option) + ": '" + value + "' is not a whole number of 1 or more");
        }
    error.clear();
    // --policy is the last argument, so there is nothing after it to take as its value.
    EXPECT_FALSE(CommandLine::Parse({"--balance", "--policy"}, error));
    EXPECT_EQ(error, "--policy needs a policy");
}

TEST(HeadlessRun, BadOptionsAreNamed) {
    // Goes through the real program rather than Parse, to show that a refused option reaches the
    // output and ends the run with exit code 2.
    const RunResult run = RunThrong("--headless --frames many");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("--frames: 'many' is not a number of frames"), std::string::npos) << run.output;
}

TEST(RecordAndReplayOptions, TakeAFileAndRefuseTheModesTheyCannotServe) {
    std::string error;
    const auto options = CommandLine::Parse({"--headless", "--autoplay", "--record", "run.jsonl"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->record, "run.jsonl");
    // The first two cases lack the file name. The others are complete but clash with a mode, and
    // --record is tried both before and after the mode it clashes with, so the refusal must not
    // depend on the order of the arguments.
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } bad[] = {
        {{"--record"}, "--record needs a file"},
        {{"--replay"}, "--replay needs a recording"},
        {{"--record", "a.jsonl", "--screenshot", "a.png"},
         "--record records the window and the headless runs"},
        {{"--check-assets", "--record", "a.jsonl"}, "--record records the window and the headless runs"},
        {{"--headless", "--replay", "a.jsonl"}, "--replay plays a recording in the window"},
    };
    for (const Case& c : bad) {
        error.clear();
        EXPECT_FALSE(CommandLine::Parse(c.args, error)) << c.args.front();
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

} // namespace

// Reading recordings: every fault gets its line and key named and loses nothing, a last line cut
// off by a killed recorder is left out, a frame reads back as it was written; a resize step in an
// ordinary scenario; and how two snapshots' differences are named.
#include "app/record/StateSnapshot.h"
#include "app/scenario/Scenario.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>
#include <string>

using Json = nlohmann::json;

namespace {

// Builds recordings as text, a header line followed by one line a frame and snapshot lines between
// them, and puts them through Scenario::Parse. Frame and Read keep the cases short, so that each
// text shows just the part that matters to it. A table holds the refused texts with the start of
// their messages, and separate tests cover the accepted ones. Writing a frame out and reading it
// back goes through RecordedFrame alone, and the comparison of snapshots takes its JSON directly,
// without a recording around it.
const std::string kHeader = R"({"recording":1,"seed":7,"start_scene":"PlayScene"})";

// Extra text goes in just before the closing brace, so it must bring its own leading comma:
// Frame(1, R"(,"tuch":1)") ends in "ab","tuch":1}. The line has no newline; callers add one, or
// leave it off to end the text there.
std::string Frame(int n, const std::string& extra = "") {
    return R"({"frame":)" + std::to_string(n) + R"(,"dt":0.0166,"hash":"00000000000000ab")" + extra + "}";
}

// The name given here is what the expected messages start with, "r.jsonl: ". On a refusal the
// result is empty and the reason is in error.
std::optional<Scenario> Read(const std::string& text, std::string& error) {
    return Scenario::Parse(text, "r.jsonl", "/base", error);
}

struct BrokenCase {
    const char* name;
    std::string text;
    // Only the beginning of the expected message, so a case may stop before a part that it does
    // not want to pin down, such as the list after "expected one of".
    std::string error;
};

class BrokenRecording : public testing::TestWithParam<BrokenCase> {};

// The message is cut to the expected length before the comparison. A message shorter than expected
// stays whole and so fails, and the full text is printed on a mismatch.
TEST_P(BrokenRecording, IsRefusedNamingTheLineAndTheKey) {
    std::string error;
    EXPECT_FALSE(Read(GetParam().text, error));
    EXPECT_EQ(error.substr(0, GetParam().error.size()), GetParam().error) << error;
}

// A complete and valid input, with the leading comma that Frame needs. The case of the unknown
// touch phase swaps the five letters of "began" in a copy, so that the phase is the one thing
// wrong in it.
const std::string kInput =
    R"(,"input":{"touches":[{"id":0,"x":1,"y":2,"dx":0,"dy":0,"phase":"began"}],)"
    R"("mouse":[0,0],"held":false,"pressed":false,"released":false,"screen":[1080,1920]})";

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenRecording,
    testing::Values(
        BrokenCase{"StepsInTheHeader",
                   R"({"recording":1,"steps":[]})"
                   "\n" +
                       Frame(1),
                   "r.jsonl: line 1: steps: unknown key in a recording's header"},
        BrokenCase{"ALaterVersion",
                   R"({"recording":2})"
                   "\n" +
                       Frame(1),
                   "r.jsonl: line 1: recording: this build reads recordings of version 1"},
        BrokenCase{"AScenarioSettingCheckedAsAScenarios",
                   R"({"recording":1,"frame_dt":5})"
                   "\n" +
                       Frame(1),
                   "r.jsonl: line 1: frame_dt: must lie in [0.0001, 1] seconds"},
        BrokenCase{"ABadScreen",
                   R"({"recording":1,"screen":[0,5]})"
                   "\n" +
                       Frame(1),
                   "r.jsonl: line 1: screen: expected [width, height]"},
        BrokenCase{"NoFrames", kHeader + "\n", "r.jsonl: a recording with no frames"},
        BrokenCase{"AFrameLeftOut", kHeader + "\n" + Frame(1) + "\n" + Frame(3) + "\n",
                   "r.jsonl: line 3: frame: expected frame 2, found 3"},
        BrokenCase{"ABadHash",
                   kHeader + "\n" +
                       R"({"frame":1,"dt":0.1,"hash":"xyz"})"
                       "\n",
                   "r.jsonl: line 2: hash: expected 16 hex digits, found 'xyz'"},
        BrokenCase{"AnUnknownKey", kHeader + "\n" + Frame(1, R"(,"tuch":1)") + "\n",
                   "r.jsonl: line 2: tuch: unknown key"},
        BrokenCase{"AFrameTooLong",
                   kHeader + "\n" +
                       R"({"frame":1,"dt":100000,"hash":"00000000000000ab"})"
                       "\n",
                   "r.jsonl: line 2: dt: must lie in [0, 86400] seconds"},
        BrokenCase{"ANegativeFrame",
                   kHeader + "\n" +
                       R"({"frame":1,"dt":-0.5,"hash":"00000000000000ab"})"
                       "\n",
                   "r.jsonl: line 2: dt: must lie in [0, 86400] seconds"},
        BrokenCase{"AnUnknownTouchPhase",
                   kHeader + "\n" + Frame(1, std::string(kInput).replace(kInput.find("began"), 5, "tapped")) +
                       "\n",
                   "r.jsonl: line 2: input.touches[0].phase: expected one of"},
        BrokenCase{
            "AnInputWithoutItsScreen",
            kHeader + "\n" +
                Frame(
                    1,
                    R"(,"input":{"touches":[],"mouse":[0,0],"held":false,"pressed":false,"released":false})") +
                "\n",
            "r.jsonl: line 2: input: missing 'screen'"},
        BrokenCase{"AClockReadingNotWhole", kHeader + "\n" + Frame(1, R"(,"clock":[1.5])") + "\n",
                   "r.jsonl: line 2: clock[0]: expected a whole number"},
        BrokenCase{"AnAdPressWithoutItsHeight", kHeader + "\n" + Frame(1, R"(,"ad_presses":[[1,2]])") + "\n",
                   "r.jsonl: line 2: ad_presses[0]: expected [x, y, height]"},
        BrokenCase{"ASnapshotOfAnotherFrame",
                   kHeader + "\n" + Frame(1) + "\n" +
                       R"({"frame":4,"snapshot":{}})"
                       "\n",
                   "r.jsonl: line 3: frame: a snapshot line follows the line of its own frame"},
        BrokenCase{"ABrokenLineWithMoreAfterIt",
                   kHeader + "\n" +
                       R"({"frame":1,"dt)"
                       "\n" +
                       Frame(2) + "\n",
                   "r.jsonl: line 2: not valid JSON"},
        BrokenCase{"ANumberTooLargeForADouble",
                   kHeader + "\n" +
                       R"({"frame":1,"dt":1e400,"hash":"00000000000000ab"})"
                       "\n" +
                       Frame(2) + "\n",
                   "r.jsonl: line 2: not valid JSON"},
        BrokenCase{"AScenarioWithANumberTooLargeForADouble", R"({"seed": 1e400, "end": {"at": 1}})",
                   "r.jsonl: not valid JSON"}),
    testing_support::CaseName());

// The text ends in the middle of frame 3 without a newline, as a write that was interrupted would
// leave it. Parsing must still succeed and keep the two whole frames before it.
TEST(RecordingFile, ALastLineCutOffByAKilledRecorderIsLeftOutAndASnapshotLineJoinsItsFrame) {
    std::string error;
    const auto cut = Read(kHeader + "\n" + Frame(1) + "\n" +
                              R"({"frame":1,"snapshot":{"money":3}})"
                              "\n" +
                              Frame(2) + "\n" + R"({"frame":3,"dt":0.01)",
                          error);
    ASSERT_TRUE(cut) << error;
    // The snapshot line must not count as a frame of its own: five lines after and including the
    // header give two entries. The assertion also guards the indexing below.
    ASSERT_EQ(cut->recorded.size(), 2u);
    EXPECT_EQ(cut->recorded[0].snapshot, Json({{"money", 3}}));
    // The snapshot belongs to frame 1 alone and must not carry over to the next frame.
    EXPECT_FALSE(cut->recorded[1].snapshot);
    EXPECT_EQ(cut->seed, 7u);
    EXPECT_EQ(cut->startScene, "PlayScene");
}

// Fills the frame with values that a careless conversion would change, then writes it, reads it
// and writes it again.
TEST(RecordingFile, AFrameReadsBackAsItWasWritten) {
    RecordedFrame frame;
    frame.frame = 12;
    // 1/60 has no exact binary form, so its text must carry enough digits to give the same float
    // again.
    frame.dt = 1.0f / 60;
    frame.input.emplace();
    frame.input->touches = {{3, {10.5f, 20.25f}, {1, -2}, platform::TouchPhase::Canceled}};
    frame.input->mousePosition = {7, 8};
    frame.input->mouseHeld = true;
    frame.input->screenWidth = 720;
    frame.input->screenHeight = 1280;
    frame.focus = {false, true};
    // The first reading needs more than 32 bits and the second is negative, so the clock must pass
    // through as a signed 64-bit number.
    frame.clock = {1798171869600, -5};
    frame.adPresses = {{900.5f, 1800, 1920}};
    frame.adEvents = {"unit closed"};
    // The top bit is set, so the value does not fit a signed 64-bit number, and all 16 hex digits
    // are in use.
    frame.hash = 0xfedcba9876543210ull;
    frame.snapshot = Json{{"money", 4}};
    RecordedFrame read;
    std::string error;
    ASSERT_TRUE(RecordedFrame::FromJson(frame.ToJson(), read, error)) << error;
    EXPECT_EQ(read.ToJson(), frame.ToJson());
    // The phase and dt are also compared as values, because equal JSON on both sides would not
    // show something already lost in the first ToJson.
    EXPECT_EQ(read.input->touches[0].phase, platform::TouchPhase::Canceled);
    EXPECT_EQ(read.dt, frame.dt) << "a float survives the text exactly";
}

TEST(RecordingFile, AnOrdinaryScenarioTakesAResizeStep) {
    // The resize text is pasted into the JSON as it stands, so a string value has to bring its own
    // quotes, as "\"big\"" does below.
    const auto scenario = [](const std::string& resize, std::string& error) {
        return Scenario::Parse(R"({"steps":[{"at":1,"resize":)" + resize + R"(}],"end":{"at":2}})", "s.json",
                               "/", error);
    };
    std::string error;
    const auto good = scenario("[720, 1280]", error);
    ASSERT_TRUE(good) << error;
    EXPECT_EQ(good->steps[0].kind, ScenarioStep::Kind::Resize);
    EXPECT_EQ(good->steps[0].width, 720);
    EXPECT_EQ(good->steps[0].height, 1280);
    // Without a recording header the steps are filled and no recorded frames appear.
    EXPECT_TRUE(good->recorded.empty());
    // In turn: a width below the accepted range, a height too large for a 32-bit int, a missing
    // height, a string in place of the pair, and a fraction. Each must be reported under the
    // step's index and key.
    for (const char* bad : {"[8, 1280]", "[720, 99999999999]", "[720]", "\"big\"", "[720.5, 1280]"}) {
        EXPECT_FALSE(scenario(bad, error)) << bad;
        EXPECT_NE(error.find("s.json: steps[0].resize: "), std::string::npos) << error;
    }
}

// One comparison: the two snapshots, and the exact messages expected in their order. An empty list
// means that the snapshots count as equal.
struct DifferenceCase {
    const char* what;
    Json recorded, replayed;
    std::vector<std::string> differences;
};

TEST(SnapshotDifferences, NameTheMemberAndTheField) {
    // The two members differ only in the second entry of "world". Differences in such a triple are
    // named by axis, so index 1 is reported as world.y and not as world[1].
    const Json member = {{"local", {0, 0, 0}}, {"world", {1, 2, 3}}};
    const Json movedUp = {{"local", {0, 0, 0}}, {"world", {1, 2.5, 3}}};
    // Integer 1 and float 1.0 compare equal, so a number's JSON type alone is no difference. Lists
    // of unequal length give one message with both counts instead of one for each entry. A value
    // that turns to or from null is printed whole, since there are no fields on the other side to
    // compare.
    const DifferenceCase cases[] = {
        {"the same", {{"crowd", {{"members", {member}}}}}, {{"crowd", {{"members", {member}}}}}, {}},
        {"an int and a float of one value", {{"money", 1}}, {{"money", 1.0}}, {}},
        {"a member's field",
         {{"crowd", {{"members", {member, member}}}}},
         {{"crowd", {{"members", {member, movedUp}}}}},
         {"crowd.members[1].world.y: recorded 2, replayed 2.5"}},
        {"a member gone",
         {{"crowd", {{"members", {member}}}}},
         {{"crowd", {{"members", {nullptr}}}}},
         {R"(crowd.members[0]: recorded {"local":[0,0,0],"world":[1,2,3]}, replayed null)"}},
        {"fewer members",
         {{"crowd", {{"members", {member, member}}}}},
         {{"crowd", {{"members", {member}}}}},
         {"crowd.members: recorded 2 entries, replayed 1"}},
        {"a boss appeared and the result decided",
         {{"boss", nullptr}, {"result", {{"decided", false}}}},
         {{"boss", {{"HP", 3}}}, {"result", {{"decided", true}}}},
         {R"(boss: recorded null, replayed {"HP":3})", "result.decided: recorded false, replayed true"}},
    };
    for (const DifferenceCase& c : cases)
        EXPECT_EQ(SnapshotDifferences(c.recorded, c.replayed), c.differences) << c.what;
    // Entry i holds i on one side and i + 1 on the other, so all 20 entries differ and only the
    // limit of 3 can bring the result down to three messages.
    Json many = Json::array(), others = Json::array();
    for (int i = 0; i < 20; ++i) {
        many.push_back(i);
        others.push_back(i + 1);
    }
    EXPECT_EQ(SnapshotDifferences({{"enemies", many}}, {{"enemies", others}}, 3).size(), 3u) << "the limit";
}

} // namespace

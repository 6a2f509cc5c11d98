// Any run can be recorded and replayed exactly: a headless run of level 1 (two doors, an enemy crowd,
// the boss), a resize and a rewarded video after the win, recorded and replayed in new processes;
// a recording with one touch moved, which the replay must catch at the first frame it changes; and
// a recorder killed mid-level, whose file replays to where it stopped.
#include "support/EngineFixture.h"
#include "support/RunThrong.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

using Json = nlohmann::json;

namespace {

const std::string kScenario =
    std::string(THRONG_TESTS_DIR) + "/e2e/scenarios/level1_recorded_with_an_ad.json";

struct ProgramRun {
    int exitCode = -1;
    std::vector<std::string> hashes; // the HEX of each "frame N hash HEX", in order
    std::vector<Json> states;        // the state lines
    std::string output;
};

ProgramRun Throng(const std::string& arguments) {
    testing_support::TempDir data;
    const auto result =
        testing_support::RunThrong(arguments + " --hash-frames --data-dir " + data.path().string());
    ProgramRun run{result.exitCode, {}, {}, result.output};
    std::istringstream in(result.output);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("frame ")) run.hashes.push_back(line.substr(line.rfind(' ') + 1));
        if (line.starts_with("{")) run.states.push_back(Json::parse(line));
    }
    return run;
}

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

void WriteLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file);
    for (const std::string& line : lines)
        out << line << '\n';
}

// The recorded hash of every frame line, in order.
std::vector<std::string> RecordedHashes(const std::vector<std::string>& lines) {
    std::vector<std::string> hashes;
    for (size_t i = 1; i < lines.size(); ++i)
        if (const Json line = Json::parse(lines[i]); line.contains("hash")) hashes.push_back(line["hash"]);
    return hashes;
}

// The last state line without its label and log, and every log line of the run in order: a replay
// prints no dumps of its own along the way, so its lines come in fewer batches.
std::pair<Json, std::vector<std::string>> FinalStateAndLog(const ProgramRun& run) {
    std::vector<std::string> log;
    for (const Json& state : run.states)
        for (const Json& line : state["log"])
            log.push_back(line);
    Json last = run.states.empty() ? Json() : run.states.back();
    last.erase("label");
    last.erase("log");
    return {last, log};
}

class RecordReplay : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new testing_support::TempDir;
        recorded_ = new ProgramRun(
            Throng("--headless --scenario " + kScenario + " --record " + Recording().string()));
    }
    static void TearDownTestSuite() {
        delete recorded_;
        delete folder_;
    }
    static std::filesystem::path Recording() { return folder_->path() / "level1.jsonl"; }

    static testing_support::TempDir* folder_;
    static ProgramRun* recorded_;
};

testing_support::TempDir* RecordReplay::folder_ = nullptr;
ProgramRun* RecordReplay::recorded_ = nullptr;

TEST_F(RecordReplay, AHeadlessRunReplaysInANewProcessWithTheSameHashesAndTheSameFinalDump) {
    ASSERT_EQ(recorded_->exitCode, 0) << recorded_->output;
    const std::vector<std::string> lines = ReadLines(Recording());
    ASSERT_GT(lines.size(), 2u);
    // The run holds what it is meant to: the boss beaten, a resize, a rewarded video, the clock.
    const std::string text = [&] {
        std::string all;
        for (const std::string& line : lines)
            all += line + "\n";
        return all;
    }();
    EXPECT_NE(text.find(R"("screen":[1200,1920])"), std::string::npos) << "the resize";
    EXPECT_NE(text.find("rewarded-test rewardEarned"), std::string::npos) << "the video after the win";
    EXPECT_NE(text.find(R"("clock":[)"), std::string::npos) << "the login stamps";
    EXPECT_NE(text.find(R"("boss":{"HP":0.0,"isDie":true})"), std::string::npos) << "the boss beaten";
    EXPECT_EQ(RecordedHashes(lines), recorded_->hashes) << "the recording holds the hashes the run printed";

    const ProgramRun replayed = Throng("--headless --scenario " + Recording().string());
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_EQ(replayed.hashes, recorded_->hashes);
    const auto [recordedEnd, recordedLog] = FinalStateAndLog(*recorded_);
    const auto [replayedEnd, replayedLog] = FinalStateAndLog(replayed);
    EXPECT_EQ(replayedEnd, recordedEnd);
    EXPECT_EQ(replayedLog, recordedLog)
        << "the log, the elapsed-time lines read from the recorded clock included";
}

TEST_F(RecordReplay, ARunStartedAtALevelReplaysThatLevel) {
    const std::filesystem::path file = folder_->path() / "level3.jsonl";
    testing_support::TempDir data;
    const auto recorded = testing_support::RunThrong("--headless --level 3 --frames 90 --record " +
                                                     file.string() + " --data-dir " + data.path().string());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    const std::vector<std::string> lines = ReadLines(file);
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(Json::parse(lines[0])["prefs"].value("Level", 0), 3) << lines[0];

    const ProgramRun replayed = Throng("--headless --scenario " + file.string());
    EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_EQ(replayed.hashes, RecordedHashes(lines));
}

TEST_F(RecordReplay, OneMovedTouchStopsTheReplayAtTheFirstDifferingFrameNamingTheValuesThatDiffer) {
    ASSERT_EQ(recorded_->exitCode, 0) << recorded_->output;
    std::vector<std::string> lines = ReadLines(Recording());
    // The finger 60 pixels further right from its first steering move to the end of that drag, so
    // that the crowd ends up elsewhere: a crowd steered back to where it was moves on as recorded.
    int64_t moved = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        Json line = Json::parse(lines[i]);
        if (!line.contains("input") || line["input"]["touches"].empty()) continue;
        Json& touch = line["input"]["touches"][0];
        if (!moved && touch["phase"] != "moved") continue;
        if (!moved) moved = line["frame"];
        touch["x"] = touch["x"].get<double>() + 60;
        lines[i] = line.dump();
        if (touch["phase"] == "ended") break;
    }
    ASSERT_GT(moved, 0) << "the recording has a moved touch";
    const std::filesystem::path changed = folder_->path() / "moved.jsonl";
    WriteLines(changed, lines);

    const ProgramRun replayed = Throng("--headless --scenario " + changed.string());
    EXPECT_EQ(replayed.exitCode, 1) << replayed.output;
    // The first printed hash that is not the recorded one names the frame the message must name.
    const std::vector<std::string> recorded = RecordedHashes(lines);
    size_t first = 0;
    while (first < replayed.hashes.size() && first < recorded.size() &&
           replayed.hashes[first] == recorded[first])
        ++first;
    ASSERT_LT(first, replayed.hashes.size()) << "the replay played on to a frame that differs";
    const int64_t parted = static_cast<int64_t>(first) + 1;
    EXPECT_GE(parted, moved);
    EXPECT_NE(replayed.output.find("parted from the recording at frame " + std::to_string(parted) + " "),
              std::string::npos)
        << replayed.output;
    EXPECT_TRUE(std::regex_search(
        replayed.output,
        std::regex(
            R"(\n  crowd\.members\[\d+\]\.(local|world)\.x: recorded -?[0-9.e-]+, replayed -?[0-9.e-]+)")))
        << "a member's field, with both values:\n"
        << replayed.output.substr(replayed.output.find("parted"));
}

TEST_F(RecordReplay, WhatAKilledRecorderWroteReplaysToWhereItStopped) {
    const std::filesystem::path file = folder_->path() / "killed.jsonl";
    testing_support::TempDir data;
    std::vector<std::string> arguments = {THRONG_BINARY, "--headless",  "--scenario", kScenario,
                                          "--record",    file.string(), "--data-dir", data.path().string()};
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, THRONG_BINARY, &quiet, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&quiet);
    // Mid-level: a few hundred frames into the level's 16 seconds; the file is watched, not the clock.
    constexpr size_t kLinesBeforeTheKill = 400;
    int status = 0;
    while (ReadLines(file).size() < kLinesBeforeTheKill && waitpid(pid, &status, WNOHANG) == 0)
        std::this_thread::yield();
    ASSERT_EQ(kill(pid, SIGKILL), 0) << "the recorder was still running";
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));

    const std::vector<std::string> recorded = RecordedHashes(ReadLines(file));
    ASSERT_GE(recorded.size(), kLinesBeforeTheKill - 1);
    const ProgramRun replayed = Throng("--headless --scenario " + file.string());
    EXPECT_EQ(replayed.exitCode, 0) << replayed.output.substr(0, 2000);
    EXPECT_EQ(replayed.hashes, recorded);
}

} // namespace

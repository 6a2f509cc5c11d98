// The options of the throng program.
#pragma once

#include "platform/frame/Engine.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool headless = false;
    bool help = false;
    bool checkAssets = false;
    bool autoplay = false;
    bool dev = false; // show the developer button, panel and read-outs
    bool balance = false;
    std::optional<int> levels; // with --autoplay (default 1), --screenshot (1), --balance (the table's)
    std::optional<int> level;  // start at this level; without --data-dir on a fresh store
    int runs = 20;             // with --balance: runs per policy
    std::vector<std::string> policies; // with --balance: empty means every policy
    std::filesystem::path out = ".";   // with --balance: where balance.csv and balance.svg go
    int jobs = 1;                      // with --balance: processes at once
    int frames = 600;
    uint64_t seed = 0;
    std::filesystem::path dataDir;    // empty: the platform's default
    std::filesystem::path assetsDir;  // empty: the build's assets folder
    std::filesystem::path scenario;   // with --headless: run this scenario instead of free frames;
                                      // with --screenshot: play it up to the picture's moment
    bool hashFrames = false;          // with --scenario: print each frame's state hash
    std::filesystem::path record;     // write the run as a recording to this file
    std::filesystem::path replay;     // play this recording in the window
    std::filesystem::path screenshot; // render one frame offscreen to this PNG file
    std::filesystem::path sounds;     // write every clip to this folder as WAV files and report them
    double at = -1;                   // with --screenshot: game seconds into the level; < 0: the default
    double hold = 0;                  // with --screenshot: frame-clock seconds played on after the moment
    int width = 1080, height = 1920;  // with --screenshot: the picture's size

    // Parsed options, or nothing with `error` naming the bad argument.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
    // The engine's options these ask for: assets folder, data folder and seed.
    platform::EngineOptions ForEngine() const;
};

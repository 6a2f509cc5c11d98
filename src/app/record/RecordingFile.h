// Reading a recording (JSON lines: a header, then one line per frame; see the README) into a
// scenario whose `recorded` frames replay it.
#pragma once

#include "app/scenario/Scenario.h"

#include <filesystem>
#include <optional>
#include <string>

// True when the first line of `text` is a recording's header.
bool LooksLikeRecording(const std::string& text);

// The recording in `text`, or nothing with `error` naming the file, the line, the key and the fault.
// A last line cut off before its end (the recorder was killed while writing it) is left out.
std::optional<Scenario> ParseRecording(const std::string& text, const std::string& file,
                                       const std::filesystem::path& baseDir, std::string& error);

// The recording in `file`, or nothing with `error` saying why (as LoadScenario, and when the file is
// a scripted scenario rather than a recording).
std::optional<Scenario> LoadRecording(const std::filesystem::path& file, std::string& error);

// `throng --screenshot FILE`: plays headless on the fixed frame clock to a moment of a level (by
// the autoplay, or a scenario's script), renders that frame offscreen and writes it as a PNG.
// Runs on a temporary store unless --data-dir names one, so the player's progress is untouched.
#pragma once

#include "app/CommandLine.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Returns the process exit code: 0 with the file written, 1 when rendering or writing fails, 2
// when the scenario cannot be read (one error line says why in each case).
int RunScreenshot(const CommandLine& options);

// Writes RGBA rows (top row first) as a PNG; false with `error` naming the file on failure.
bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);

// A headless engine on a fixed frame clock with its own empty data folder, for tests.
#pragma once

#include "platform/frame/Engine.h"
#include "platform/util/Log.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace testing_support {

// A fresh, empty folder under the system temp dir, removed when the holder goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // Writes `text` to path()/relative (creating folders) and returns the full path.
    std::filesystem::path Write(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path path_;
};

// Options for an engine reading its assets from `assets` and keeping its data in `data`; quiets the console.
platform::EngineOptions TestOptions(const TempDir& assets, const TempDir& data);

class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    platform::EngineOptions Options() const;

    TempDir dataDir;
    platform::LogCapture log;
    platform::Engine engine;
};

} // namespace testing_support

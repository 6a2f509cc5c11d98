/*
 * Gives each test scratch folders that vanish with their holder, and an engine whose data folder
 * is one of them.
 */
#include "support/EngineFixture.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace testing_support {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    // The process id separates test processes running at once, and the counter separates folders
    // within one process.
    path_ = std::filesystem::temp_directory_path() /
            ("throng-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // A killed run may have left a folder under a reused process id.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::Write(const std::string& relative, const std::string& text) const {
    const auto full = path_ / relative;
    std::filesystem::create_directories(full.parent_path());
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the path is returned.
    std::ofstream(full, std::ios::binary) << text;
    return full;
}

namespace {
platform::EngineOptions WithDataDir(const std::filesystem::path& dir) {
    platform::Log::SetConsoleEnabled(false);
    platform::EngineOptions options;
    options.dataDir = dir;
    return options;
}
} // namespace

platform::EngineOptions TestOptions(const TempDir& assets, const TempDir& data) {
    platform::EngineOptions options = WithDataDir(data.path());
    options.assetsDir = assets.path();
    return options;
}

// Relies on dataDir being declared before engine, as members are built in declaration order.
EngineTest::EngineTest() : engine(WithDataDir(dataDir.path())) {}

platform::EngineOptions EngineTest::Options() const {
    return engine.options();
}

} // namespace testing_support

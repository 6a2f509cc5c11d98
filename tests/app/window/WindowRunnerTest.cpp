// The window front end on a machine without a display: it says so and fails, instead of running
// unseen.
#include "support/EngineFixture.h"
#include "support/RunThrong.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(WindowRunner, WithoutADisplaySaysSoAndFails) {
    testing_support::TempDir data;
    const testing_support::RunResult run = testing_support::RunThrong(
        "--data-dir " + data.path().string(), true, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("no display to show the window on"), std::string::npos) << run.output;
}

} // namespace

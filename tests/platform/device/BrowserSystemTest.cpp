// The system browser reports a page it could not open, even though SDL's opener does not.
#include "platform/device/Browser.h"

#include "platform/object/Application.h"
#include "platform/util/Log.h"
#include "support/EngineFixture.h"

#include <cstdlib>
#include <gtest/gtest.h>

// Searches an empty folder for the opener, so the call has to fail whatever is installed on the
// machine.
TEST(SystemBrowser, NoOpenerOnThePathIsAFailure) {
    platform::Log::SetConsoleEnabled(false);
    testing_support::TempDir data, emptyPath;
    platform::Application app(THRONG_ASSETS_DIR, data.path());
    platform::LogCapture log;
    const char* path = std::getenv("PATH");
    // Copied, because setenv may invalidate the pointer that getenv returned.
    const std::string saved = path ? path : "";
    setenv("PATH", emptyPath.path().c_str(), 1);
    platform::Browser& browser = platform::Browser::Current();
    browser.UseSystemBrowser();
    const bool opened = browser.OpenURL("https://example.com/privacy");
    // Put back before the checks, so that the changed PATH does not reach later tests in the same
    // process.
    setenv("PATH", saved.c_str(), 1);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(log.ContainsSubstring("no program to open web pages with (xdg-open) on the PATH"));
    EXPECT_TRUE(log.ContainsSubstring("could not open 'https://example.com/privacy'"));
}

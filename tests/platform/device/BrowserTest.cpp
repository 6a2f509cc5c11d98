// The browser opens only web addresses, and records what it was asked to open.
#include "platform/device/Browser.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

class BrowserTest : public testing_support::EngineTest {};

TEST_F(BrowserTest, BrowserOpensOnlyWebAddresses) {
    Browser& browser = Browser::Current();
    EXPECT_TRUE(browser.OpenURL("https://example.com/a"));
    EXPECT_FALSE(browser.OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(browser.OpenURL("javascript:alert(1)"));
    EXPECT_FALSE(browser.OpenURL("http://"));
    EXPECT_EQ(browser.requests(), std::vector<std::string>{"https://example.com/a"});
    EXPECT_TRUE(log.ContainsSubstring("is not an http or https address"));
}

} // namespace

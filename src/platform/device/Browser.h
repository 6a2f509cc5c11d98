// Opening a web page in the system browser, as a phone does. Only http and https addresses are
// accepted (addresses come from settings files, never from players). The window front end plugs the
// system browser in (UseSystemBrowser, through SDL_OpenURL); without it (headless runs, tests) a
// request goes nowhere but is recorded, so that tests can see it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Browser {
public:
    using Backend = std::function<bool(const std::string& url)>;

    // The current application's browser.
    static Browser& Current();

    // False, with an error line, for an address that is not http(s) or that the backend refused.
    bool OpenURL(std::string_view url);
    void SetBackend(Backend backend) { backend_ = std::move(backend); }
    // Sets the backend to SDL_OpenURL; only the window front end, which links SDL, calls it.
    void UseSystemBrowser();
    // Every accepted address, in order.
    const std::vector<std::string>& requests() const { return requests_; }

    static bool IsWebAddress(std::string_view url);

private:
    Backend backend_;
    std::vector<std::string> requests_;
};

} // namespace platform

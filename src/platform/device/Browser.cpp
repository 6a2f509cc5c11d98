/*
 * Checks an address, records it and hands it to the backend when one is set.
 */
#include "platform/device/Browser.h"

#include "platform/object/Application.h"
#include "platform/scene/FieldTraits.h"
#include "platform/util/Log.h"

#include <algorithm>
#include <cctype>

namespace platform {

Browser& Browser::Current() {
    return Application::Current().Get<Browser>();
}

bool Browser::IsWebAddress(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        return url.size() > prefix.size() &&
               std::equal(prefix.begin(), prefix.end(), url.begin(),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    const bool printable = std::all_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Refuses spaces, control characters and DEL; bytes from 0x80 up pass.
        return u > 0x20 && u != 0x7F;
    });
    return printable && (startsWith("http://") || startsWith("https://"));
}

bool Browser::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Error("Browser: " + Quote(url) + " is not an http or https address; not opened");
        return false;
    }
    // Recorded before the backend is asked, so an address the backend refuses is listed too.
    // Without a backend the call succeeds.
    requests_.emplace_back(url);
    if (backend_ && !backend_(requests_.back())) {
        Log::Error("Browser: the system browser could not open " + Quote(url));
        return false;
    }
    return true;
}

} // namespace platform

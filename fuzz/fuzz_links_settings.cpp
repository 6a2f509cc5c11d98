// Arbitrary bytes as Settings/Links.settings: a web address for each page or one error line naming the
// file and the key, never a crash.
#include "platform/device/Browser.h"
#include "ui/panels/SettingsUI.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string file = "Settings/Links.settings";
    for (const char* key : {"privacyPolicy", "termsOfUse"}) {
        std::string error;
        const auto address = SettingsUI::ReadLink(text, file, key, error);
        if (address && !platform::Browser::IsWebAddress(*address)) std::abort();
        if (!address && (!error.starts_with(file) || error.find('\n') != std::string::npos)) std::abort();
    }
    return 0;
}

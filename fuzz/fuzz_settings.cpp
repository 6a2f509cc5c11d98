// Arbitrary bytes as the two settings files of the services: settings or one error, never a crash.
#include "platform/sdk/SdkSettings.h"
#include "services/ServiceSettings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (!platform::SdkSettings::Parse(text, "sdk.json", error) && error.empty()) std::abort();
    error.clear();
    if (!ServiceSettings::Parse(text, "services.json", error) && error.empty()) std::abort();
    return 0;
}

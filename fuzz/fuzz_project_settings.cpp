// Arbitrary bytes as the project settings (assets/ProjectSettings.json): layer names and a collision
// matrix whatever the text, a broken part falling back to the built-in layers, never a crash. The
// matrix stays symmetric and every name finds a layer that carries it.
#include "platform/physics/LayerMask.h"
#include "platform/util/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using platform::LayerSettings;

// Every refusal is logged; the console would only slow the runs down.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const LayerSettings settings = LayerSettings::Parse(text, "ProjectSettings.json");
    for (int a = 0; a < LayerSettings::kLayerCount; ++a) {
        const std::string& name = settings.LayerToName(a);
        if (!name.empty()) {
            const int found = settings.NameToLayer(name);
            if (found < 0 || found > a || settings.LayerToName(found) != name) std::abort();
        }
        for (int b = 0; b < LayerSettings::kLayerCount; ++b)
            if (settings.Collides(a, b) != settings.Collides(b, a)) std::abort();
    }
    return 0;
}

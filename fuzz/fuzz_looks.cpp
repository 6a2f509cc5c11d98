// Arbitrary bytes as the shop's catalogue of looks: the reader answers with a catalogue that keeps its
// promises (a free first look, every other priced, ids well formed and distinct) or one error line,
// never a crash.
#include "data/LookCatalog.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto catalog =
        LookCatalog::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "looks.json", error);
    if (!catalog) {
        if (error.empty() || error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    if (catalog->looks.empty() || catalog->Default().price != 0) std::abort();
    for (size_t i = 0; i < catalog->looks.size(); ++i) {
        const CrowdLook& look = catalog->looks[i];
        if (!LookCatalog::IsId(look.id) || catalog->Find(look.id) != &look || (i > 0 && look.price < 1))
            std::abort();
    }
    return 0;
}

// Arbitrary bytes as the saved "data_center" text: the reader answers with items or one error line,
// never a crash, and items it accepts are written back to a text that reads as the same items.
#include "data/TransformDictionary.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto result =
        TransformDictionary::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!result.value) {
        if (result.error.empty() || result.error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    const ItemDictionary items = result.value->ToDictionary();
    std::string text;
    TransformDictionary::Write(items, text);
    const auto again = TransformDictionary::Parse(text);
    if (!again.value || again.value->ToDictionary() != items) std::abort();
    return 0;
}

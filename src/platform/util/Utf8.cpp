/*
 * Decodes one UTF-8 sequence per call, taking its length from the lead byte; at must lie inside
 * the text on entry.
 */
#include "platform/util/Utf8.h"

namespace platform {

char32_t NextCodepoint(std::string_view text, size_t& at) {
    const unsigned char c = text[at];
    const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || at + extra >= text.size()) {
        ++at;
        return U'\uFFFD';
    }
    // The mask drops the length bits, leaving 0x1F, 0x0F or 0x07 for 1, 2 or 3 further bytes.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char cc = text[at + k];
        if ((cc >> 6) != 0x2) {
            ++at;
            return U'\uFFFD';
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    at += extra + 1;
    return cp;
}

} // namespace platform

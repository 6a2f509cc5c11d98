// UTF-8 text as code points, for laying out and measuring labels.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// The code point at byte `at` of UTF-8 text, moving `at` past it; a malformed byte reads as U+FFFD
// and is stepped over alone. Labels are read this way every frame, without a decoded copy.
char32_t NextCodepoint(std::string_view text, size_t& at);

} // namespace platform

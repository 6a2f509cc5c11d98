// UTF-8 text as code points, for laying out and measuring labels.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The code points of UTF-8 text; a malformed byte reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

} // namespace platform

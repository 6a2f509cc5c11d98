// UTF-8 text as code points: every length of sequence, and broken bytes replaced one for one.
#include "platform/util/Utf8.h"

#include <gtest/gtest.h>
#include <string>

using namespace platform;

namespace {

std::u32string Decode(std::string_view text) {
    std::u32string out;
    for (size_t at = 0; at < text.size();)
        out.push_back(NextCodepoint(text, at));
    return out;
}

TEST(Utf8Test, DecodesUtf8AndReplacesBrokenBytes) {
    struct Case {
        const char* text;
        std::u32string expected;
    } cases[] = {
        {"x3", {'x', '3'}},
        {"\xC3\xA9", {0xE9}},                           // é
        {"\xE5\x85\xB3\xE5\x8D\xA1", {0x5173, 0x5361}}, // 关卡
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"a\xE5\x85", {'a', 0xFFFD, 0xFFFD}}, // cut short
        {"\x80z", {0xFFFD, 'z'}},             // stray continuation byte
        {"\xE5zz", {0xFFFD, 'z', 'z'}},       // lead byte without its continuation
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decode(c.text), c.expected) << c.text;
}

} // namespace

// `throng --screenshot`: the program writes a PNG of the asked size from a headless run, or fails
// with one line that names the file it could not write.
#include "support/EngineFixture.h"
#include "support/RunThrong.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Width and height from a PNG's header chunk; zero when the file is not a PNG.
std::pair<uint32_t, uint32_t> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    const std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!in || !std::equal(signature.begin(), signature.end(), head.begin())) return {0, 0};
    auto big = [&](size_t at) {
        return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 |
               head[at + 3];
    };
    return {big(16), big(20)};
}

TEST(ScreenshotCommandTest, WritesThePictureOrNamesTheFileItCannotWrite) {
    testing_support::TempDir dir;
    const std::filesystem::path png = dir.path() / "start.png";
    const auto ok = testing_support::RunThrong("--screenshot " + png.string() + " --at 0.5 --size 108x192");
    EXPECT_EQ(ok.exitCode, 0) << ok.output;
    EXPECT_EQ(PngSize(png), std::make_pair(108u, 192u));

    const std::string unwritable = (dir.path() / "no-such-folder" / "shot.png").string();
    const auto failed = testing_support::RunThrong("--screenshot " + unwritable + " --at 0 --size 108x192");
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_NE(failed.output.find("[error] screenshot: cannot write '" + unwritable + "'"), std::string::npos)
        << failed.output;
}

} // namespace

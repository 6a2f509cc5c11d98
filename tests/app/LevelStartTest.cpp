// `--level N`: the run opens on that level, on a scratch store unless a data folder is given.
#include "support/EngineFixture.h"
#include "support/RunThrong.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using testing_support::RunThrong;

TEST(LevelStart, AutoplayOpensOnTheLevelAskedForWithoutTouchingAGivenStoreElsewhere) {
    // No data folder is named, so level 3 must open without any earlier progress to unlock it.
    const auto fresh = RunThrong("--headless --autoplay --level 3 --seed 2", false);
    ASSERT_EQ(fresh.exitCode, 0) << fresh.output;
    // The comma belongs to the search text: without it level 30 would pass for level 3.
    EXPECT_NE(fresh.output.find("{\"level\":3,"), std::string::npos) << fresh.output;

    testing_support::TempDir data;
    const auto given = RunThrong("--headless --autoplay --level 2 --data-dir " + data.path().string(), false);
    ASSERT_EQ(given.exitCode, 0) << given.output;
    EXPECT_NE(given.output.find("{\"level\":2,"), std::string::npos) << given.output;
    // No --level this time, so the level comes from the store in `data`: the run before played
    // level 2 there, and this one must open on level 3.
    const auto next = RunThrong("--headless --autoplay --data-dir " + data.path().string(), false);
    EXPECT_NE(next.output.find("{\"level\":3,"), std::string::npos) << "the given store kept the progress:\n"
                                                                    << next.output;
}

} // namespace

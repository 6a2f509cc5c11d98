// The window's replay keys and clock: frames are played as real time times the speed covers them,
// pausing stops them, "." plays exactly one, the speed stays within x0.25 to x8; and the replay
// under them stops at a frame whose hash differs. The recorded game is an engine with no scene,
// whose state hash stands still, so that every recorded frame agrees until one is made not to.
#include "app/record/ReplayControls.h"
#include "app/StateHash.h"
#include "support/EngineFixture.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 1.0f / 64; // exact in binary, so that sums of frames come out even

class ReplayControlsTest : public testing_support::EngineTest {
protected:
    ReplayControlsTest() {
        for (int i = 1; i <= 40; ++i) {
            RecordedFrame frame;
            frame.frame = i;
            frame.dt = kFrame;
            frame.hash = FrameStateHash();
            recording.recorded.push_back(frame);
        }
    }
    static SDL_Event Key(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        return event;
    }

    Scenario recording;
    ReplayControls controls;
};

TEST_F(ReplayControlsTest, PlaysAsRealTimeTimesTheSpeedCoversTheFrames) {
    Replay replay(engine, recording);
    EXPECT_EQ(controls.Advance(kFrame, replay), 1);
    EXPECT_EQ(controls.Advance(kFrame / 2, replay), 0);
    EXPECT_EQ(controls.Advance(kFrame / 2, replay), 1) << "two halves make a frame";
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(controls.Handle(Key(SDLK_RIGHTBRACKET)));
    EXPECT_EQ(controls.Advance(kFrame, replay), 8) << "x8";
    controls.Handle(Key(SDLK_RIGHTBRACKET));
    EXPECT_EQ(controls.Advance(kFrame, replay), 8) << "no faster than x8";
    for (int i = 0; i < 8; ++i)
        controls.Handle(Key(SDLK_LEFTBRACKET));
    EXPECT_EQ(controls.Advance(kFrame * 3, replay), 0);
    EXPECT_EQ(controls.Advance(kFrame, replay), 1) << "x0.25 at the slowest: four window frames a frame";
    EXPECT_EQ(replay.framesPlayed(), 19u);
    EXPECT_NE(controls.Title(replay).find("frame 19 / 40  x0.25"), std::string::npos)
        << controls.Title(replay);
    EXPECT_FALSE(controls.Handle(Key(SDLK_a)));
}

TEST_F(ReplayControlsTest, PauseStopsTheFramesAndAStepPlaysExactlyOne) {
    Replay replay(engine, recording);
    controls.Handle(Key(SDLK_SPACE));
    EXPECT_EQ(controls.Advance(1, replay), 0);
    EXPECT_NE(controls.Title(replay).find("paused"), std::string::npos);
    controls.Handle(Key(SDLK_PERIOD));
    EXPECT_EQ(controls.Advance(1, replay), 1);
    EXPECT_EQ(controls.Advance(1, replay), 0) << "a step leaves the replay paused";
    controls.Handle(Key(SDLK_SPACE));
    EXPECT_EQ(controls.Advance(kFrame, replay), 1) << "time spent paused is not owed";
    EXPECT_EQ(replay.framesPlayed(), 2u);
}

TEST_F(ReplayControlsTest, AFrameWhoseHashDiffersStopsTheReplayAndNamesIt) {
    recording.recorded[4].hash ^= 1;
    recording.recorded[9].snapshot = nlohmann::json{{"money", 7}};
    Replay replay(engine, recording);
    controls.Handle(Key(SDLK_RIGHTBRACKET));
    controls.Handle(Key(SDLK_RIGHTBRACKET));
    controls.Handle(Key(SDLK_RIGHTBRACKET));
    EXPECT_EQ(controls.Advance(kFrame * 4, replay), 10) << "on to the snapshot after frame 5, then no more";
    EXPECT_EQ(controls.Advance(kFrame * 4, replay), 0);
    EXPECT_NE(replay.parting().find("parted from the recording at frame 5 "), std::string::npos)
        << replay.parting();
    EXPECT_NE(replay.parting().find(
                  "at the snapshot of frame 10 these values differ:\n  money: recorded 7, replayed 0"),
              std::string::npos)
        << replay.parting();
    EXPECT_NE(controls.Title(replay).find("parted"), std::string::npos);
}

TEST(FitPicture, KeepsTheShapeAsLargeAsFitsAndCentred) {
    EXPECT_EQ(FitPicture(1080, 1920, 540, 960), (PictureRect{0, 0, 540, 960}));
    EXPECT_EQ(FitPicture(1200, 1920, 540, 960), (PictureRect{0, 48, 540, 864}))
        << "wider: bars above and below";
    EXPECT_EQ(FitPicture(1080, 1920, 1000, 960), (PictureRect{230, 0, 540, 960}))
        << "narrower: bars at the sides";
}

} // namespace

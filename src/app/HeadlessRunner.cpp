#include "app/HeadlessRunner.h"

#include "app/GameComponents.h"
#include "app/LevelStart.h"
#include "app/record/Recorder.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "platform/frame/Engine.h"
#include "platform/util/Log.h"

int RunHeadless(const CommandLine& options) {
    platform::Engine engine(options.ForEngine());
    RegisterGameComponents();
    std::optional<Recorder> recorder;
    std::string error;
    // Before the recorder, whose first line keeps the store as the run starts.
    LevelStart::Apply(options);
    if (!options.record.empty() && !recorder.emplace(engine, options.record, Scenario{}, false, error).ok()) {
        platform::Log::Error("--record: " + error);
        return 2;
    }

    // The game cannot run on no configuration at all: the error line has named the fault.
    G::dc().Load();
    if (!G::dc().hasConfig()) {
        platform::Log::Error("cannot start without a good game_data configuration (see the error above)");
        return 1;
    }
    platform::SceneManager::LoadScene("Prepare");
    engine.RunFrames(options.frames);
    platform::Log::Info("headless run ended after " + std::to_string(options.frames) + " frames in scene '" +
                        engine.activeScene().name + "'");
    return 0;
}

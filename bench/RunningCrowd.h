// The player's crowd running down the crowd sandbox's track in a fresh engine, for the crowd
// benchmarks: `members` strong, grown by joins into the formation (the crowd's limit raised to fit),
// and past the walks into the disc.
#pragma once

#include "app/CrowdSandbox.h"
#include "app/GameComponents.h"
#include "crowd/PlayerGroupControl.h"
#include "platform/frame/Engine.h"
#include "platform/util/Log.h"

#include <algorithm>
#include <filesystem>

namespace bench {

constexpr float kFrame = 1.0f / 60;

struct RunningCrowd {
    explicit RunningCrowd(int members) : engine(Options()) {
        RegisterGameComponents();
        sandbox = CrowdSandbox::Build();
        crowd = sandbox.crowd;
        engine.Step(kFrame);
        crowd->limitMaxRoles = std::max(crowd->limitMaxRoles, members);
        GrowInFormation(*crowd, members);
        crowd->TouchStart();
        for (int i = 0; i < 120; ++i)
            engine.Step(kFrame);
    }
    static platform::EngineOptions Options() {
        platform::Log::SetConsoleEnabled(false);
        platform::EngineOptions options;
        options.dataDir = std::filesystem::temp_directory_path() / "throng-bench";
        options.frameTime = kFrame;
        return options;
    }

    platform::Engine engine;
    CrowdSandbox sandbox;
    PlayerGroupControl* crowd = nullptr;
};

} // namespace bench

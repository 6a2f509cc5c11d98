/*
 * Reads the command line and hands over to one way of running, whose return value becomes the exit
 * code. The tests stand in order of precedence and the first match wins, so a screenshot request
 * is served even with headless set. A bad command line exits with 2.
 */
#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/LevelStart.h"
#include "app/balance/BalanceCommand.h"
#include "app/scenario/ScenarioRunner.h"
#include "app/tools/AssetCheck.h"
#include "app/tools/SoundReport.h"
#include "app/window/Screenshot.h"
#include "app/window/WindowRunner.h"

#include <iostream>

int main(int argc, char** argv) {
    std::string error;
    auto options = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "throng: " << error << "\n" << CommandLine::Usage();
        return 2;
    }
    if (options->help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (options->checkAssets) return RunAssetCheck(*options);
    if (!options->sounds.empty()) return RunSoundReport(*options);
    if (options->balance) return RunBalance(*options);
    // Stays alive until the chosen run below has returned; the three commands above go without it.
    const LevelStart start(*options);
    if (!options->screenshot.empty()) return RunScreenshot(*options);
    if (!options->headless) return RunWindow(*options);
    if (!options->scenario.empty()) return RunScenario(*options);
    if (options->autoplay) return RunAutoplay(*options);
    return RunHeadless(*options);
}

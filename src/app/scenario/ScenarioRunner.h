// Runs a scenario file headless and prints one JSON line per dump and one at the end to `out`
// (with --hash-frames, also a state hash line after every frame). Returns the exit status: 0 after
// a run, 2 when the scenario cannot be read (one error line on the error stream says why).
#pragma once

#include "app/CommandLine.h"

#include <iostream>

int RunScenario(const CommandLine& options, std::ostream& out = std::cout);

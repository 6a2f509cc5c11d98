// Runs a scenario file headless and prints one JSON line per dump and one at the end. Returns the
// exit status: 0 after a run, 2 when the scenario cannot be read (one error line says why).
#pragma once

#include "app/CommandLine.h"

int RunScenario(const CommandLine& options);

// The game without a window: loads the first scene and steps frames on the fixed frame clock,
// printing the log. Used by `make play` until the window exists, by tools and by tests.
#pragma once

#include "app/CommandLine.h"

// Returns the process exit code.
int RunHeadless(const CommandLine& options);

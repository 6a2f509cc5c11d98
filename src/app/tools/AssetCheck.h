// `throng --check-assets`: loads every asset the game reads (configuration, scenes, templates,
// animation controllers, figures, physics layers) the way the game does, so a designer learns of a broken
// file before a level does.
#pragma once

#include "app/CommandLine.h"

// Prints each problem and a summary; returns the process exit code (1 when anything is wrong).
int RunAssetCheck(const CommandLine& options);

// `throng --sounds DIR`: makes every clip of assets/Audio/ as the game does, writes each (and each of
// its variants) to DIR as a 16-bit stereo WAV file to listen to, and prints one line a clip: length,
// peak and loudness in dBFS, how far the two sides differ, and the step from its last sample to its
// first (which a loop must keep as small as any other).
#pragma once

#include "app/CommandLine.h"

// Returns the process exit code: 1 when a recipe is broken or a file cannot be written.
int RunSoundReport(const CommandLine& options);

// `throng --balance`: plays K runs of levels 1..N per policy in parallel processes, writes
// balance.csv and balance.svg and prints the summary.
#pragma once

#include "app/CommandLine.h"

// Returns the process exit code: 0 when every run played out, 1 when one could not, 2 on bad options.
int RunBalance(const CommandLine& options);

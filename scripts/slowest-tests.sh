#!/bin/sh
# Prints the N slowest tests of a ctest log (ctest --output-log), slowest first, so that a test that
# starts waiting on the clock or playing too long shows in every run. Usage: slowest-tests.sh LOG [N]
set -eu
log=$1
count=${2:-10}
echo "slowest tests:"
sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \([^ ]*\) .* \([0-9.]*\) sec$/\2 \1/p' "$log" |
    sort -rn | head -n "$count" | awk '{ printf "  %8.2f s  %s\n", $1, $2 }'

#!/usr/bin/env bash
# Runs every fuzz target (fuzz/*.cpp, built in BUILD) for SECONDS on its seed corpus
# fuzz/corpus/<target>/, JOBS targets at a time. A crash, a sanitizer report, a leak or an input that
# hangs fails the run; the input that did it is kept as BUILD/fuzz-findings/<target>-crash-… and the
# report is printed. New inputs go to BUILD/fuzz-work/<target>/, never into the committed corpus.
# Usage: fuzz-smoke.sh BUILD [SECONDS] [JOBS]
set -euo pipefail

build=$(realpath "$1")
seconds=${2:-20}
jobs=${3:-$(nproc)}
root=$(cd "$(dirname "$0")/.." && pwd)
findings=$build/fuzz-findings
# Sanitizer reports name files and lines through llvm-symbolizer.
export PATH=/usr/lib/llvm-14/bin:$PATH

targets=()
for source in "$root"/fuzz/*.cpp; do
    name=$(basename "$source" .cpp)
    [ -x "$build/$name" ] || { echo "fuzz-smoke: $name is not built in $build" >&2; exit 1; }
    [ -n "$(ls -A "$root/fuzz/corpus/$name" 2>/dev/null)" ] ||
        { echo "fuzz-smoke: $name has no seed corpus in fuzz/corpus/$name/" >&2; exit 1; }
    targets+=("$name")
done

rm -rf "$findings"
mkdir -p "$findings"

run() {
    local name=$1 work=$build/fuzz-work/$1 runs
    mkdir -p "$work"
    # Standard output is closed: the loaders log every refusal there.
    if "$build/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=1 \
        -dict="$root/fuzz/json.dict" -artifact_prefix="$findings/$name-" \
        "$work" "$root/fuzz/corpus/$name" >"$findings/$name.log" 2>&1; then
        runs=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$findings/$name.log")
        echo "fuzz-smoke: $name: $runs runs, no finding"
    else
        # The report from its first line, shortened: template names make stack lines very long.
        echo "fuzz-smoke: $name: FINDING" >&2
        awk '/terminate called|runtime error|==[0-9]+==|libFuzzer: /{on=1} on && !/Test unit written/' \
            "$findings/$name.log" |
            cut -c1-240 | head -n 40 >&2
        grep 'Test unit written' "$findings/$name.log" >&2 || true
        return 1
    fi
}

failed=0
running=0
for name in "${targets[@]}"; do
    if [ "$running" -ge "$jobs" ]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
    run "$name" &
    running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
done

if [ "$failed" -ne 0 ]; then
    echo "fuzz-smoke: a target found a fault; its input is in $findings" >&2
    exit 1
fi
echo "fuzz-smoke: ${#targets[@]} targets, ${seconds} s each, no finding"

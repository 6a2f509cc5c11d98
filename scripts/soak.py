#!/usr/bin/env python3
"""Plays many levels in one run of the autoplay and samples the process's resident memory after each
level, to show memory that grows with play; then, given a LeakSanitizer build, plays a shorter run
under it and fails on any leak it reports.

Usage: soak.py THRONG [--levels N] [--leak-throng THRONG_ASAN] [--leak-levels M]
Shows progress (levels done, memory, time left) and ends with its figures; exits 1 when memory after
the last level is more than 1 MB above memory after level 100, a level does not start, or a leak is
reported.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import time

ALLOWED_GROWTH_KB = 1024


def rss_kb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def soak(throng, levels):
    data = tempfile.mkdtemp(prefix="throng-soak-")
    game = subprocess.Popen([throng, "--headless", "--autoplay", "--levels", str(levels), "--data-dir", data],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    samples, start, wins = {}, time.monotonic(), 0
    for line in game.stdout:
        if not line.startswith("{"):
            continue
        report = json.loads(line)
        done = len(samples) + 1
        samples[done] = rss_kb(game.pid)
        wins += bool(report["success"])
        if done % 50 == 0 or done == levels:
            elapsed = time.monotonic() - start
            print(f"soak: {done}/{levels} levels, RSS {samples[done]} kB, {wins} won, "
                  f"about {elapsed / done * (levels - done):.0f} s left", flush=True)
    code = game.wait()
    return samples, code, time.monotonic() - start, wins


def leak_run(throng, levels):
    data = tempfile.mkdtemp(prefix="throng-leaks-")
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=1:halt_on_error=1", LSAN_OPTIONS="report_objects=0")
    print(f"soak: {levels} levels under LeakSanitizer ...", flush=True)
    run = subprocess.run([throng, "--headless", "--autoplay", "--levels", str(levels), "--data-dir", data],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env)
    played = sum(1 for line in run.stdout.splitlines() if line.startswith("{"))
    leaks = "LeakSanitizer" in run.stderr or "AddressSanitizer" in run.stderr
    if leaks:
        print(run.stderr[-4000:], file=sys.stderr)
    return played, run.returncode, leaks


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("throng")
    parser.add_argument("--levels", type=int, default=1000)
    parser.add_argument("--leak-throng")
    parser.add_argument("--leak-levels", type=int, default=50)
    args = parser.parse_args()
    failed = False

    samples, code, seconds, wins = soak(args.throng, args.levels)
    played = len(samples)
    first = samples.get(min(100, played), 0)
    last = samples.get(played, 0)
    growth = last - first
    print(f"soak: {played} levels in {seconds:.0f} s ({wins} won), exit {code}; RSS after level "
          f"{min(100, played)} {first} kB, after level {played} {last} kB: {growth:+d} kB "
          f"({growth * 1024 / max(1, played - min(100, played)):.0f} bytes a level)")
    if code != 0 or played != args.levels or growth > ALLOWED_GROWTH_KB:
        failed = True
        print("soak: FAILED: a level did not start or memory grew by more than 1 MB", file=sys.stderr)

    if args.leak_throng:
        leak_played, leak_code, leaks = leak_run(args.leak_throng, args.leak_levels)
        print(f"soak: LeakSanitizer run: {leak_played} levels, exit {leak_code}, "
              f"{'leaks reported' if leaks else 'no leak reported'}")
        failed = failed or leaks or leak_code != 0 or leak_played != args.leak_levels
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Runs every fuzz target built in BUILD (one per fuzz/*.cpp) for a number of inputs each, at most
JOBS at once, on its seed corpus (fuzz/corpus/<target>/ where there is one) and a work folder. A
crash, a sanitizer report, a leak or an input that times out is a finding: its input is kept in
BUILD/fuzz-findings/ and the run fails.

Usage: fuzz-long.py BUILD [--runs N] [--jobs J]
Shows progress (inputs done, time left) as it goes and ends with each target's figures.
"""
import argparse
import glob
import os
import re
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def runs_done(log):
    try:
        with open(log, errors="replace") as text:
            found = re.findall(r"^#(\d+)", text.read(), re.MULTILINE)
        return int(found[-1]) if found else 0
    except OSError:
        return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=1_000_000)
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    findings = os.path.join(build, "fuzz-findings")
    os.makedirs(findings, exist_ok=True)
    targets = sorted(os.path.basename(p)[:-4] for p in glob.glob(os.path.join(ROOT, "fuzz", "*.cpp")))
    missing = [t for t in targets if not os.access(os.path.join(build, t), os.X_OK)]
    if missing:
        print(f"fuzz-long: not built in {build}: {', '.join(missing)}", file=sys.stderr)
        return 1
    env = dict(os.environ, PATH="/usr/lib/llvm-14/bin:" + os.environ.get("PATH", ""))
    dictionary = os.path.join(ROOT, "fuzz", "json.dict")

    waiting, running, results, start = list(targets), {}, {}, time.monotonic()
    last_report = 0.0
    while waiting or running:
        while waiting and len(running) < args.jobs:
            name = waiting.pop(0)
            work = os.path.join(build, "fuzz-work", name)
            os.makedirs(work, exist_ok=True)
            corpus = [c for c in [os.path.join(ROOT, "fuzz", "corpus", name)] if os.path.isdir(c)]
            log = os.path.join(findings, f"{name}.log")
            command = [os.path.join(build, name), f"-runs={args.runs}", "-timeout=10", "-rss_limit_mb=2048",
                       "-close_fd_mask=1", "-print_final_stats=1", f"-artifact_prefix={findings}/{name}-"]
            if os.path.exists(dictionary):
                command.append(f"-dict={dictionary}")
            with open(log, "w") as out:
                running[name] = (subprocess.Popen(command + [work] + corpus, stdout=out, stderr=out, env=env),
                                 log, time.monotonic())
        for name, (process, log, began) in list(running.items()):
            if process.poll() is not None:
                seconds = time.monotonic() - began
                results[name] = (process.returncode, runs_done(log), seconds)
                del running[name]
                verdict = "no finding" if process.returncode == 0 else "FINDING"
                print(f"fuzz-long: {name}: {results[name][1]} inputs in {seconds:.0f} s, {verdict}", flush=True)
                if process.returncode != 0:
                    with open(log, errors="replace") as text:
                        print("".join(text.readlines()[-40:]), file=sys.stderr)
        now = time.monotonic()
        if now - last_report >= 30 and running:
            last_report = now
            done = sum(r[1] for r in results.values()) + sum(runs_done(r[1]) for r in running.values())
            total = args.runs * len(targets)
            rate = done / max(1e-9, now - start)
            print(f"fuzz-long: {done}/{total} inputs, running {', '.join(running)}; about "
                  f"{(total - done) / max(rate, 1e-9):.0f} s left", flush=True)
        time.sleep(1)

    print(f"fuzz-long: {len(targets)} targets, {args.runs} inputs each, {time.monotonic() - start:.0f} s:")
    for name in targets:
        code, runs, seconds = results[name]
        print(f"  {name:28} {runs:>9} inputs {seconds:>6.0f} s {runs / max(seconds, 1e-9):>8.0f}/s  "
              f"{'ok' if code == 0 else 'FINDING (exit %d)' % code}")
    failed = [name for name in targets if results[name][0] != 0]
    if failed:
        print(f"fuzz-long: findings in {', '.join(failed)}; inputs in {findings}", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Prints the N slowest tests of a ctest run, slowest first, so that a test that starts waiting on the
clock or playing too long shows in every run. A gtest suite runs as one ctest test and writes its
cases' times to BUILD/gtest-times/ (cmake/GTestSuites.cmake); the other ctest tests (the scripts)
come from the ctest log. Usage: slowest-tests.py BUILD [N]"""
import json
import re
import sys
from pathlib import Path


def gtest_cases(times_dir):
    """(seconds, Suite.Case) of every case in the suites' reports; the suites' names."""
    cases, suites = [], set()
    for report in times_dir.glob("*.json"):
        if report.name.endswith(".listing.json"):
            continue
        for suite in json.loads(report.read_text())["testsuites"]:
            suites.add(suite["name"])
            for case in suite["testsuite"]:
                cases.append((float(case["time"].rstrip("s")), f"{suite['name']}.{case['name']}"))
    return cases, suites


def ctest_tests(log):
    """(seconds, name) of every test the ctest log names as finished."""
    finished = re.compile(r"^ *\d+/\d+ Test +#\d+: (\S+) .* ([0-9.]+) sec$")
    return [(float(m[2]), m[1]) for m in map(finished.match, log.read_text().splitlines()) if m]


def main():
    build = Path(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    cases, suites = gtest_cases(build / "gtest-times")
    # A large suite runs in parts named <suite>-<k>of<n>.
    others = [t for t in ctest_tests(build / "ctest.log") if re.sub(r"-\d+of\d+$", "", t[1]) not in suites]
    print("slowest tests:")
    for seconds, name in sorted(cases + others, reverse=True)[:count]:
        print(f"  {seconds:8.2f} s  {name}")


if __name__ == "__main__":
    main()

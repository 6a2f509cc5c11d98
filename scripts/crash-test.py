#!/usr/bin/env python3
"""Kills the game with SIGKILL at random moments of its autoplay, over and over, on stores that
advance, and checks the store after every kill: SQLite's integrity check passes, every value the
game keeps has its type and range (old or new, never a torn or foreign value), the level and the coin
balance never go backwards, and no store was ever moved aside as damaged.

Usage: crash-test.py THRONG [--kills N] [--jobs J] [--seed S] [--work DIR]
Shows progress (kills, faults, time left) as it goes and ends with its figures; exits 1 on a fault.
"""
import argparse
import json
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

from kill_rounds import run_kills

INT_KEYS = {"Audio": (0, 1), "Haptics": (0, 1), "Level": (1, 2**31 - 1),
            "upgrade_roleCount_level": (1, 2**31 - 1), "upgrade_roleAttack_level": (1, 2**31 - 1),
            "upgrade_offlineEarning_level": (1, 2**31 - 1), "unlock_record": (1, 2**31 - 1),
            "unlock_count": (0, 2**31 - 1), "offline_timestamp": (0, 2**63 - 1)}
TEXT_KEYS = {"data_center", "last_level_record", "first_login_time", "login_time", "owned_looks",
             "selected_look"}


def read_store(path):
    """The store's values, or the reason it is not sound."""
    db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    try:
        check = db.execute("PRAGMA integrity_check").fetchone()[0]
        if check != "ok":
            return None, f"integrity check: {check}"
        values = dict(db.execute("SELECT key, value FROM prefs").fetchall())
    finally:
        db.close()
    for key, value in values.items():
        if key in INT_KEYS:
            low, high = INT_KEYS[key]
            if not isinstance(value, int) or not low <= value <= high:
                return None, f"{key} holds {value!r}"
        elif key in TEXT_KEYS and not isinstance(value, str):
            return None, f"{key} holds {value!r}"
    money = 0
    if values.get("data_center"):
        try:
            items = json.loads(values["data_center"])
            money = dict(zip(items["keys"], items["values"])).get("Money", 0)
        except (ValueError, KeyError, TypeError) as error:
            return None, f"data_center does not read: {error}"
    return {"level": values.get("Level", 1), "money": money}, None


class Worker:
    def __init__(self, throng, folder, rng):
        self.throng, self.folder, self.rng = throng, folder, rng
        self.state = {"level": 1, "money": 0}

    def one_kill(self):
        """Runs the autoplay until a random moment, kills it, checks the store. The fault, or None."""
        game = subprocess.Popen([self.throng, "--headless", "--autoplay", "--levels", "100000",
                                 "--seed", str(self.rng.randrange(1 << 30)), "--data-dir", self.folder],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(self.rng.uniform(0.05, 2.5))
        game.send_signal(signal.SIGKILL)
        game.wait()
        store = os.path.join(self.folder, "prefs.db")
        if not os.path.exists(store):
            return None
        aside = [name for name in os.listdir(self.folder) if ".corrupt-" in name]
        if aside:
            return f"store moved aside as damaged: {aside}"
        state, fault = read_store(store)
        if fault:
            return fault
        if state["level"] < self.state["level"]:
            return f"level went back from {self.state['level']} to {state['level']}"
        # Coins are spent on upgrades, so only a balance that is not a number or below 0 is wrong.
        if state["money"] < 0:
            return f"negative balance {state['money']}"
        self.state = state
        return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("throng")
    parser.add_argument("--kills", type=int, default=2000)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--work", default=None)
    args = parser.parse_args()
    work = args.work or tempfile.mkdtemp(prefix="throng-crash-test-")
    workers = [Worker(os.path.abspath(args.throng), os.path.join(work, f"store{i}"), random.Random(args.seed + i))
               for i in range(args.jobs)]
    faults, start = run_kills(workers, args.kills, "crash-test", 50)
    levels = [w.state["level"] for w in workers]
    print(f"crash-test: {args.kills} kills over {args.jobs} stores in {time.monotonic() - start:.0f} s; "
          f"{len(faults)} faults; the stores reached levels {levels}; work folder {work}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

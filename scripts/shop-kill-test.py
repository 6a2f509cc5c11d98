#!/usr/bin/env python3
"""Kills the game with SIGKILL at random moments of repeated purchases in the shop, over and over, and
checks the store after every kill: SQLite's integrity check passes, no store was moved aside as
damaged, and the coins and the looks owned agree (the balance plus the prices of the looks owned is
what the round started with: a purchase is kept whole or not at all).

Each round gives the store a balance and no looks, then plays tests/e2e/scenarios/shop_repeated_buys.json
(the shop buying every look, a frame apart, then wearing some) and kills it at a random moment after it
says it is ready, within the time the purchases take.

Usage: shop-kill-test.py THRONG [--kills N] [--jobs J] [--seed S] [--work DIR]
Shows progress as it goes and ends with its figures; exits 1 on a fault.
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

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENARIO = os.path.join(ROOT, "tests", "e2e", "scenarios", "shop_repeated_buys.json")
START_MONEY = 100000


def prices():
    with open(os.path.join(ROOT, "assets", "Shop", "looks.json")) as f:
        looks = json.load(f)["looks"]
    return {look["id"]: look["price"] for look in looks}, looks[0]["id"]


def give_round_start(path):
    db = sqlite3.connect(path)
    try:
        db.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)")
        db.execute("INSERT OR REPLACE INTO prefs VALUES ('data_center', ?)",
                   (json.dumps({"keys": ["Money"], "values": [START_MONEY]}, separators=(",", ":")),))
        db.execute("DELETE FROM prefs WHERE key IN ('owned_looks', 'selected_look')")
        db.commit()
    finally:
        db.close()


def read_store(path):
    """(money, owned ids, selected id), or the reason the store is not sound."""
    db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    try:
        check = db.execute("PRAGMA integrity_check").fetchone()[0]
        if check != "ok":
            return None, f"integrity check: {check}"
        values = dict(db.execute("SELECT key, value FROM prefs").fetchall())
    finally:
        db.close()
    try:
        items = json.loads(values["data_center"])
        money = dict(zip(items["keys"], items["values"]))["Money"]
    except (ValueError, KeyError, TypeError) as error:
        return None, f"data_center does not read: {error}"
    owned = values.get("owned_looks", "")
    if not isinstance(owned, str) or not isinstance(values.get("selected_look", ""), str):
        return None, f"looks stored as {owned!r}, {values.get('selected_look')!r}"
    return (money, [i for i in owned.split(",") if i], values.get("selected_look", "")), None


class Worker:
    def __init__(self, throng, folder, rng, window):
        self.throng, self.folder, self.rng, self.window = throng, folder, rng, window
        self.price, self.default = prices()
        self.midway = 0  # kills that left some looks bought and some not
        os.makedirs(folder, exist_ok=True)

    def one_kill(self):
        store = os.path.join(self.folder, "prefs.db")
        give_round_start(store)
        game = subprocess.Popen([self.throng, "--headless", "--scenario", SCENARIO, "--data-dir", self.folder],
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        for line in game.stdout:
            if line.startswith("{") and json.loads(line)["label"] == "ready":
                break
        time.sleep(self.rng.uniform(0, self.window))
        game.send_signal(signal.SIGKILL)
        game.stdout.close()
        game.wait()
        aside = [name for name in os.listdir(self.folder) if ".corrupt-" in name or ".rejected-" in name]
        if aside:
            return f"values moved aside: {aside}"
        state, fault = read_store(store)
        if fault:
            return fault
        money, owned, selected = state
        unknown = [i for i in owned if i not in self.price]
        if unknown or len(set(owned)) != len(owned):
            return f"owned looks {owned}"
        spent = sum(self.price[i] for i in owned)
        if money + spent != START_MONEY:
            return f"coins and looks disagree: {money} coins left and {owned} owned (worth {spent}) of {START_MONEY}"
        if selected and selected != self.default and selected not in owned:
            return f"wears '{selected}', which is not owned ({owned})"
        if 0 < len(owned) < len(self.price) - 1:
            self.midway += 1
        return None


def purchase_window(throng, work):
    """Seconds from the scenario's "ready" to its "bought" (every look bought), on this machine, with a
    margin: where the kills land."""
    folder = os.path.join(work, "probe")
    os.makedirs(folder, exist_ok=True)
    give_round_start(os.path.join(folder, "prefs.db"))
    game = subprocess.Popen([throng, "--headless", "--scenario", SCENARIO, "--data-dir", folder],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    ready = bought = None
    for line in game.stdout:
        label = json.loads(line)["label"] if line.startswith("{") else None
        if label == "ready":
            ready = time.monotonic()
        elif label == "bought":
            bought = time.monotonic()
    game.wait()
    return max(0.002, 1.2 * (bought - ready)) if ready and bought else 0.05


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("throng")
    parser.add_argument("--kills", type=int, default=1000)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--work", default=None)
    args = parser.parse_args()
    work = args.work or tempfile.mkdtemp(prefix="throng-shop-kill-")
    throng = os.path.abspath(args.throng)
    window = purchase_window(throng, work)
    workers = [Worker(throng, os.path.join(work, f"store{i}"), random.Random(args.seed + i), window)
               for i in range(args.jobs)]
    faults, start = run_kills(workers, args.kills, "shop-kill-test", 25)
    midway = sum(w.midway for w in workers)
    print(f"shop-kill-test: {args.kills} kills in {time.monotonic() - start:.0f} s ({window * 1000:.0f} ms of "
          f"purchases a round); {midway} landed among the purchases; {len(faults)} faults; work folder {work}")
    if midway == 0:
        print("shop-kill-test: FAULT no kill landed among the purchases: the test proved nothing", flush=True)
        return 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

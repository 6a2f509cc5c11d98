#!/usr/bin/env python3
"""Writes the thirty level layouts (assets/Level/LevelNN.json) and their map and level records in
assets/game_data.json from the plans below. A plan is the order of things along the track; this
script places them on the track (straight, or round one ground turn), sizes the track, sets the
crowd's endZ to the finish and fills the map record's door factors and enemy counts in layout order.
The boss of each level gets hit points from the crowd that the best path brings with no upgrades
(see boss_share). The layouts stay ordinary files: edit one by hand, or edit its plan and run this
again (it rewrites every layout and the records `levels`, `mapDatas` and `bossDatas`; the rest of
game_data.json is left alone).

    scripts/make-levels.py [--check]   # --check: fail if the files differ from the plans
"""
import json
import math
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
START = 5      # where the crowd starts along z
SEGMENT = 50   # a TrackSegment's length
TURN_HALF = 8  # a GroundTurn is 16 x 16
MIN_LENGTH = 410  # units of track to the finish: 20 s for a crowd that does not stop

# Pieces: (kind, lateral, value). Lateral is across the track, + to the crowd's right.
def group(u=0): return ("group", u, None)
def doors(left, right): return ("doors", 0, (left, right))
def enemy(): return ("enemy", 0, None)  # sized by the level's enemy share (below)
def coins(): return ("coins", 0, None)
def pad(): return ("pad", 0, None)
def spikes(u): return ("spikes", u, None)
def button(u): return ("button", u, None)
def springs(): return ("springs", 0, None)
def rock(u): return ("rock", u, None)
def gear(): return ("gear", 0, None)
def cylinder(u): return ("cylinder", u, None)
def gap(u): return ("gap", u, None)
def trapdoor(u): return ("trapdoor", u, None)
def equipment(): return ("equipment", 0, None)
def turn(): return ("turn", 0, None)
def ramp(): return ("ramp", 0, None)  # the raised tail: equipment and the last enemies stand on it

# How hard each level is, as two shares of the crowd that the best path brings with no upgrades
# (one member at the start, the better door of each pair, every standing group): each enemy crowd
# takes ENEMY_SHARE of the crowd that meets it, and the boss has BOSS_SHARE of the crowd that
# reaches it in hit points. Above 1 the boss needs upgrades: more members at the start, or attack.
def enemy_share(level):
    return 0.15 if level <= 3 else 0.25 + 0.005 * level


# The last enemy crowd is the big one: a crowd that took the worse doors, or lost members in traps,
# should not reach the boss with the handful of members that the game lets finish any boss.
def last_enemy_share(level):
    return enemy_share(level) if level <= 3 else 0.45 + 0.005 * level


def boss_share(level):
    if level <= 3:
        return 0.3  # a newcomer misses groups and doors: the first levels forgive it
    if level <= 7:
        return 0.6
    if level <= 20:
        return 0.8 + (level - 8) * 0.045
    return 1.4 + (level - 20) * 0.05


EQUIPMENT_SHARE = 0.3  # added to the boss's share on a level with equipment


# Each plan: (what it teaches, [(distance from the previous piece, piece), ...]). The finish follows
# the last piece; a plan ending in ramp() gets the raised tail of the ramp instead.
PLANS = [
    # Level 1 puts its figures on the line the crowd starts on: a newcomer gets them without steering.
    ("standing groups, coins and one pair of doors",
     [(20, group()), (25, coins()), (30, group()), (35, doors(2, 4)), (35, coins()), (30, group()),
      (40, enemy()), (35, coins()), (40, group()), (35, coins()), (40, enemy()), (30, coins())]),
    ("a speed pad and a second pair of doors",
     [(20, group()), (30, doors(3, 2)), (30, coins()), (30, pad()), (30, group(3)), (35, enemy()),
      (35, coins()), (35, doors(2, 3)), (35, group(-3)), (35, coins()), (35, enemy()), (30, coins())]),
    ("a spike row to steer round",
     [(20, group()), (30, doors(2, 4)), (30, coins()), (30, spikes(-3)), (30, group(3)), (35, enemy()),
      (35, doors(3, 2)), (30, coins()), (35, spikes(3)), (30, group()), (35, enemy()), (30, coins())]),
    ("a trap button: pass beside it",
     [(20, group()), (30, doors(4, 2)), (30, coins()), (30, button(4)), (30, group(-3)), (30, enemy()),
      (35, doors(2, 3)), (30, spikes(3)), (30, coins()), (30, group()), (35, enemy()), (30, coins())]),
    ("equipment arms the crowd",
     [(20, group()), (30, doors(2, 4)), (30, pad()), (30, group(3)), (30, enemy()), (30, coins()),
      (30, equipment()), (30, doors(3, 2)), (30, spikes(-3)), (30, group()), (35, enemy()), (30, coins())]),
    ("a gear slides across the track",
     [(20, group()), (30, doors(2, 4)), (30, coins()), (30, group(-3)), (30, enemy()), (35, gear()),
      (35, doors(3, 2)), (30, coins()), (30, group()), (35, gear()), (35, enemy()), (30, coins())]),
    ("a ground turn",
     [(20, group()), (30, doors(4, 2)), (30, coins()), (30, enemy()), (30, group(3)), (30, turn()),
      (30, doors(2, 3)), (30, coins()), (30, spikes(-3)), (30, group()), (35, enemy()), (30, coins())]),
    ("a gap in the track",
     [(20, group()), (30, doors(2, 4)), (30, coins()), (30, gap(5)), (30, group(-3)), (30, enemy()),
      (30, turn()), (30, doors(3, 2)), (30, gap(-5)), (30, coins()), (35, enemy()), (30, coins())]),
    ("springs punch up in turn",
     [(20, group()), (30, doors(4, 2)), (30, coins()), (30, springs()), (30, group(3)), (30, enemy()),
      (35, doors(2, 4)), (30, springs()), (30, coins()), (30, group()), (35, enemy()), (30, coins())]),
    ("a rolling rock",
     [(20, group()), (30, doors(2, 4)), (30, rock(-4)), (30, coins()), (30, group(-3)), (30, enemy()),
      (35, doors(3, 2)), (30, rock(4)), (30, coins()), (30, group()), (35, enemy()), (30, coins())]),
    ("a ramp onto a raised track",
     [(20, group()), (30, doors(2, 4)), (30, coins()), (30, spikes(3)), (30, group()), (30, enemy()),
      (35, doors(4, 2)), (30, rock(4)), (30, coins()), (30, group(3)), (30, springs()), (30, ramp())]),
    ("a swinging cylinder",
     [(20, group()), (30, doors(2, 4)), (30, coins()), (30, cylinder(-2)), (30, group(3)), (30, enemy()),
      (35, doors(3, 2)), (30, cylinder(2)), (30, coins()), (30, group()), (35, enemy()), (30, coins())]),
    ("a trapdoor",
     [(20, group()), (30, doors(4, 2)), (30, trapdoor(-5)), (30, coins()), (30, group(3)), (30, enemy()),
      (35, doors(2, 4)), (30, trapdoor(5)), (30, coins()), (30, pad()), (35, enemy()), (30, coins())]),
    ("three pairs of doors",
     [(20, group()), (30, doors(2, 3)), (30, coins()), (30, spikes(-3)), (30, doors(3, 2)), (30, enemy()),
      (30, group()), (30, doors(2, 4)), (30, coins()), (30, gear()), (35, enemy()), (30, coins())]),
    ("the turn with springs after it",
     [(20, group()), (30, doors(4, 2)), (30, coins()), (30, enemy()), (30, turn()), (30, springs()),
      (30, doors(2, 3)), (30, group(3)), (30, coins()), (30, gear()), (35, enemy()), (30, coins())]),
    ("a trap button behind the better door",
     [(20, group()), (30, doors(2, 4)), (25, button(4)), (35, coins()), (30, group(-3)), (30, enemy()),
      (35, doors(3, 2)), (30, cylinder(-2)), (30, coins()), (30, equipment()), (35, enemy()), (30, coins())]),
    ("rocks on both sides",
     [(20, group()), (30, doors(4, 2)), (30, rock(4)), (30, coins()), (30, rock(-4)), (30, enemy()),
      (35, doors(2, 4)), (30, spikes(3)), (30, coins()), (30, group()), (35, enemy()), (30, coins())]),
    ("gaps round the turn",
     [(20, group()), (30, doors(2, 4)), (30, gap(-5)), (30, coins()), (30, enemy()), (30, turn()),
      (30, doors(3, 2)), (30, gap(5)), (30, coins()), (30, gear()), (35, enemy()), (30, coins())]),
    ("cylinders and springs",
     [(20, group()), (30, doors(2, 4)), (30, cylinder(2)), (30, coins()), (30, springs()), (30, enemy()),
      (35, doors(4, 2)), (30, cylinder(-2)), (30, coins()), (30, group()), (35, enemy()), (30, coins())]),
    ("the ramp after trapdoors",
     [(20, group()), (30, doors(4, 2)), (30, trapdoor(5)), (30, coins()), (30, group()), (30, enemy()),
      (35, doors(2, 4)), (30, trapdoor(-5)), (30, coins()), (30, spikes(3)), (30, springs()), (30, ramp())]),
    ("four pairs of doors",
     [(20, group()), (30, doors(2, 3)), (30, coins()), (30, doors(3, 2)), (30, enemy()), (30, gear()),
      (30, doors(2, 4)), (30, coins()), (30, doors(3, 2)), (30, spikes(-3)), (35, enemy()), (30, coins())]),
    ("a gear and a rock",
     [(20, group()), (30, doors(4, 2)), (30, gear()), (30, coins()), (30, rock(4)), (30, enemy()),
      (35, doors(2, 4)), (30, gear()), (30, coins()), (30, rock(-4)), (35, enemy()), (30, coins())]),
    ("spikes and a trap button round the turn",
     [(20, group()), (30, doors(2, 4)), (30, spikes(-3)), (30, coins()), (30, enemy()), (30, turn()),
      (30, doors(4, 2)), (30, button(-4)), (35, coins()), (30, spikes(3)), (35, enemy()), (30, coins())]),
    ("a speed pad into a cylinder",
     [(20, group()), (30, doors(2, 4)), (30, pad()), (30, cylinder(-2)), (30, coins()), (30, enemy()),
      (35, doors(3, 2)), (30, pad()), (30, cylinder(2)), (30, equipment()), (35, enemy()), (30, coins())]),
    ("trapdoors and springs",
     [(20, group()), (30, doors(4, 2)), (30, trapdoor(-5)), (30, springs()), (30, coins()), (30, enemy()),
      (35, doors(2, 4)), (30, trapdoor(5)), (30, springs()), (30, group()), (35, enemy()), (30, coins())]),
    ("everything on the raised track",
     [(20, group()), (30, doors(2, 4)), (30, rock(-4)), (30, coins()), (30, enemy()), (30, doors(3, 2)),
      (30, cylinder(2)), (30, coins()), (30, gear()), (30, springs()), (30, ramp())]),
    ("gaps, gears and the turn",
     [(20, group()), (30, doors(4, 2)), (30, gap(5)), (30, gear()), (30, coins()), (30, enemy()),
      (30, turn()), (30, doors(2, 4)), (30, gap(-5)), (30, coins()), (35, enemy()), (30, coins())]),
    ("a gauntlet of traps",
     [(20, group()), (30, doors(2, 4)), (30, spikes(3)), (30, rock(-4)), (30, coins()), (30, enemy()),
      (35, doors(4, 2)), (30, cylinder(2)), (30, springs()), (30, trapdoor(-5)), (35, enemy()),
      (30, coins())]),
    ("three pairs and the turn",
     [(20, group()), (30, doors(3, 2)), (30, coins()), (30, enemy()), (30, turn()), (30, doors(2, 4)),
      (30, gear()), (30, coins()), (30, doors(4, 2)), (30, spikes(-3)), (35, enemy()), (30, coins())]),
    ("the last level: all of it",
     [(20, group()), (30, doors(2, 4)), (30, rock(-4)), (30, spikes(-3)), (30, coins()), (30, enemy()),
      (35, doors(4, 2)), (30, cylinder(-2)), (30, gear()), (30, trapdoor(5)), (30, springs()),
      (35, enemy()), (30, coins())]),
]


class Track:
    """Maps (distance along the track, lateral) to world positions: straight along +z, then along +x
    after a ground turn whose near edge is at z = turn_at."""

    def __init__(self):
        self.turn_at = None

    def world(self, s, u, y=0):
        if self.turn_at is None or s < self.turn_at + TURN_HALF:
            return [u, y, s]
        centre = self.turn_at + TURN_HALF
        return [s - centre, y, centre - u]

    def rotation(self, s, straight=0):
        turned = self.turn_at is not None and s >= self.turn_at + TURN_HALF
        return [0, straight + (90 if turned else 0), 0]

    def distance(self, s):
        """How far the crowd runs from its start to s (the turn's corner is run through its centre)."""
        return s - START


def node(template, name, position, rotation=None, setting=None):
    n = {"template": "LevelObjects/" + template, "name": name, "transform": {"position": position}}
    if rotation and any(rotation):
        n["transform"]["rotation"] = rotation
    if setting:
        n["set"] = setting
    return n


def build(number, lesson, plan):
    track = Track()
    children, counts = [], {}
    door_factors, enemy_sizes = [], []

    def add(template, s, u, y=0, straight=0, setting=None, rotate=True):
        counts[template] = counts.get(template, 0) + 1
        rot = track.rotation(s, straight) if rotate else None
        # The level controller names its chest and celebration by path; the rest are numbered.
        name = template if template in ("Chest", "Celebrate", "Boss") else template + str(counts[template])
        children.append(node(template, name, track.world(s, u, y), rot, setting))

    # Later levels are longer: the plans' distances grow 2% a level, and no level is under 20 s.
    stretch = max(1 + 0.02 * (number - 1), MIN_LENGTH / (sum(a for a, _ in plan) + 30))
    s = START
    raised = False
    crowd_size = 1  # along the best path with no upgrades

    fights = sum(1 for _, (k, _, _) in plan if k == "enemy") + 2 * sum(1 for _, (k, _, _) in plan if k == "ramp")

    def fight():
        nonlocal crowd_size
        last = len(enemy_sizes) == fights - 1
        n = max(1, round(crowd_size * (last_enemy_share(number) if last else enemy_share(number))))
        enemy_sizes.append(n)
        crowd_size -= n

    for advance, (kind, u, value) in plan:
        s += round(advance * stretch)
        if kind == "group":
            add("StandingGroup", s, u, rotate=False)
            crowd_size += 4
        elif kind == "doors":
            add("Door", s, -4)
            add("Door", s, 4)
            door_factors.extend(value)
            crowd_size *= max(value)
        elif kind == "enemy":
            add("EnemyCrowd", s, 0, rotate=False)
            fight()
        elif kind == "coins":
            for x in (-3, 0, 3):
                add("Coin", s, x, rotate=False)
        elif kind == "pad":
            add("SpeedPad", s, 0)
        elif kind == "spikes":
            add("Spike", s, u)
        elif kind == "button":
            add("TrapButton", s, u)
        elif kind == "springs":
            add("Spring", s, -4, setting={"ObstacleSpring": {"delay": 0}})
            add("Spring", s, 4, setting={"ObstacleSpring": {"delay": 0.5}})
        elif kind == "rock":
            add("Rock", s, u, y=1.5)
        elif kind == "gear":
            add("Gear", s, 0)
        elif kind == "cylinder":
            add("Cylinder", s, u)
        elif kind == "gap":
            add("DropZone", s, u, straight=90)
        elif kind == "trapdoor":
            add("DropTrap", s, u)
        elif kind == "equipment":
            add("EquipmentPickup", s, 0)
        elif kind == "turn":
            track.turn_at = s
            counts["GroundTurn"] = 1
            children.append(node("GroundTurn", "GroundTurn", [0, 0, s]))
            s += TURN_HALF + 2 * TURN_HALF  # the corner itself, then the first piece of the new leg
        elif kind == "ramp":
            ramp_at = s
            add("Ramp", s, 0)
            raised = True
            add("EquipmentPickup", s + 25, 0, y=2)
            add("EnemyCrowd", s + 30, 0, rotate=False)
            fight()
            add("EnemyCrowd", s + 45, 0, rotate=False)
            fight()
            s += 55
    finish = s + (0 if raised else 30)
    y = 2 if raised else 0
    turned = track.turn_at is not None
    add("Finish", finish, 0, y=y)
    add("Chest", finish + 5, -6 if turned else 6, y=y, straight=180 if not turned else -180)
    add("Celebrate", finish + 5, 0, y=y, rotate=False)
    arena = {"name": "BossArena", "transform": {"position": track.world(finish + 8, 0, y)},
             "components": [
                 {"type": "MeshRenderer", "mesh": "cylinder", "color": [1, 0.74, 0.45, 1],
                  "offset": [0, 0.03, 0], "size": [17, 0.06, 17]},
                 {"type": "MeshRenderer", "mesh": "cylinder", "color": [1, 0.42, 0.55, 1],
                  "offset": [0, 0.02, 0], "size": [18, 0.04, 18]}]}
    children.append(arena)
    add("Boss", finish + 8, 0, y=y, straight=180 if not turned else -180)

    # The floor: straight segments to the turn (or past the boss), then along +x after it.
    track_nodes = []
    end = finish + 30 if not raised else ramp_at
    straight_end = track.turn_at - 5 if turned else end
    for k in range(math.ceil(straight_end / SEGMENT)):
        track_nodes.append(node("TrackSegment", f"TrackSegment{len(track_nodes) + 1}", [0, 0, k * SEGMENT]))
    if turned:
        centre = track.turn_at + TURN_HALF
        for k in range(math.ceil((end - centre) / SEGMENT)):
            track_nodes.append(node("TrackSegment", f"TrackSegment{len(track_nodes) + 1}",
                                    [TURN_HALF + k * SEGMENT, 0, centre], [0, 90, 0]))

    crowd_set = {"PlayerGroupControl": {"endZ": track.distance(finish)}}
    if raised:
        crowd_set["PlayerGroupControl"]["isShootRay"] = True
    crowd = node("PlayerCrowd", "PlayerGroup", [0, 0, START], setting=crowd_set)
    layout = {"name": f"Level{number:02d}",
              "components": [{"type": "LevelControl", "celebrate": "Celebrate", "chest": "Chest"}],
              "children": [crowd] + track_nodes + children}
    text = f"// Level {number}: {lesson}. Written by scripts/make-levels.py from its plan.\n"
    text += json.dumps(layout, indent=1) + "\n"
    record = {"id": number, "mapName": f"Level{number:02d}", "multipleDoors": door_factors,
              "enermyGroups": enemy_sizes}
    # Armed members hit harder, and the share counts unarmed ones.
    share = boss_share(number) + (EQUIPMENT_SHARE if any(k == "equipment" or k == "ramp" for _, (k, _, _) in plan) else 0)
    boss = {"id": number, "HP": float(max(5, round(crowd_size * share)))}
    return text, record, boss


def replace_section(text, key, rows):
    """Rewrites the array `key` of game_data.json in place, one record a line, leaving the rest of the
    file as it is."""
    start = text.index(f'"{key}": [')
    depth, i = 0, text.index("[", start)
    while True:
        depth += {"[": 1, "]": -1}.get(text[i], 0)
        if depth == 0:
            break
        i += 1
    body = ",\n".join("    " + json.dumps(r, separators=(", ", ": ")) for r in rows)
    return text[:start] + f'"{key}": [\n{body}\n  ]' + text[i + 1:]


def main():
    check = "--check" in sys.argv[1:]
    data_path = ROOT / "assets" / "game_data.json"
    data_text = data_path.read_text()
    maps, bosses, stale = [], [], []
    for number, (lesson, plan) in enumerate(PLANS, start=1):
        text, record, boss = build(number, lesson, plan)
        maps.append(record)
        bosses.append(boss)
        path = ROOT / "assets" / "Level" / f"Level{number:02d}.json"
        if path.exists() and path.read_text() == text:
            continue
        stale.append(path.name)
        if not check:
            path.write_text(text)
    new_data = replace_section(data_text, "levels", [{"id": n, "mapId": n} for n in range(1, len(PLANS) + 1)])
    new_data = replace_section(new_data, "mapDatas", maps)
    new_data = replace_section(new_data, "bossDatas", bosses)
    if new_data != data_text:
        stale.append("game_data.json")
        if not check:
            data_path.write_text(new_data)
    if check and stale:
        print("make-levels: out of date with their plans: " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

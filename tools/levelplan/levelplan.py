#!/usr/bin/env python3
"""Writes the campaign: assets/levels/levelNNN.json and the design table in
assets/levels/README.md (between its two table markers), from the plan below.

Usage: tools/levelplan/levelplan.py [ASSETS_DIR]   (default: assets next to this tool)

Each level is a list of targets plus the extras of the level format. Its bullet budget and
target score follow from what the targets are worth: the score a player reaches by shooting
every target at its best part, the fewest shots that reach the target score in the bot's
order, and the slack the campaign allows at that point (generous early, none at the end).
"""
import json
import math
import os
import random
import sys

# Best part score of each kind as the bot takes it, and whether it registers with the level
# (plates and balloons do not, so they never end a level by the no-targets rule). A turning
# bottle is taken by its body: its neck is a hard shot while it swings round.
KINDS = {
    "Humantarget": (20, True), "HumanBody": (20, True), "TargetBoard": (10, True),
    "TargetBoardwithlegs": (10, True), "Bottle": (10, True), "BottleRotateRound": (5, True),
    "Papaya": (5, True), "Pineapple": (5, True), "Pumpkin": (10, True), "Watermelon": (10, True),
    "pot": (10, True), "Plate": (5, False), "Baloon": (5, False),
}
STOPPERS = {"Humantarget", "HumanBody", "TargetBoard", "TargetBoardwithlegs"}
# Where a target's feet sit when it stands on a stand (the stand is built with it).
ON_STAND = {"Bottle", "Papaya", "Pineapple", "Pumpkin", "Watermelon", "pot", "Plate"}
STAND = 0.9


def scene(n):
    return "THEME3" if n % 3 == 0 else ("THEME1" if n % 2 else "THEME2")


def t(kind, x, z, hits=None, y=None, turn=0, scale=None, mover=None, offset=None):
    s = {"type": kind, "position": [x, y if y is not None else (STAND if kind in ON_STAND else 0), z]}
    if turn:
        s["rotation"] = [0, turn, 0]
    if scale:
        s["scale"] = scale
    if offset:
        s["offset"] = offset
    if kind in STOPPERS:
        s["maxHits"] = hits or 1
    if mover:
        s["mover"] = mover
    return s


def path(points, speed):
    return {"kind": "path", "points": points, "speed": speed}


def row(kind, z, xs, **kw):
    return [t(kind, x, z, **kw) for x in xs]


def spread(n, width):
    if n == 1:
        return [0.0]
    return [round(-width / 2 + width * i / (n - 1), 2) for i in range(n)]


# Level n: (targets, new, extras). Extras: "drones": positions; "balloons": {"points": one
# spawner at each, "top": the height they rise to}; "drops" and "alerts": as in the level
# format; "scale" for every target.
PLAN = {}


def level(n, new, targets, **extras):
    PLAN[n] = (targets, new, extras)


# --- the first third: one kind at a time, then pairs -------------------------------------
level(1, "tutorial: boards", [t("TargetBoard", -2.5, 14), t("TargetBoard", 2.5, 16), t("TargetBoardwithlegs", 0, 20)])
level(2, "bottles", row("Bottle", 14, spread(5, 6)))
level(3, "boards on legs, two hits each", row("TargetBoardwithlegs", 18, spread(4, 9), hits=2))
level(4, "watermelons", row("Watermelon", 15, spread(4, 6)))
level(5, "plates, held up by one board", row("Plate", 15, spread(4, 7)) + [t("TargetBoard", 2.5, 22, hits=2)])
level(6, "pots", row("pot", 16, spread(5, 7)))
level(7, "dummies that fall and rise", row("Humantarget", 20, spread(3, 8), hits=2))
level(8, "pumpkins", row("Pumpkin", 16, spread(4, 6)) + row("Pumpkin", 22, spread(3, 8)))
level(9, "turning bottles", row("BottleRotateRound", 16, spread(3, 7)))
level(10, "papayas and pineapples", row("Papaya", 15, spread(3, 5)) + row("Pineapple", 18, spread(3, 7)))
level(11, "balloons", [t("Baloon", x, 22, y=2.5 + (i % 2)) for i, x in enumerate(spread(6, 10))]
      + [t("TargetBoard", 0, 26, hits=2)])
level(12, "dummy bodies that fall", row("HumanBody", 20, spread(4, 9)))
level(13, "drones", [t("TargetBoard", 0, 26, hits=1)], drones=[[-4, 3, 20], [0, 4, 22], [4, 3, 20]])
level(14, "the hostage: never shoot her", row("Bottle", 14, [-4, -2.5, 2.5, 4]) + row("Watermelon", 18, [-4, 4]),
      hostage={"position": [0, 0, 16]})
level(15, "moving boards", [t("TargetBoardwithlegs", -4, 18, hits=2, mover=path([[-5, 0, 18], [-1, 0, 18]], 0.8)),
                            t("TargetBoardwithlegs", 4, 22, hits=2, mover=path([[5, 0, 22], [1, 0, 22]], 0.6)),
                            t("Humantarget", 0, 26, hits=2)])
level(16, "flip-up boards", row("TargetBoardwithlegs", 20, spread(3, 8), hits=2, mover={"kind": "flip"}))
level(17, "rising balloons", [t("TargetBoardwithlegs", -5, 20, hits=2), t("TargetBoardwithlegs", 5, 20, hits=2)],
      balloons={"points": [[-3, 1, 24], [0, 1, 24], [3, 1, 24]], "top": 4})
level(18, "swinging pots", [t("pot", x, 18, y=3.4, offset=[0, -1.8, 0], mover={"kind": "pendulum", "maxAngle": 0.18, "speed": 0.5})
                            for x in spread(3, 8)] + row("Bottle", 24, spread(4, 10)))
level(19, "a drop: burst the bottle and the block falls on the melons",
      [t("Bottle", -5, 15)] + row("Watermelon", 17, [-1, 1, 3]),
      drops=[{"trigger": 0, "position": [1, 3.0, 17], "size": [5.4, 0.4, 1.2]}])
level(20, "everything so far", [t("TargetBoard", -6, 18, hits=2), t("Bottle", -2, 15), t("Pumpkin", 2, 15),
                                t("Humantarget", 6, 24, hits=2), t("Plate", 0, 18), t("pot", -4, 20)])

# --- the middle third: mixes, distance, fewer spare bullets -------------------------------
level(21, "an alert zone: glass flying into it raises the alarm",
      row("Bottle", 16, spread(5, 8)) + row("Bottle", 26, spread(5, 12)),
      alerts=[{"position": [0, 1.5, 18.5], "size": [12, 3, 3]}])
level(22, "dummies walking behind fruit", row("Watermelon", 16, [-3, 0, 3])
      + [t("Humantarget", x, 24, hits=2, mover=path([[x - 1.5, 0, 24], [x + 1.5, 0, 24]], 0.7)) for x in [-5, 0, 5]])
level(23, "turning bottles and pots", row("BottleRotateRound", 18, [-5, 0, 5]) + row("pot", 14, [-2.5, 2.5]))
level(24, "a drone squadron", [t("HumanBody", 0, 24)], drones=[[-6, 4, 22], [-2, 5, 24], [2, 5, 24], [6, 4, 22]])
level(25, "plates and balloons", row("Plate", 16, spread(4, 6)) + [t("Baloon", x, 24, y=3) for x in spread(4, 10)]
      + [t("Humantarget", 0, 28, hits=2)])
level(26, "fruit stall under a drop", row("Papaya", 15, [-3, -1]) + row("Pineapple", 15, [1, 3])
      + row("Pumpkin", 20, [-4, 0, 4]) + row("Watermelon", 24, [-2, 2]) + [t("Bottle", 6, 17)],
      drops=[{"trigger": 9, "position": [-2, 3.2, 20], "size": [5, 0.4, 1.2]}])
level(27, "the hostage walks among boards", row("TargetBoardwithlegs", 22, spread(3, 10), hits=3),
      hostage={"position": [-2, 0, 18], "animation": "walk", "speed": 0.6, "patrol": [[-2, 0, 18], [2, 0, 18]]})
level(28, "rising balloons over bottles", row("Bottle", 16, spread(4, 6)),
      balloons={"points": [[-4, 1, 26], [0, 1, 26], [4, 1, 26]], "top": 4})
level(29, "dummy line, one walking to the finish", row("Humantarget", 26, spread(4, 12), hits=2)
      + [t("Humantarget", -5, 21, hits=2, mover={"kind": "timed", "points": [[-5, 0, 21], [5, 0, 21]], "time": 20})])
level(30, "the yard", [t("pot", -5, 15), t("pot", 5, 15), t("HumanBody", -3, 22), t("HumanBody", 3, 22),
                       t("TargetBoard", 0, 28, hits=2)], drones=[[0, 4, 20]])
level(31, "far bottles", row("Bottle", 30, spread(6, 12)))
level(32, "pumpkin patch", row("Pumpkin", 18, spread(4, 9)) + row("Pumpkin", 26, spread(4, 12)))
level(33, "flip-up boards and drones", row("TargetBoard", 20, [-4, 4], hits=3, mover={"kind": "flip"}),
      drones=[[-6, 4, 24], [6, 4, 24], [0, 5, 26]])
level(34, "mixed stalls behind an alert zone", row("Bottle", 15, [-3, 3]) + row("pot", 18, [-1.5, 1.5])
      + row("Watermelon", 22, [-5, 5]) + [t("Humantarget", 0, 28, hits=2)],
      alerts=[{"position": [0, 1.5, 16.3], "size": [9, 3, 1]}])
level(35, "balloon rally", [t("TargetBoardwithlegs", 0, 24, hits=3)],
      balloons={"points": [[-5, 1, 22], [-2, 1, 22], [2, 1, 22], [5, 1, 22]], "top": 4})
level(36, "dummy bodies at range", row("HumanBody", 28, spread(5, 12)))
level(37, "turning bottles at range", row("BottleRotateRound", 24, spread(4, 12)))
level(38, "plates on the wall, a board sliding", row("Plate", 20, spread(6, 12))
      + [t("TargetBoard", -4, 26, hits=2, mover={"kind": "slide", "axis": "x", "from": -5, "to": -2, "time": 3}),
         t("TargetBoard", 4, 26, hits=2)])
level(39, "drone hunt", [t("Humantarget", 0, 26, hits=1)],
      drones=[[-6, 3, 20], [-3, 5, 24], [0, 3.5, 22], [3, 5, 24], [6, 3, 20]])
level(40, "the middle test", [t("Bottle", -4, 15), t("Bottle", 4, 15), t("Humantarget", -6, 26, hits=2),
                              t("Humantarget", 6, 26, hits=2), t("pot", 0, 18), t("Plate", -2, 20), t("Plate", 2, 20)],
      drones=[[0, 5, 24]])

# --- the last third: long range, tight budgets --------------------------------------------
level(41, "bottle gallery", row("Bottle", 18, spread(5, 8)) + row("Bottle", 28, spread(5, 12)), scale=0.9)
level(42, "moving dummies and drones", [t("Humantarget", x, 28, hits=2, mover=path([[x - 2, 0, 28], [x + 2, 0, 28]], 0.8))
                                         for x in [-5, 0, 5]], drones=[[-3, 4, 22], [3, 4, 22]])
level(43, "fruit at range", row("Watermelon", 26, spread(3, 8)) + row("Pumpkin", 30, spread(3, 10))
      + row("Pineapple", 22, [-2, 2]))
level(44, "balloons and plates", row("Plate", 18, spread(4, 8)) + [t("HumanBody", 0, 28)],
      balloons={"points": [[-4, 1, 24], [4, 1, 24]], "top": 4})
level(45, "three-hit dummies round the hostage", row("Humantarget", 26, spread(3, 10), hits=3),
      hostage={"position": [-3.5, 0, 22], "animation": "walk", "speed": 0.5, "patrol": [[-3.5, 0, 22], [-1.5, 0, 22]]})
level(46, "swinging pots at range", [t("pot", x, 26, y=3.6, offset=[0, -1.8, 0], mover={"kind": "pendulum", "maxAngle": 0.2, "speed": 0.6})
                                     for x in spread(6, 12)])
level(47, "turners and drones, a board on a turntable", row("BottleRotateRound", 22, [-5, 5])
      + [t("TargetBoard", 0, 30, hits=2, mover={"kind": "spin", "degreesPerStep": [0, 1.5, 0]})],
      drones=[[-2, 4, 24], [2, 4, 24]])
level(48, "flip-ups down the long yard", row("TargetBoard", 30, spread(3, 12), hits=3, mover={"kind": "flip"}) + row("Bottle", 20, [-2, 2]))
level(49, "mixed at range, a drop and an alert zone",
      [t("Bottle", -5, 24), t("pot", -2, 24), t("Pumpkin", 2, 24), t("Watermelon", 5, 24), t("HumanBody", 0, 30)],
      drones=[[0, 5, 26]], drops=[{"trigger": 0, "position": [0, 3.2, 24], "size": [5, 0.4, 1.2]}],
      alerts=[{"position": [-5, 1.5, 25.5], "size": [3, 3, 1.5]}])
level(50, "balloon storm", [t("Humantarget", -4, 28, hits=2, mover={"kind": "timed", "points": [[-4, 0, 28], [-3, 0, 28]], "time": 6}),
                            t("Humantarget", 4, 28, hits=2)],
      balloons={"points": [[-6, 1, 24], [-2, 1, 24], [2, 1, 24], [6, 1, 24]], "top": 4})
level(51, "small bottles", row("Bottle", 22, spread(7, 12)), scale=0.8)
level(52, "drone wall", [t("TargetBoard", 0, 30, hits=2)],
      drones=[[-6, 3, 24], [-3, 5, 26], [0, 3.5, 24], [3, 5, 26], [6, 3, 24], [0, 6, 28]])
level(53, "dummy gallery with the hostage", row("Humantarget", 22, [-5, 5], hits=2) + row("HumanBody", 30, [-3, 0, 3]),
      hostage={"position": [0, 0, 20], "character": 2, "animation": "walk", "speed": 0.5,
               "patrol": [[0, 0, 20], [-2, 0, 20], [2, 0, 20]]})
level(54, "plates far", row("Plate", 26, spread(6, 12)) + row("Humantarget", 32, [-3, 3], hits=2))
level(55, "everything at range", [t("Bottle", -6, 26), t("BottleRotateRound", -2, 26), t("pot", 2, 26), t("Pumpkin", 6, 26),
                                  t("Humantarget", 0, 32, hits=2)], drones=[[-4, 5, 28], [4, 5, 28]])
level(56, "fruit far", row("Papaya", 24, spread(3, 6)) + row("Pineapple", 28, spread(3, 8)) + row("Watermelon", 32, spread(2, 8)))
level(57, "small targets behind an alert zone", row("Bottle", 28, spread(5, 12), scale=0.8)
      + row("pot", 24, [-3, 3], scale=0.8), alerts=[{"position": [0, 1.5, 29.5], "size": [14, 3, 2]}])
level(58, "boards and balloons", row("TargetBoardwithlegs", 30, spread(3, 12), hits=3),
      balloons={"points": [[-4, 1, 26], [0, 1, 26], [4, 1, 26]], "top": 4})
level(59, "last squadron", [t("HumanBody", -4, 30), t("HumanBody", 4, 30)],
      drones=[[-6, 4, 26], [-2, 5, 28], [2, 5, 28], [6, 4, 26]])
level(60, "the final range", [t("Bottle", -6, 24, scale=0.8), t("Bottle", 6, 24, scale=0.8), t("pot", 0, 20),
                              t("Humantarget", -4, 32, hits=3), t("Humantarget", 4, 32, hits=3), t("Plate", -2, 26),
                              t("Plate", 2, 26)], drones=[[0, 6, 30]])

# --- the props: scenery laid out per level, seeded by its number, and the machines among it --
# The plain props of each scene, drawn for every level; the sides of the range only (|x| from
# 8 to 10), clear of every target, path and patrol, which keep within |x| 7.
SCENERY = {"THEME1": ["hay", "crate", "hay"], "THEME2": ["rock", "barrel", "rock"],
           "THEME3": ["crate", "barrel", "crate"]}
# What a level brings besides its targets: a turning sign, a lamp swinging on its chain, a box
# sliding between posts, cones coming up one by one, a windmill its first bottle sets going,
# a finish line for the walker of a timed mover.
FEATURES = {
    3: [{"kind": "sign", "position": [-8.5, 0, 24], "speed": 40}],
    6: [{"kind": "lamp", "position": [8.5, 0, 20], "turn": 180}],
    9: [{"kind": "slider", "position": [-9, 0, 20], "turn": 90, "span": 4, "speed": 3}],
    10: [{"kind": "cones", "position": [8.5, 0, 16], "count": 5, "interval": 1.5}],
    14: [{"kind": "windmill", "trigger": 0, "position": [-9, 0, 22]}],
    16: [{"kind": "lamp", "position": [-8.5, 0, 18], "span": 25, "speed": 1.6}],
    21: [{"kind": "windmill", "trigger": 0, "position": [9, 0, 24]}],
    24: [{"kind": "sign", "position": [8.5, 0, 26], "turn": 30, "speed": 60},
         {"kind": "slider", "position": [-9, 0, 18], "turn": 90, "span": 5, "speed": 2.5}],
    28: [{"kind": "cones", "position": [-8.5, 0, 14], "count": 6, "interval": 2}],
    29: [{"kind": "finish", "position": [5, 0, 21], "turn": 90, "width": 2}],
    31: [{"kind": "sign", "position": [-8.5, 0, 22]}, {"kind": "windmill", "trigger": 5, "position": [9, 0, 26]}],
    33: [{"kind": "lamp", "position": [8.5, 0, 22], "turn": 180, "span": 15, "speed": 2.4}],
    39: [{"kind": "slider", "position": [9, 0, 16], "turn": 90, "span": 4, "speed": 3.5},
         {"kind": "cones", "position": [-8.5, 0, 20], "count": 4, "interval": 2.5}],
    45: [{"kind": "lamp", "position": [-8.5, 0, 20], "span": 20, "speed": 2},
         {"kind": "sign", "position": [8.5, 0, 28], "turn": 180, "speed": 50}],
    50: [{"kind": "finish", "position": [-3, 0, 28], "turn": 90, "width": 2}],
    51: [{"kind": "windmill", "trigger": 6, "position": [-9, 0, 24]},
         {"kind": "slider", "position": [9, 0, 22], "turn": 90, "span": 4, "speed": 2}],
    57: [{"kind": "cones", "position": [8.5, 0, 18], "count": 5, "interval": 2}],
}
# Which component each prop and mover kind brings onto the stage, for the table in the README.
COMPONENTS = [
    ("RotateObject", ["sign", "lamp", "windmill"]),
    ("Restrictrotation", ["lamp"]),
    ("BoxMover", ["slider"]),
    ("Wavegenerator", ["cones"]),
    ("Playrandomsounds", ["cones"]),
    ("Disableit", ["cones"]),
    ("Behaviourcontroller", ["windmill"]),
    ("FinishTrigger", ["finish"]),
    ("Dummy", ["timed mover"]),
    ("Randommaterial", ["crate"]),
    ("Changecolor", ["barrel"]),
    ("MoveTarget", ["slide mover"]),
    ("Rotateobj", ["spin mover"]),
]


def scenery(n):
    """Four to six plain props down the sides of the range, different in every level."""
    rng = random.Random(n * 7919)
    out = []
    for i in range(rng.randint(4, 6)):
        side = -1 if i % 2 == 0 else 1
        x = round(side * rng.uniform(8.2, 10), 2)
        z = round(rng.uniform(8, 44), 1)
        out.append({"kind": rng.choice(SCENERY[scene(n)]), "position": [x, 0, z], "turn": rng.randint(0, 89)})
    return out


DRONE_SCORE = 10   # a drone takes two hits
DRONE_HITS = 2
BALLOON_SCORE = 5


def shots(targets, extras):
    """Values of every hit the level offers: (value, registers) each. A drop is a bonus: the
    budget lets a player who takes the targets beneath it one by one win as well."""
    out = []
    for s in targets:
        value, registers = KINDS[s["type"]]
        for _ in range(s.get("maxHits", 1)):
            out.append((value, registers))
    for _ in extras.get("drones", []):
        out += [(DRONE_SCORE, True)] * DRONE_HITS
    b = extras.get("balloons")
    if b:
        # a spawner sends its next balloon only when one gets away, so each gives one hit
        out += [(BALLOON_SCORE, False)] * len(b["points"])
    return out


def fewest(hits, target):
    """Shots the bot fires to reach `target`: registered targets by value while they alone can
    still reach it, otherwise the others first so the level is not left without targets."""
    reg = sorted([v for v, r in hits if r], reverse=True)
    other = sorted([v for v, r in hits if not r], reverse=True)
    score = n = 0
    while score < target and (reg or other):
        if score + sum(reg) >= target or not other:
            score += reg.pop(0)
        else:
            score += other.pop(0)
        n += 1
    return n if score >= target else None


def design(n):
    targets, new, extras = PLAN[n]
    scale = extras.pop("scale", None)
    if scale:
        for s in targets:
            s.setdefault("scale", scale)
    hits = shots(targets, extras)
    best = sum(v for v, _ in hits)
    # rising balloons are a bonus: a level must be won without them, so its target comes
    # from the rest (the bot cannot count on meeting a balloon before it gets away)
    balloons = len(extras["balloons"]["points"]) if extras.get("balloons") else 0
    if balloons:
        for _ in range(balloons):
            hits.remove((BALLOON_SCORE, False))
    # the share of the level's worth the target asks for, and the spare bullets, by stage
    share = 0.6 + 0.35 * (n - 1) / 59
    target = max(10, int(math.floor(sum(v for v, _ in hits) * share / 5) * 5))
    need = fewest(hits, target)
    assert need is not None, n
    # never none: the add-bullets offer comes 1 s after the last shot, before a far
    # bullet lands, so a plan that needs every bullet would end on that page
    slack = 4 if n <= 10 else (3 if n <= 20 else (2 if n <= 40 else 1))
    bullets = need + slack
    if n == 1:  # the tutorial keeps its gentle numbers
        target, bullets = 30, 8
    data = {"level": n, "targetScore": target, "bullets": bullets}
    if n == 1:
        data["tutorial"] = True
    movers = []
    for i, sp in enumerate(targets):
        m = sp.pop("mover", None)
        if m:
            movers.append(dict(kind=m["kind"], target=i, **{k: v for k, v in m.items() if k != "kind"}))
    data["spawners"] = targets
    if extras.get("hostage"):
        data["hostage"] = extras["hostage"]
    if movers:
        data["movers"] = movers
    if extras.get("drones"):
        data["drones"] = [{"position": p} for p in extras["drones"]]
    if extras.get("balloons"):
        b = extras["balloons"]
        data["balloons"] = {"top": b["top"], "spawners": b["points"]}
    for extra in ("drops", "alerts"):
        if extras.get(extra):
            data[extra] = extras[extra]
    features = FEATURES.get(n, [])
    data["props"] = scenery(n) + features
    kinds = sorted({s["type"] for s in targets} | ({"drone"} if extras.get("drones") else set())
                   | ({"rising balloons"} if extras.get("balloons") else set())
                   | ({"hostage"} if extras.get("hostage") else set())
                   | ({"drop"} if extras.get("drops") else set())
                   | ({"alert zone"} if extras.get("alerts") else set())
                   | {m["kind"] + " mover" for m in movers})
    brings = sorted({f["kind"] for f in features} | {m["kind"] + " mover" for m in movers}
                    | {p["kind"] for p in data["props"]})
    return data, {"level": n, "scene": scene(n), "kinds": ", ".join(kinds), "bullets": bullets, "need": need,
                  "target": target, "best": best, "new": new, "brings": brings}


def dump(data):
    # one spawner a line, as the hand-written files had them
    lines = ["{"]
    keys = [k for k in data]
    for i, k in enumerate(keys):
        comma = "," if i + 1 < len(keys) else ""
        v = data[k]
        if isinstance(v, list) and v and isinstance(v[0], dict):
            lines.append(f'  "{k}": [')
            for j, s in enumerate(v):
                lines.append("    " + json.dumps(s) + ("," if j + 1 < len(v) else ""))
            lines.append("  ]" + comma)
        else:
            lines.append(f'  "{k}": {json.dumps(v)}{comma}')
    lines.append("}")
    return "\n".join(lines) + "\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets")
    rows = []
    for n in range(1, 61):
        data, r = design(n)
        with open(os.path.join(assets, "levels", f"level{n:03d}.json"), "w") as f:
            f.write(dump(data))
        rows.append(r)
    table = ["| level | scene | kinds | bullets | fewest shots | target score | worth | what is new |",
             "|---|---|---|---|---|---|---|---|"]
    for r in rows:
        table.append(f"| {r['level']} | {r['scene']} | {r['kinds']} | {r['bullets']} | {r['need']} | {r['target']} | "
                     f"{r['best']} | {r['new']} |")
    uses = ["| component | brought by | levels |", "|---|---|---|"]
    for component, kinds in COMPONENTS:
        levels = [str(r["level"]) for r in rows if any(k in r["brings"] for k in kinds)]
        uses.append(f"| `{component}` | {', '.join(kinds)} | {', '.join(levels)} |")
    readme = os.path.join(assets, "levels", "README.md")
    text = open(readme).read()
    text = put(text, "campaign table", table)
    text = put(text, "components table", uses)
    open(readme, "w").write(text)


def put(text, name, lines):
    """Writes `lines` between the README's markers of that name (at its end when it has none)."""
    begin, end = f"<!-- {name} -->", f"<!-- end of {name} -->"
    if begin in text:
        return text[:text.index(begin)] + begin + "\n" + "\n".join(lines) + "\n" + text[text.index(end):]
    return text + "\n" + begin + "\n" + "\n".join(lines) + "\n" + end + "\n"


main()

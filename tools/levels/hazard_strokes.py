#!/usr/bin/env python3
"""Finds a protective stroke for each hazard and bomb level by playing headless rounds, and
stores it as the level's solution (content/solutions/<Level>.json). A stroke is kept only when
it wins on every seed tried and the useless stroke loses.

The strokes tried are round arches over the pet (world units), from the most natural one
outwards. Run after building: python3 tools/levels/hazard_strokes.py [build/rel/game/hivelark]
[Level ...]
"""
import itertools
import json
import math
import os
import subprocess
import sys
import tempfile
from multiprocessing import Pool

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generate_levels as base  # noqa: E402

ROOT = base.ROOT
CONTENT = os.path.join(ROOT, "content")
UNITS = 2.4
SEEDS = [1, 2, 3]
USELESS = "4,8 4.5,8.5"
MODES = {"bomb": "Bomb", "combo": "Combo", "couple": "Couple"}
JOBS = 4


def arch(cx, foot, half_width, height, points=11):
    pts = []
    for i in range(points):
        a = math.pi * (1 - i / (points - 1))
        pts.append("%.2f,%.2f" % (cx + half_width * math.cos(a), foot + height * math.sin(a)))
    return " ".join(pts)


def tray(cx, foot, half_width, height, rim=0.5):
    """A flat roof on two legs with raised rims: bombs that land on it stay there."""
    w, top = half_width, foot + height
    pts = [(cx - w, foot), (cx - w, top + rim), (cx - w + 0.25, top), (cx, top),
           (cx + w - 0.25, top), (cx + w, top + rim), (cx + w, foot)]
    return " ".join("%.2f,%.2f" % p for p in pts)


def play(binary, mode, number, stroke, seed, seconds=12):
    with tempfile.TemporaryDirectory() as data:
        out = subprocess.run([binary, "--headless", "--mode", mode, "--level", str(number),
                              "--stroke", stroke, "--seconds", str(seconds), "--seed", str(seed),
                              "--report", "--data-dir", data],
                             capture_output=True, text=True, timeout=120)
    for line in reversed(out.stdout.splitlines()):
        if line.startswith("{"):
            return json.loads(line)
    return {"outcome": "error", "stderr": out.stderr[-400:]}


def level_facts(folder, name):
    with open(os.path.join(CONTENT, "levels", folder, name + ".json")) as f:
        level = json.load(f)
    pets = [c["position"] for c in level["children"]
            if c.get("tag") in ("Frog SpawnPoint", "FemaleFrog SpawnPoint")]
    return pets


def candidates(pets):
    xs = [p[0] / UNITS for p in pets]
    cx0 = (min(xs) + max(xs)) / 2
    spread = (max(xs) - min(xs)) / 2
    foot = (min(p[1] for p in pets) - 1.3) / UNITS + 0.23
    out = []
    for dw, dh, dx in itertools.product([0, 0.3, -0.2, 0.6, 0.9, 1.2], [0, 0.4, 0.8, -0.3, 1.2],
                                        [0, -0.3, 0.3, -0.6, 0.6]):
        out.append(arch(cx0 + dx, foot, 2.1 + spread + dw, 2.5 + dh))
    # Wide flat roofs that hold the bombs, reaching further to the side of the bombs.
    for dx, w, h in itertools.product([0.8, 1.2, 0.4, 1.6, 0], [3.4, 3.0, 3.8, 2.6], [2.6, 2.9, 2.3]):
        for side in (1, -1):
            out.append(tray(cx0 + side * dx, foot, w + spread, h))
    return out


def solve(job):
    binary, mode, number, name, pets = job
    useless = play(binary, mode, number, USELESS, 1)
    if useless.get("outcome") != "lost":
        return name, None, "the useless stroke does not lose: %s" % useless.get("outcome")
    for stroke in candidates(pets):
        if all(play(binary, mode, number, stroke, seed).get("outcome") == "won" for seed in SEEDS):
            return name, stroke, "ok"
    return name, None, "no arch wins"


def jobs(binary, only):
    out = []
    for folder, theme_file in (("bomb", "bomb.json"), ("combo", "combo.json"), ("couple", "couple.json")):
        with open(os.path.join(CONTENT, "themes", theme_file)) as f:
            levels = json.load(f)["arrayOfAssetLevels"]
        for number, address in enumerate(levels, start=1):
            name = os.path.splitext(os.path.basename(address))[0]
            if only and name not in only:
                continue
            if not only and folder != "bomb" and name in ("S_Level%d" % i for i in range(1, 13)):
                continue
            if not only and name in ("IL_Level1", "IL_Level2"):
                continue
            out.append((binary, MODES[folder], number, name, level_facts(address.split("/")[1], name)))
    return out


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/rel/game/hivelark")
    only = sys.argv[2:]
    todo = jobs(binary, only)
    os.makedirs(os.path.join(CONTENT, "solutions"), exist_ok=True)
    with Pool(JOBS) as pool:
        for name, stroke, note in pool.imap_unordered(solve, todo):
            print(name, note, stroke or "", flush=True)
            if not stroke:
                continue
            mode = next(j[1] for j in todo if j[3] == name)
            with open(os.path.join(CONTENT, "solutions", name + ".json"), "w") as f:
                json.dump({"level": name, "mode": mode, "stroke": stroke, "seeds": SEEDS,
                           "winRate": 1.0}, f, indent=1)
                f.write("\n")


if __name__ == "__main__":
    main()

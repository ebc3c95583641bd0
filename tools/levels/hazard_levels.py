#!/usr/bin/env python3
"""Writes the Bomb mode's levels (A_Level1..15, Autumn) and the hazard levels added to Combo
(S_Level13..18) and Couple (IL_Level3, IL_Level4), and lists them in their mode and testing-theme
lists. Deterministic; reuses the level builder of generate_levels.py.

Level units as in generate_levels.py (2.4 per world unit; the visible area is about
x -12..12, y -20..22.5). Hazard prefabs are authored in world units under a scale of 2.4, so
they are placed here in level units like everything else.
Run: python3 tools/levels/hazard_levels.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generate_levels as base  # noqa: E402
from generate_levels import GROUND_TOP, PET_Y, Level  # noqa: E402

THEMES = os.path.join(base.ROOT, "content", "themes")
PET_RADIUS = 1.2     # level units (0.5 world units)
BOMB_RADIUS = 0.82   # level units
SPIKE_WIDTH = 2.4    # one spikes prefab, level units


class HazardLevel(Level):
    def prefab(self, address, name, x, y, rotation=0, extra=None):
        child = {"prefab": "prefabs/hazards/%s.json" % address, "name": name, "position": [x, y]}
        if rotation:
            child["rotation"] = rotation
        child.update(extra or {})
        self.children.append(child)
        return child

    def bomb(self, x, y, name="Bomb"):
        return self.prefab("bomb", name, x, y)

    def blade(self, x, y, name="Blade"):
        return self.prefab("blade", name, x, y)

    def laser(self, x, y, rotation=0, name="Laser"):
        return self.prefab("laser", name, x, y, rotation)

    def spike_ball(self, x, y, name="Spike Ball"):
        return self.prefab("spike_ball", name, x, y)

    def spikes(self, x0, count, y=GROUND_TOP + 0.6):
        """A row of count spikes from x0 (level units) standing on y - 0.6."""
        for i in range(count):
            self.prefab("spikes", "Spikes %d" % (i + 1), x0 + SPIKE_WIDTH * (i + 0.5), y)

    def lava_pool(self, x, y, w, h, name="Lava Pool"):
        tiles = [{"x": 0, "y": 0, "w": w, "h": h, "sprite": "art/hazards/lava.svg"}]
        self.prefab("lava_pool", name, x, y, extra={"components": [
            {"type": "Tilemap", "tiles": tiles},
            {"type": "BoxCollider2D", "size": [w, h], "offset": [w / 2, h / 2], "isTrigger": True}]})

    def cracked_tree(self, x, y=GROUND_TOP + 3.12):
        """A tree standing on y - 3.12 (its trunk's foot), level units."""
        self.prefab("cracked_tree", "Cracked Tree", x, y)


def bomb_levels():
    """The Bomb mode, easiest first: bombs fall when the line is finished and explode on a pet,
    lava or another hazard, which knocks out every pet."""
    out = []

    def level(n):
        l = HazardLevel("A_Level%d" % n, theme="autumn", folder="bomb")
        l.ground()
        out.append(l)
        return l

    # 1: one bomb right above the pet; the shield catches it.
    l = level(1); l.pet(0); l.hive(-7, 10); l.bomb(0, 6)
    # 2: the bomb a little to one side, the hive on the other.
    l = level(2); l.pet(2); l.hive(-7, 10); l.bomb(4, 5)
    # 3: two bombs, one above each shoulder of the pet (closer than a pet and a bomb radius, so
    # that without a line both fall on it).
    l = level(3); l.pet(0); l.hive(7, 10); l.bomb(-1.5, 4); l.bomb(1.5, 6)
    # 4: a bomb over a lava pool beside the pet: it must not fall in.
    l = level(4); l.pet(-3); l.hive(-7, 10); l.lava_pool(2, GROUND_TOP, 6, 1); l.bomb(4, 3)
    # 5: the pet on a pillar, a bomb above it.
    l = level(5); l.wall(-3, GROUND_TOP, 6, 5, "Pillar"); l.pet(0, GROUND_TOP + 5 + 1.3)
    l.hive(8, 10); l.bomb(0, 7)
    # 6: a chain of two touching-close bombs above the pet.
    l = level(6); l.pet(0); l.hive(-7, 10); l.bomb(-1.0, 5); l.bomb(1.0, 7.5)
    # 7: two hives and a bomb.
    l = level(7); l.pet(1); l.hive(-7, 10); l.hive(7, 10); l.bomb(1, 5)
    # 8: lava on both sides of the pet's island, a bomb above.
    l = level(8); l.lava_pool(-12, GROUND_TOP, 8, 1, "Left Lava"); l.lava_pool(4, GROUND_TOP, 8, 1, "Right Lava")
    l.wall(-4, GROUND_TOP, 8, 3, "Island"); l.pet(0, GROUND_TOP + 3 + 1.3); l.hive(-8, 10); l.bomb(1, 6)
    # 9: a bomb on a ledge that rolls towards the pet when play starts and drops off its end onto
    # the pet (further right, it flew over the pet and played no part).
    l = level(9); l.pet(3); l.hive(8, 10); l.ramp("Bomb Ramp", -6.5, -8, 8, -14); l.bomb(-9, -6.3)
    # 10: a queen bee joins; bombs above both sides.
    l = level(10); l.data(queen=True); l.pet(-1); l.hive(7, 10); l.bomb(-3, 5); l.bomb(2, 5)
    # 11: two bombs beside a lava pool; a low rim keeps a bomb that rolls that way out of it.
    l = level(11); l.pet(-2); l.hive(-8, 10); l.wall(2, GROUND_TOP, 1, 2, "Rim")
    l.lava_pool(3, GROUND_TOP, 9, 1); l.bomb(-4.5, 4); l.bomb(1.5, 7)
    # 12: the pet in a pit, a chain of bombs above it.
    l = level(12); l.wall(-7, GROUND_TOP, 2, 6, "Left Wall"); l.wall(5, GROUND_TOP, 2, 6, "Right Wall")
    l.pet(0); l.hive(0, 10); l.bomb(-1.2, 3); l.bomb(1.2, 5)
    # 13: three hives and two bombs.
    l = level(13); l.pet(0); l.hive(-8, 9); l.hive(0, 10); l.hive(8, 9); l.bomb(-2, 5); l.bomb(2.5, 7)
    # 14: the pet on a pillar between lava pools, two bombs above.
    l = level(14); l.lava_pool(-12, GROUND_TOP, 9, 1, "Left Lava"); l.lava_pool(3, GROUND_TOP, 9, 1, "Right Lava")
    l.wall(-3, GROUND_TOP, 6, 4, "Pillar"); l.pet(0, GROUND_TOP + 4 + 1.3); l.hive(8, 10); l.hive(-8, 9)
    l.bomb(-2, 5); l.bomb(2, 7)
    # 15: a queen, two hives, two bombs over the pet's shoulders and lava beyond a low rim.
    l = level(15); l.data(queen=True); l.pet(-3); l.wall(2, GROUND_TOP, 1, 2, "Rim")
    l.lava_pool(3, GROUND_TOP, 9, 1); l.hive(-8, 9); l.hive(7, 10); l.bomb(-4.5, 4); l.bomb(-1.5, 7)
    return out


def combo_levels():
    """Combo levels with hazards (Spring)."""
    out = []

    def level(n):
        l = HazardLevel("S_Level%d" % n, theme="spring", folder="combo")
        l.ground()
        out.append(l)
        return l

    # 13: spinning blades on both sides of the pet.
    l = level(13); l.pet(0); l.hive(-7, 10); l.blade(-7, -10); l.blade(7, -10)
    # 14: the pet on a pillar with spikes all around its foot.
    l = level(14); l.wall(-2, GROUND_TOP, 4, 4, "Pillar"); l.pet(0, GROUND_TOP + 4 + 1.3); l.hive(7, 10)
    l.spikes(-12, 4); l.spikes(2.4, 4)
    # 15: a laser beam above the pet's ledge.
    l = level(15); l.pet(2); l.hive(-7, 10); l.laser(-11, -6)
    # 16: a spike ball on a shelf rolls down towards the pet when play starts.
    l = level(16); l.pet(3); l.hive(8, 10); l.ramp("Shelf", -5, -7, 8, -14); l.spike_ball(-7.5, -5)
    # 17: lava pools and a blade.
    l = level(17); l.lava_pool(-12, GROUND_TOP, 7, 1, "Left Lava"); l.lava_pool(5, GROUND_TOP, 7, 1, "Right Lava")
    l.pet(0); l.hive(-8, 10); l.blade(0, 2)
    # 18: a cracked tree beside the pet; its loose half falls when play starts.
    l = level(18); l.pet(4); l.hive(-8, 10); l.cracked_tree(-1)
    return out


def couple_levels():
    """Couple levels with hazards: the two pets roll down the valley and must meet."""
    out = []
    for number, hives, hazards in ((3, [(-6, 10)], "spikes"), (4, [(-6, 10), (6, 9)], "blades")):
        l = HazardLevel("IL_Level%d" % number, theme="couple", folder="couple"); l.ground()
        l.data(in_love=True)
        l.ramp("Left Ramp", -5.5, -15.9, 11, -11); l.ramp("Right Ramp", 5.5, -15.9, 11, 11)
        l.pet(-5, -13.6); l.pet(5, -13.6, female=True)
        for x, y in hives:
            l.hive(x, y)
        if hazards == "spikes":
            l.spikes(-12, 1, -13.7); l.spikes(9.6, 1, -13.7)
        else:
            l.blade(-10, -6); l.blade(10, -6)
        out.append(l)
    return out


def list_levels(theme_file, levels):
    """Appends the levels to a theme list (keeping what is there; each level listed once)."""
    path = os.path.join(THEMES, theme_file)
    with open(path) as f:
        theme = json.load(f)
    for l in levels:
        address = "levels/%s/%s.json" % (l.folder, l.name)
        if l.name not in theme["listOfLevels"]:
            theme["listOfLevels"].append(l.name)
        if address not in theme["arrayOfAssetLevels"]:
            theme["arrayOfAssetLevels"].append(address)
    with open(path, "w") as f:
        json.dump(theme, f, indent=1)
        f.write("\n")


def build():
    bombs, combo, couple = bomb_levels(), combo_levels(), couple_levels()
    for l in bombs + combo + couple:
        l.write()
    # The Bomb mode plays its own levels only.
    with open(os.path.join(THEMES, "bomb.json"), "w") as f:
        json.dump({"listOfLevels": [], "arrayOfAssetLevels": []}, f)
    list_levels("bomb.json", bombs)
    list_levels("autumn.json", bombs)
    list_levels("combo.json", combo)
    list_levels("spring.json", combo)
    list_levels("couple.json", couple)
    list_levels("couple_testing.json", couple)
    return bombs + combo + couple


if __name__ == "__main__":
    for level in build():
        print("wrote", level.name)

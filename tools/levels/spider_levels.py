#!/usr/bin/env python3
"""Writes the Spider mode's levels C_Level1..C_Level12 under content/levels/spider/ and lists them
in the Spider mode list and the Castle testing list (deterministic).

The pet shelters under a stone canopy on two pillars, open to the bees at the sides; a spider
hangs above it and creeps down through the stone to the pet's height when the line is finished.
A shield drawn under the canopy keeps the bees off and takes the spider's grab instead of the
pet: the spider cannot haul it up through the stone and stops. Without a line the spider bites
the pet twice; a line drawn on top of the canopy is simply hauled away.
Run: python3 tools/levels/spider_levels.py
"""
from creature_pieces import CreatureLevel, write_mode
from generate_levels import GROUND_TOP


def level(number):
    l = CreatureLevel("C_Level%d" % number, theme="castle", folder="spider")
    l.ground()
    return l


def canopy(l, x, half_width, roof, base=GROUND_TOP, name="Canopy"):
    """Pillars at x - half_width and x + half_width (one unit thick) standing on `base`, and a
    roof one unit thick whose bottom is at `roof`."""
    l.wall(x - half_width - 1, base, 1, roof - base, name + " Left Pillar")
    l.wall(x + half_width, base, 1, roof - base, name + " Right Pillar")
    l.ledge(x - half_width - 1, roof, 2 * half_width + 2, name + " Roof")


def build():
    levels = []
    specs = [
        # number, pet x, pet base (top of what it stands on), canopy half width, roof bottom,
        # hives, spiders (x, y), level data
        (1, 0, GROUND_TOP, 4, -9, [(-7, 16)], [(0, 8)], {}),
        (2, -4, GROUND_TOP, 4, -9, [(6, 17)], [(-4, 6)], {}),
        (3, 3, GROUND_TOP, 4, -9, [(-7, 16), (7, 15)], [(3, 7)], {}),
        (4, 0, GROUND_TOP, 5, -8, [(7, 17)], [(0, 4)], {}),
        (5, 1, GROUND_TOP, 4, -10, [(-7, 16)], [(1, 9)], {}),
        (6, 0, GROUND_TOP + 3, 4, -6, [(-6, 17)], [(0, 8)], {}),
        (7, -1, GROUND_TOP, 5, -9, [(7, 16)], [(-1, 8), (1, 4)], {}),
        (8, -2, GROUND_TOP, 4, -9, [(7, 17)], [(-2, 6)], {"queen": True}),
        (9, 2, GROUND_TOP, 4, -9, [(-7, 17)], [(2, 7)], {"wasp": True}),
        (10, 0, GROUND_TOP, 4, -9, [(-8, 15), (0, 19), (8, 15)], [(0, 5)], {}),
        (11, 1, GROUND_TOP, 5, -9, [(-7, 16), (7, 16)], [(0, 7), (2, 3)], {"queen": True}),
        (12, 0, GROUND_TOP + 3, 5, -6, [(-8, 15), (8, 15)], [(-1, 6), (1, 9)], {"wasp": True}),
    ]
    for number, pet_x, base, half_width, roof, hives, spiders, data in specs:
        l = level(number)
        if data:
            l.data(**data)
        if base != GROUND_TOP:
            l.wall(pet_x - half_width - 1, GROUND_TOP, 2 * half_width + 2, base - GROUND_TOP, "Plinth")
        canopy(l, pet_x, half_width, roof, base)
        l.pet(pet_x, base + 1.3)
        for hx, hy in hives:
            l.hive(hx, hy)
        for i, (sx, sy) in enumerate(spiders):
            # Close above the roof: the spider reaches the pet before the swarm does.
            l.spider(sx, min(sy, roof + 5), "Spider" if i == 0 else "Spider %d" % (i + 1))
        levels.append(l)

    return levels


if __name__ == "__main__":
    write_mode(build(), "spider.json", "castle.json")

#!/usr/bin/env python3
"""Writes the Wasp mode's levels S_Level31..S_Level42 under content/levels/wasp/ and lists them
in the Wasp mode list and the Spring testing list (deterministic).

Wasp-type bees (one per hive when the level data includes wasps) and stand-alone wasps shoot
poison at the pet; the levels grow from one shooter to five, with ledges, pits and walls.
Run: python3 tools/levels/wasp_levels.py
"""
from creature_pieces import CreatureLevel, write_mode
from generate_levels import GROUND_TOP, PET_Y


def level(number):
    l = CreatureLevel("S_Level%d" % number, theme="spring", folder="wasp")
    l.ground()
    return l


def build():
    levels = []
    # 31: one hive with its wasp-type bee, the pet in the open.
    l = level(31); l.data(wasp=True); l.pet(-3); l.hive(6, 16); levels.append(l)
    # 32: a stand-alone wasp instead, waving across from the left.
    l = level(32); l.pet(2); l.hive(-6, 17); l.wasp(-8, 4); levels.append(l)
    # 33: the wasp-type bee and a wasp from the other side.
    l = level(33); l.data(wasp=True); l.pet(0); l.hive(-6, 16); l.wasp(8, 3); levels.append(l)
    # 34: two hives, two wasp-type bees.
    l = level(34); l.data(wasp=True); l.pet(1); l.hive(-7, 16); l.hive(7, 15); levels.append(l)
    # 35: the pet on a pillar, a wasp waving low.
    l = level(35); l.wall(-3, GROUND_TOP, 6, 5, "Pillar"); l.pet(0, GROUND_TOP + 5 + 1.3)
    l.hive(7, 17); l.wasp(-8, 0); levels.append(l)
    # 36: two stand-alone wasps, one each side.
    l = level(36); l.pet(-1); l.hive(0, 18); l.wasp(-9, 5); l.wasp(9, 2, "Wasp 2"); levels.append(l)
    # 37: the pet in a pit, a wasp-type bee above.
    l = level(37); l.data(wasp=True)
    l.wall(-7, GROUND_TOP, 2, 7, "Left Wall"); l.wall(5, GROUND_TOP, 2, 7, "Right Wall")
    l.pet(0); l.hive(0, 17); levels.append(l)
    # 38: two hives with wasp-type bees and a wasp.
    l = level(38); l.data(wasp=True); l.pet(-2); l.hive(-7, 15); l.hive(6, 17); l.wasp(9, 4)
    levels.append(l)
    # 39: the pet on a ledge by a tower, two wasps.
    l = level(39); l.wall(-12, GROUND_TOP, 3, 12, "Tower"); l.ledge(-9, GROUND_TOP + 5, 8)
    l.pet(-5, GROUND_TOP + 6 + 1.3); l.hive(7, 17); l.wasp(9, 6); l.wasp(-3, 10, "Wasp 2")
    levels.append(l)
    # 40: three hives, three wasp-type bees.
    l = level(40); l.data(wasp=True); l.pet(0); l.hive(-8, 14); l.hive(0, 18); l.hive(8, 14)
    levels.append(l)
    # 41: two hives with wasp-type bees and two wasps.
    l = level(41); l.data(wasp=True); l.pet(3); l.hive(-7, 16); l.hive(7, 16)
    l.wasp(-9, 3); l.wasp(9, 7, "Wasp 2"); levels.append(l)
    # 42: three hives with wasp-type bees, two wasps, the pet on a low step.
    l = level(42); l.data(wasp=True); l.wall(-4, GROUND_TOP, 8, 2, "Step"); l.pet(0, GROUND_TOP + 2 + 1.3)
    l.hive(-8, 15); l.hive(0, 18); l.hive(8, 15); l.wasp(-9, 6); l.wasp(9, 1, "Wasp 2")
    levels.append(l)

    return levels


if __name__ == "__main__":
    write_mode(build(), "wasp.json", "spring.json")

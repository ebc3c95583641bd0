#!/usr/bin/env python3
"""Writes the QueenBee mode's levels S_Level51..S_Level62 under content/levels/queen_bee/ and lists
them in the QueenBee mode list and the Spring testing list (deterministic).

Every hive sends out a queen bee with its swarm; the levels grow from one hive to three, with
pillars, pits, ledges and a no-drawing zone.
Run: python3 tools/levels/queen_bee_levels.py
"""
from creature_pieces import CreatureLevel, write_mode
from generate_levels import GROUND_TOP


def level(number):
    l = CreatureLevel("S_Level%d" % number, theme="spring", folder="queen_bee")
    l.ground()
    l.data(queen=True)
    return l


def build():
    levels = []
    # 51: one hive, one queen, the pet in the open.
    l = level(51); l.pet(0); l.hive(-6, 17); levels.append(l)
    # 52: the hive on the right, the pet off centre.
    l = level(52); l.pet(-3); l.hive(6, 16); levels.append(l)
    # 53: the hive straight above the pet.
    l = level(53); l.pet(1); l.hive(0, 18); levels.append(l)
    # 54: two hives, two queens.
    l = level(54); l.pet(0); l.hive(-7, 16); l.hive(7, 16); levels.append(l)
    # 55: the pet on a pillar.
    l = level(55); l.wall(-3, GROUND_TOP, 6, 5, "Pillar"); l.pet(0, GROUND_TOP + 5 + 1.3)
    l.hive(7, 17); levels.append(l)
    # 56: a no-drawing zone over the pet.
    l = level(56); l.pet(2); l.hive(-6, 17); l.restricted(-1, GROUND_TOP, 6, 6); levels.append(l)
    # 57: two hives, the pet in a pit.
    l = level(57); l.wall(-7, GROUND_TOP, 2, 7, "Left Wall"); l.wall(5, GROUND_TOP, 2, 7, "Right Wall")
    l.pet(0); l.hive(-6, 17); l.hive(6, 15); levels.append(l)
    # 58: two hives on one side.
    l = level(58); l.pet(3); l.hive(-7, 17); l.hive(-2, 12); levels.append(l)
    # 59: three hives, three queens.
    l = level(59); l.pet(0); l.hive(-8, 15); l.hive(0, 19); l.hive(8, 15); levels.append(l)
    # 60: the pet on a ledge beside a tower, two hives.
    l = level(60); l.wall(-12, GROUND_TOP, 3, 12, "Tower"); l.ledge(-9, GROUND_TOP + 5, 8)
    l.pet(-5, GROUND_TOP + 6 + 1.3); l.hive(8, 17); l.hive(-2, 19); levels.append(l)
    # 61: three hives and a pillar.
    l = level(61); l.wall(-3, GROUND_TOP, 6, 4, "Pillar"); l.pet(0, GROUND_TOP + 4 + 1.3)
    l.hive(-8, 14); l.hive(2, 19); l.hive(8, 13); levels.append(l)
    # 62: three hives, the pet off centre by a wall, a zone above it.
    l = level(62); l.wall(6, GROUND_TOP, 2, 9, "Wall"); l.pet(2); l.restricted(-1, GROUND_TOP + 7, 6, 3)
    l.hive(-8, 16); l.hive(-1, 19); l.hive(7, 13); levels.append(l)

    return levels


if __name__ == "__main__":
    write_mode(build(), "queen_bee.json", "spring.json")

#!/usr/bin/env python3
"""Writes the Combo levels under content/levels/combo/ (deterministic).

Levels are authored in level units: a level is placed under the game scene's grid, which is
scaled by 1/2.4, so 2.4 level units make one world unit. A level 24 units wide fills a portrait
screen: the visible area is about x -12..12 and y -20..22.5 in level units.

Every level has a tile map (its extent), a pet marker, one or more hive markers and obstacles.
Run: python3 tools/levels/generate_levels.py
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LEVELS = os.path.join(ROOT, "content", "levels")

OBSTACLE_LAYER = 9      # ground, walls and ledges: refuse drawing, bees bounce off
RESTRICTED_LAYER = 10   # no-draw zones, removed when play starts
WATER_LAYER = 4
GROUND_TOP = -17        # top of the ground row, level units
PET_Y = GROUND_TOP + 1.3
HIVE_TOP = 10          # highest hive marker, level units (below the in-game buttons)
HIVE_SIDE = 6          # furthest hive marker from the middle, level units


def tiles_block(x, y, w, h, sprite):
    return {"x": x, "y": y, "w": w, "h": h, "sprite": sprite}


class Level:
    def __init__(self, name, theme="spring", folder="combo"):
        self.name = name
        self.folder = folder
        self.theme = theme
        self.tiles = []
        self.children = []

    def art(self, what):
        return "art/scenery/%s_%s.svg" % (self.theme, what)

    def ground(self, x0=-12, x1=12, top=GROUND_TOP, bottom=-21):
        """Solid ground from x0 to x1 (cells), top row grass, fill below."""
        w = x1 - x0
        self.tiles.append(tiles_block(x0, top - 1, w, 1, self.art("ground")))
        self.tiles.append(tiles_block(x0, bottom, w, top - 1 - bottom, self.art("ground_fill")))
        self.box("Ground", x0, bottom, w, top - bottom, tag="Obstacle")

    def wall(self, x, y, w, h, name="Wall"):
        self.tiles.append(tiles_block(x, y, w, h, self.art("wall")))
        self.box(name, x, y, w, h, tag="Obstacle")

    def ledge(self, x, y, w, name="Ledge"):
        self.tiles.append(tiles_block(x, y, w, 1, self.art("ground")))
        self.box(name, x, y, w, 1, tag="Obstacle")

    def box(self, name, x, y, w, h, tag="Obstacle", layer=OBSTACLE_LAYER, trigger=False, extra=None):
        comps = [{"type": "BoxCollider2D", "size": [w, h], "isTrigger": trigger}]
        comps += extra or []
        self.children.append({"name": name, "tag": tag, "layer": layer,
                              "position": [x + w / 2, y + h / 2], "components": comps})

    def pet(self, x, y=PET_Y, female=False):
        tag = "FemaleFrog SpawnPoint" if female else "Frog SpawnPoint"
        self.children.append({"name": "Pet Marker", "tag": tag, "position": [x, y]})

    def hive(self, x, y):
        # Hives hang below the in-game buttons along the top edge.
        y = min(y, HIVE_TOP)
        x = max(-HIVE_SIDE, min(HIVE_SIDE, x))
        self.children.append({"name": "Hive Marker", "tag": "Beehive SpawnPoint", "position": [x, y]})

    def data(self, queen=False, wasp=False, in_love=False):
        self.children.append({"name": "Level Data", "tag": "LevelData", "components": [
            {"type": "LevelData", "_queenBeeIncluded": queen, "_waspIncluded": wasp,
             "_inLoveIncluded": in_love}]})

    def restricted(self, x, y, w, h):
        self.children.append({
            "name": "Restricted Area", "tag": "Restricted Area", "layer": RESTRICTED_LAYER,
            "position": [x + w / 2, y + h / 2],
            "components": [
                {"type": "BoxCollider2D", "size": [w, h], "isTrigger": True},
            ],
            # The zone's look is one square unit, stretched over the area (the collider is not).
            "children": [{"name": "Restricted Area Look", "scale": [w, h, 1],
                          "components": [{"type": "SpriteRenderer", "sprite": "art/ui/restricted_area.svg",
                                          "sortingOrder": 2}]}]})

    def water(self, x, y, w, h):
        self.tiles.append(tiles_block(x, y, w, h - 1, "art/scenery/water_body.svg"))
        self.tiles.append(tiles_block(x, y + h - 1, w, 1, "art/scenery/water_surface.svg"))
        self.children.append({
            "name": "Water", "tag": "Water", "layer": WATER_LAYER, "position": [x + w / 2, y + h / 2],
            "components": [
                {"type": "BoxCollider2D", "size": [w, h], "isTrigger": True},
                {"type": "BuoyancyEffector2D", "surfaceLevel": h / 2 - 0.35, "density": 2.0,
                 "linearDrag": 1.5, "angularDrag": 1.0}]})

    def lava(self, x, y, w, h):
        self.tiles.append(tiles_block(x, y, w, h, "art/hazards/lava.svg"))
        self.box("Lava", x, y, w, h, tag="Lava", layer=0, trigger=True)

    def background(self):
        # The theme's sky and hills, 10.8 x 19.2 world units, behind everything.
        self.children.insert(0, {"name": "Background", "position": [0, 1.2], "scale": [2.4, 2.4, 1],
                                 "components": [{"type": "SpriteRenderer", "sprite": self.art("background"),
                                                 "sortingOrder": -99}]})

    def ramp(self, name, cx, cy, length, angle):
        """A tilted plank (level units, degrees): pets roll down it."""
        plank = self.art("balance_plank")  # 3 x 0.3 level units as drawn in a level
        self.children.append({
            "name": name, "tag": "Obstacle", "layer": OBSTACLE_LAYER, "position": [cx, cy],
            "rotation": angle,
            "components": [{"type": "BoxCollider2D", "size": [length, 0.8]}],
            "children": [{"name": name + " Look", "scale": [length / 3.0, 0.8 / 0.3, 1],
                          "components": [{"type": "SpriteRenderer", "sprite": plank, "sortingOrder": 1}]}]})

    def write(self):
        self.background()
        level = {
            "_comment": "generated by tools/levels/generate_levels.py; level units (2.4 per world unit)",
            "name": self.name,
            "components": [{"type": "Tilemap", "tiles": self.tiles}],
            "children": self.children,
        }
        out = os.path.join(LEVELS, self.folder)
        os.makedirs(out, exist_ok=True)
        with open(os.path.join(out, self.name + ".json"), "w") as f:
            json.dump(level, f, indent=1)
            f.write("\n")


def build():
    levels = []

    # 1: one hive, pet in the middle of a flat field.
    l = Level("S_Level1"); l.ground(); l.pet(0); l.hive(-7, 17); levels.append(l)
    # 2: hive on the other side, pet off centre.
    l = Level("S_Level2"); l.ground(); l.pet(4); l.hive(7, 17); levels.append(l)
    # 3: two hives.
    l = Level("S_Level3"); l.ground(); l.pet(0); l.hive(-8, 16); l.hive(8, 16); levels.append(l)
    # 4: pet on a raised ledge.
    l = Level("S_Level4"); l.ground(); l.wall(-3, GROUND_TOP, 6, 6, "Pillar")
    l.pet(0, GROUND_TOP + 6 + 1.3); l.hive(-8, 17); levels.append(l)
    # 5: pet in a pit between two walls.
    l = Level("S_Level5"); l.ground(); l.wall(-7, GROUND_TOP, 2, 8, "Left Wall"); l.wall(5, GROUND_TOP, 2, 8, "Right Wall")
    l.pet(0); l.hive(0, 18); levels.append(l)
    # 6: a restricted area above the pet: the line must be drawn around it.
    l = Level("S_Level6"); l.ground(); l.pet(0); l.hive(-7, 17); l.restricted(-3, GROUND_TOP, 6, 6)
    levels.append(l)
    # 7: a queen bee joins the swarm.
    l = Level("S_Level7"); l.ground(); l.data(queen=True); l.pet(-2); l.hive(7, 17); levels.append(l)
    # 8: a wasp-type bee shoots poison.
    l = Level("S_Level8"); l.ground(); l.data(wasp=True); l.pet(2); l.hive(-7, 17); levels.append(l)
    # 9: water: the pet stands on a ledge over a pool and must stay above the surface.
    l = Level("S_Level9", theme="winter"); l.ground()
    l.water(-12, GROUND_TOP, 8, 4); l.water(4, GROUND_TOP, 8, 4)
    l.wall(-4, GROUND_TOP, 8, 4, "Island"); l.pet(0, GROUND_TOP + 4 + 1.3); l.hive(-8, 17); levels.append(l)
    # 10: lava on both sides of a central pillar.
    l = Level("S_Level10", theme="autumn"); l.ground()
    l.lava(-12, GROUND_TOP, 8, 2); l.lava(4, GROUND_TOP, 8, 2)
    l.wall(-4, GROUND_TOP, 8, 3, "Pillar"); l.pet(0, GROUND_TOP + 3 + 1.3); l.hive(8, 17); levels.append(l)
    # 11: three hives around the top.
    l = Level("S_Level11", theme="autumn"); l.ground(); l.pet(0)
    l.hive(-8, 15); l.hive(0, 19); l.hive(8, 15); levels.append(l)
    # 12: two hives, a queen, the pet on a ledge beside a wall.
    l = Level("S_Level12", theme="castle"); l.ground(); l.data(queen=True)
    l.wall(-12, GROUND_TOP, 3, 14, "Tower"); l.ledge(-9, GROUND_TOP + 5, 8)
    l.pet(-5, GROUND_TOP + 6 + 1.3); l.hive(8, 17); l.hive(-2, 19); levels.append(l)

    # Couple: the two pets roll down a valley towards each other; they must touch before the
    # countdown ends, under a shield that keeps the bees off both.
    for number, hives in ((1, [(-6, 10)]), (2, [(-6, 10), (6, 9)])):
        l = Level("IL_Level%d" % number, theme="couple", folder="couple"); l.ground()
        l.data(in_love=True)
        l.ramp("Left Ramp", -5.5, -15.9, 11, -11); l.ramp("Right Ramp", 5.5, -15.9, 11, 11)
        l.pet(-5, -13.6); l.pet(5, -13.6, female=True)
        for x, y in hives:
            l.hive(x, y)
        levels.append(l)

    for level in levels:
        level.write()
    return levels


if __name__ == "__main__":
    for level in build():
        print("wrote", level.name)

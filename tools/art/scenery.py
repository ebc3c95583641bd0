"""Scenery: the five themes (ground, wall, background, line terrain, balance plank),
water, the cracked tree and small level pieces.

Tiles are 100 x 100 px (one world unit) and repeat seamlessly: everything that
crosses an edge is drawn again on the opposite side.
"""

import math

from common import (OUTLINE, WHITE, Svg, circle, ellipse, fmt, group, heart, line, path, polygon,
                    mix, rect, shade, sparkle, star_points)
from hazards import wrapped

THEMES = {
    "spring": dict(top="#6fd14f", top_dark="#48a83a", soil="#b7763f", soil_dark="#8f5a2e",
                   wall="#d9b27c", mortar="#a07a4a", sky=("#7fd0ff", "#dff6ff"),
                   hills=("#a6e38a", "#7ccd62"), plank="#c98a4b", terrain="#8a5a2b",
                   terrain_light="#b57a3e"),
    "autumn": dict(top="#ff9f2e", top_dark="#e0701c", soil="#9a5f37", soil_dark="#74452a",
                   wall="#c77b52", mortar="#8c4f33", sky=("#ffb880", "#fff0d6"),
                   hills=("#f3a45c", "#d9803e"), plank="#b06a3a", terrain="#7a4a2a",
                   terrain_light="#a8683c"),
    "winter": dict(top="#ffffff", top_dark="#cfe3f5", soil="#7f93b8", soil_dark="#5f7398",
                   wall="#bfe0f5", mortar="#8ab2d1", sky=("#9fc8ef", "#eef7ff"),
                   hills=("#e6f2fc", "#cbe1f4"), plank="#9c8066", terrain="#6f8aa8",
                   terrain_light="#9fb6cf"),
    "castle": dict(top="#a7a3b8", top_dark="#7d788f", soil="#6c6780", soil_dark="#524d66",
                   wall="#9a96ad", mortar="#64607a", sky=("#6e6aa8", "#d9c8ee"),
                   hills=("#8d86b8", "#6f689e"), plank="#8a6a4a", terrain="#5a5570",
                   terrain_light="#8a85a2"),
    "couple": dict(top="#ff9cc8", top_dark="#f06aa6", soil="#a8674e", soil_dark="#87503c",
                   wall="#ffc4da", mortar="#e48fb3", sky=("#ffb3d3", "#fff0f6"),
                   hills=("#ffd0e4", "#ffb0d0"), plank="#d98a6a", terrain="#b45a7a",
                   terrain_light="#e083a6"),
}

SOIL_SPOTS = [(18, 44, 6, 3.5), (62, 56, 8, 4), (86, 36, 5, 3), (38, 80, 7, 4), (80, 88, 6, 3)]


def soil_spots(svg, t, both):
    for x, y, rx, ry in SOIL_SPOTS:
        svg.add(wrapped(lambda cx, cy: ellipse(cx, cy, rx, ry, t["soil_dark"], None), x, y, 100,
                        100, rx + 1, both))


def ground(name, t):
    svg = Svg(100, 100)
    svg.add(rect(-1, -1, 102, 102, t["soil"], None))
    soil_spots(svg, t, both=False)
    edge = "".join(f"Q{x + 12.5} 38 {x + 25} 28" for x in range(0, 100, 25))
    svg.add(path(f"M-1 1.5L101 1.5L101 28{''.join(f'Q{x - 12.5} 38 {x - 25} 28' for x in range(100, 0, -25))}Z",
                 t["top"], None))
    svg.add(path("M0 28" + edge, "none", t["top_dark"], 3))
    svg.add(path("M0 1.5L100 1.5", "none", OUTLINE, 3))
    svg.add(path("M0 8L100 8", "none", WHITE, 3, opacity=0.35))
    if name == "spring":
        for x, petals in ((20, "#ffffff"), (70, "#ff9ccb")):
            svg.add([circle(x + 3.5 * math.cos(a), 14 + 3.5 * math.sin(a), 2.6, petals, None)
                     for a in (i * math.pi * 2 / 5 for i in range(5))])
            svg.add(circle(x, 14, 2, "#ffd23f", None))
    elif name == "autumn":
        for x, rot in ((22, 30), (72, -20)):
            svg.add(ellipse(x, 16, 5, 2.5, "#e84a2a", OUTLINE, 1.5, rotate=rot))
    elif name == "winter":
        for x in (30, 80):
            svg.add(circle(x, 18, 2, "#bfe0f5", None))
    elif name == "castle":
        for x in (25, 50, 75, 100):
            svg.add(line(x, 2, x, 27, t["top_dark"], 2))
        svg.add(line(0, 2, 0, 27, t["top_dark"], 2))
    elif name == "couple":
        for x in (24, 74):
            svg.add(heart(x, 15, 8, "#ff4f9a", OUTLINE, 1.5))
    return svg


def ground_fill(t):
    svg = Svg(100, 100)
    svg.add(rect(-1, -1, 102, 102, t["soil"], None))
    soil_spots(svg, t, both=True)
    return svg


def wall(name, t):
    svg = Svg(100, 100)
    svg.add(rect(-1, -1, 102, 102, t["mortar"], None))
    for row in range(4):
        y = row * 25
        offset = 25 if row % 2 else 0
        for col in range(-1, 3):
            x = col * 50 + offset
            fill = t["wall"] if (row + col) % 2 else shade(t["wall"], 0.06)
            svg.add(rect(x + 2, y + 2, 46, 21, fill, None, rx=4))
            svg.add(rect(x + 5, y + 4, 30, 4, WHITE, None, rx=2, opacity=0.3))
    if name == "winter":
        for x, y in ((20, 12), (70, 62)):
            svg.add(sparkle(x, y, 7, WHITE, None))
    if name == "couple":
        svg.add(heart(50, 37, 8, "#ff7fb0", None))
    return svg


def background(name, t):
    svg = Svg(1080, 1920)
    sky = svg.linear(0, 0, 0, 1920, [(0, t["sky"][0]), (1, t["sky"][1])])
    svg.add(rect(0, 0, 1080, 1920, sky, None))
    if name == "castle":
        svg.add(circle(820, 320, 90, "#fff6d8", None))
        svg.add(circle(780, 290, 80, mix(t["sky"][0], t["sky"][1], 290 / 1920), None))
        for x, y in ((120, 220), (300, 420), (560, 180), (940, 560), (200, 700), (700, 640)):
            svg.add(sparkle(x, y, 24, "#fff6d8", None))
    elif name == "couple":
        svg.add(circle(840, 300, 110, "#fff3a8", None, opacity=0.9))
        for x, y, s in ((160, 260, 70), (420, 520, 50), (900, 700, 60), (260, 880, 44),
                        (700, 420, 36)):
            svg.add(heart(x, y, s, "#ffffff", None, opacity=0.55))
    elif name == "winter":
        svg.add(circle(820, 300, 100, "#ffffff", None, opacity=0.8))
        for i in range(24):
            x = (i * 379) % 1040 + 20
            y = (i * 613) % 1300 + 60
            svg.add(circle(x, y, 6 + (i % 3) * 3, WHITE, None, opacity=0.8))
    else:
        sun = "#fff3a0" if name == "spring" else "#ffe08a"
        svg.add(circle(840, 300, 110, sun, None))
        svg.add(circle(840, 300, 150, sun, None, opacity=0.3))
    for x, y, s in ((180, 420, 1.0), (700, 620, 0.8), (360, 980, 0.7), (880, 1080, 0.6)):
        if name == "castle":
            continue
        cloud = "#ffffff" if name != "autumn" else "#fff4e4"
        svg.add(group([ellipse(0, 0, 120, 44, cloud, None), ellipse(-60, 10, 70, 36, cloud, None),
                       ellipse(70, 8, 80, 38, cloud, None), ellipse(10, -30, 70, 44, cloud, None)],
                      f"translate({x} {y}) scale({s})", opacity=0.9))
    far, near = t["hills"]
    svg.add(path("M0 1320Q200 1180 420 1300Q640 1160 860 1290Q980 1240 1080 1280L1080 1920L0 1920Z",
                 far, None))
    if name == "castle":
        castle(svg, t)
    if name == "winter":
        for x, s in ((160, 1.1), (300, 0.8), (820, 1.0), (960, 0.75)):
            pine(svg, x, 1400, s)
    if name in ("spring", "autumn", "couple"):
        crown = {"spring": "#5dbf48", "autumn": "#f07a2a", "couple": "#ff86b8"}[name]
        for x, s in ((140, 1.0), (930, 0.85), (560, 0.7)):
            round_tree(svg, x, 1420, s, crown)
    svg.add(path("M0 1480Q270 1400 540 1470Q810 1540 1080 1450L1080 1920L0 1920Z", near, None))
    if name == "spring":
        for i in range(14):
            x, y = 60 + i * 73, 1560 + (i * 53) % 260
            svg.add(circle(x, y, 10, WHITE, None), circle(x, y, 4, "#ffd23f", None))
    if name == "autumn":
        for i in range(12):
            x, y = 60 + i * 88, 1560 + (i * 71) % 280
            svg.add(ellipse(x, y, 14, 7, "#e84a2a", None, rotate=(i * 37) % 180, opacity=0.8))
    return svg


def pine(svg, x, base, s):
    svg.add(group([rect(-10, -20, 20, 40, "#8a6a52", None),
                   polygon([(-80, -10), (0, -150), (80, -10)], "#4f8a7a", None),
                   polygon([(-60, -90), (0, -210), (60, -90)], "#5c9c8a", None),
                   polygon([(-30, -150), (0, -210), (30, -150)], WHITE, None)],
                  f"translate({x} {base}) scale({s})"))


def round_tree(svg, x, base, s, crown):
    svg.add(group([rect(-14, -120, 28, 140, "#9a6a3f", None),
                   circle(0, -170, 90, crown, None), circle(-60, -130, 60, crown, None),
                   circle(60, -130, 60, crown, None),
                   circle(-25, -200, 30, WHITE, None, opacity=0.2)],
                  f"translate({x} {base}) scale({s})", opacity=0.95))


def castle(svg, t):
    stone = shade(t["hills"][1], 0.15)
    parts = [rect(360, 1040, 360, 300, stone, None)]
    for x in (300, 720):
        parts.append(rect(x, 940, 80, 400, stone, None))
        parts.append(polygon([(x - 12, 940), (x + 40, 840), (x + 92, 940)], "#c25a8a", None))
    for x in range(360, 720, 45):
        parts.append(rect(x, 1010, 28, 32, stone, None))
    parts.append(path("M500 1340L500 1240Q540 1190 580 1240L580 1340Z", shade(stone, 0.3), None))
    for x, y in ((330, 1000), (750, 1000), (450, 1120), (630, 1120)):
        parts.append(rect(x, y, 20, 34, "#ffe08a", None, rx=10))
    svg.add(group(parts, opacity=0.9))


def line_terrain(t):
    svg = Svg(100, 24)
    svg.add(rect(-1, 2, 102, 20, t["terrain"], None))
    svg.add(rect(-1, 5, 102, 5, t["terrain_light"], None))
    for x in (20, 70):
        svg.add(line(x, 13, x + 14, 13, shade(t["terrain"], 0.25), 2))
    svg.add(line(-1, 2, 101, 2, OUTLINE, 3))
    svg.add(line(-1, 22, 101, 22, OUTLINE, 3))
    return svg


def line_terrain_cap(t):
    svg = Svg(24, 24)
    svg.add(circle(12, 12, 10, t["terrain"], OUTLINE, 3))
    svg.add(circle(12, 12, 5, t["terrain_light"], None))
    svg.add(circle(12, 12, 2, shade(t["terrain"], 0.25), None))
    return svg


def balance_plank(t):
    svg = Svg(300, 30)
    wood = svg.linear(0, 3, 0, 27, [(0, shade(t["plank"], -0.2)), (1, t["plank"])])
    svg.add(rect(3, 3, 294, 24, wood, OUTLINE, 3, rx=6))
    for x in (60, 150, 240):
        svg.add(line(x - 25, 12, x + 15, 12, shade(t["plank"], 0.2), 2))
        svg.add(line(x - 10, 19, x + 25, 19, shade(t["plank"], 0.2), 2))
    for x in (16, 284):
        svg.add(circle(x, 15, 4, "#c7cfdc", OUTLINE, 2))
    svg.add(circle(150, 15, 6, "#c7cfdc", OUTLINE, 2.5))
    return svg


def balance_pivot():
    svg = Svg(60, 60)
    svg.add(polygon([(30, 8), (54, 54), (6, 54)], "#8d96a8", OUTLINE, 3.5))
    svg.add(rect(2, 50, 56, 8, "#6b7488", OUTLINE, 3, rx=2))
    svg.add(circle(30, 14, 6, "#c7cfdc", OUTLINE, 2.5))
    return svg


WATER = "#4fb6ee"


def water_surface():
    svg = Svg(100, 30)
    d = "M0 12" + "".join(f"Q{x + 12.5} 2 {x + 25} 12Q{x + 37.5} 22 {x + 50} 12" for x in (0, 50))
    svg.add(path(d + "L100 31L0 31Z", WATER, None, opacity=0.8))
    svg.add(path(d, "none", "#2a8ccc", 3))
    svg.add(path(d.replace("M0 12", "M0 15", 1), "none", WHITE, 2.5, opacity=0.7))
    return svg


def water_body():
    svg = Svg(100, 100)
    svg.add(rect(-1, -1, 102, 102, WATER, None, opacity=0.8))
    for x, y, r in ((22, 30, 4), (70, 60, 3), (46, 84, 2.5), (90, 14, 2)):
        svg.add(wrapped(lambda cx, cy: circle(cx, cy, r, WHITE, None, opacity=0.35), x, y, 100,
                        100, r + 1))
    for x, y in ((10, 50), (60, 20)):
        svg.add(wrapped(lambda cx, cy: path(f"M{fmt(cx)} {fmt(cy)}q10 -4 20 0", "none", WHITE, 2,
                                            opacity=0.3), x, y, 100, 100, 22))
    return svg


def bubble():
    svg = Svg(24, 24)
    svg.add(circle(12, 12, 9, "#bfe8ff", "#2a8ccc", 2, opacity=0.7))
    svg.add(circle(9, 9, 2.5, WHITE, None))
    return svg


# ---------------------------------------------------------------- cracked tree

TREE_W, TREE_H = 160, 260


def crack_x(y):
    """The crack between the two halves: a zigzag around x = 80."""
    points = [(0, 80), (40, 74), (70, 86), (100, 76), (130, 85), (160, 77), (190, 84), (220, 76),
              (260, 82)]
    for (y0, x0), (y1, x1) in zip(points, points[1:]):
        if y0 <= y <= y1:
            return x0 + (x1 - x0) * (y - y0) / (y1 - y0)
    return 80


def crack_points(y_from, y_to):
    corners = [0, 40, 70, 100, 130, 160, 190, 220, 260]
    step = 1 if y_to > y_from else -1
    ys = [y for y in corners if min(y_from, y_to) < y < max(y_from, y_to)]
    ys.sort(reverse=step < 0)
    return [(crack_x(y), y) for y in [y_from] + ys + [y_to]]


def split_outline(outline):
    """Splits a closed outline that the crack crosses twice into its left and right parts."""
    n = len(outline)
    sides = [x < crack_x(y) for x, y in outline]
    crossings = [i for i in range(n) if sides[i] != sides[(i + 1) % n]]
    if len(crossings) != 2:
        raise ValueError("the crack must cross the outline exactly twice")

    def cross(i):
        (x0, y0), (x1, y1) = outline[i], outline[(i + 1) % n]
        lo, hi = 0.0, 1.0
        for _ in range(30):
            mid = (lo + hi) / 2
            x, y = x0 + (x1 - x0) * mid, y0 + (y1 - y0) * mid
            if (x < crack_x(y)) == sides[i]:
                lo = mid
            else:
                hi = mid
        return (x0 + (x1 - x0) * lo, y0 + (y1 - y0) * lo)

    a, b = crossings
    pa, pb = cross(a), cross(b)
    run_ab = [outline[k % n] for k in range(a + 1, b + 1)]
    run_ba = [outline[k % n] for k in range(b + 1, a + 1 + n)]
    part_ab = [pa] + run_ab + crack_points(pb[1], pa[1])[:-1]
    part_ba = [pb] + run_ba + crack_points(pa[1], pb[1])[:-1]
    left_ab = sides[(a + 1) % n]
    return (part_ab, part_ba) if left_ab else (part_ba, part_ab)


def tree_outlines():
    trunk = [(58, 258), (62, 200), (66, 140), (64, 110), (96, 110), (94, 140), (98, 200),
             (106, 258)]
    crown = []
    for i in range(72):
        a = 2 * math.pi * i / 72
        r = 66 + 7 * math.cos(a * 7)
        crown.append((80 + r * math.cos(a), 82 + r * 0.92 * math.sin(a)))
    return trunk, crown


def cracked_tree(half):
    svg = Svg(TREE_W, TREE_H)
    trunk, crown = tree_outlines()
    index = 0 if half == "left" else 1
    trunk_part = split_outline(trunk)[index]
    crown_part = split_outline(crown)[index]
    bark = svg.linear(60, 0, 100, 0, [(0, "#a8703f"), (1, "#8a5a2e")])
    svg.add(polygon(trunk_part, bark, OUTLINE, 3.5))
    leaves = svg.radial(60, 50, 90, [(0, "#8fe06a"), (1, "#4fae3e")])
    svg.add(polygon(crown_part, leaves, OUTLINE, 3.5))
    left = half == "left"
    for x, y, r in ((52, 60, 12), (108, 52, 10), (44, 112, 9), (118, 104, 11), (80, 34, 9)):
        if (x < crack_x(y) - r - 2) == left and abs(x - crack_x(y)) > r + 2:
            svg.add(circle(x, y, r, "#a9ec86", None, opacity=0.8))
    for x, y in ((70, 200), (88, 230), (72, 160)):
        if (x < crack_x(y)) == left and abs(x - crack_x(y)) > 4:
            svg.add(path(f"M{x} {y}q3 10 0 18", "none", "#6e4524", 2.5))
    return svg


def generate(art):
    put = art.put
    for name, t in THEMES.items():
        put("scenery", f"scenery/{name}_background.svg", background(name, t), theme=name)
        put("scenery", f"scenery/{name}_ground.svg", ground(name, t), theme=name,
            tiles="horizontal", role="ground top")
        put("scenery", f"scenery/{name}_ground_fill.svg", ground_fill(t), theme=name, tiles="both",
            role="ground below the top row")
        put("scenery", f"scenery/{name}_wall.svg", wall(name, t), theme=name, tiles="both")
        put("scenery", f"scenery/{name}_line_terrain.svg", line_terrain(t), theme=name,
            tiles="horizontal")
        put("scenery", f"scenery/{name}_line_terrain_cap.svg", line_terrain_cap(t), theme=name)
        put("scenery", f"scenery/{name}_balance_plank.svg", balance_plank(t), theme=name)
    put("scenery", "scenery/balance_pivot.svg", balance_pivot())
    put("scenery", "scenery/water_surface.svg", water_surface(), tiles="horizontal")
    put("scenery", "scenery/water_body.svg", water_body(), tiles="both")
    put("scenery", "scenery/bubble.svg", bubble(), use="particle")
    put("scenery", "scenery/cracked_tree_left.svg", cracked_tree("left"),
        placement="same position as cracked_tree_right")
    put("scenery", "scenery/cracked_tree_right.svg", cracked_tree("right"),
        placement="same position as cracked_tree_left; the loose half")

"""Hazards: blade, laser, spike ball, spikes, bomb and its explosion, lava, hit effects."""

import math

from common import (OUTLINE, WHITE, Svg, circle, ellipse, fmt, group, line, path, polygon, rect,
                    sparkle, star_points)

METAL_LIGHT = "#eef2f8"
METAL = "#b8c2d2"
METAL_DARK = "#7d879a"
LAVA = "#ff5a1f"
LAVA_HOT = "#ffb42e"
LAVA_GLOW = "#ffe36a"


def wrapped(draw, x, y, w, h, margin, both=True):
    """Draws a shape and its copies across the tile edges so the tile repeats seamlessly."""
    out = []
    xs = [x] + ([x - w] if x + margin > w else []) + ([x + w] if x - margin < 0 else [])
    ys = [y]
    if both:
        ys += ([y - h] if y + margin > h else []) + ([y + h] if y - margin < 0 else [])
    for cx in xs:
        for cy in ys:
            out.append(draw(cx, cy))
    return out


def blade():
    svg = Svg(120, 120)
    teeth = []
    count = 18
    for i in range(count):
        a0 = math.radians(i * 360 / count)
        a1 = math.radians((i + 0.55) * 360 / count)
        teeth.append((60 + 48 * math.cos(a0), 60 + 48 * math.sin(a0)))
        teeth.append((60 + 58 * math.cos(a1), 60 + 58 * math.sin(a1)))
    fill = svg.radial(48, 44, 70, [(0, METAL_LIGHT), (0.7, METAL), (1, METAL_DARK)])
    svg.add(polygon(teeth, fill, OUTLINE, 3.5))
    svg.add(circle(60, 60, 40, "none", METAL_DARK, 2))
    for i in range(6):
        a = math.radians(i * 60 + 15)
        x1, y1 = 60 + 16 * math.cos(a), 60 + 16 * math.sin(a)
        x2, y2 = 60 + 34 * math.cos(a + 0.5), 60 + 34 * math.sin(a + 0.5)
        svg.add(path(f"M{fmt(x1)} {fmt(y1)}Q{fmt(60 + 30 * math.cos(a))} {fmt(60 + 30 * math.sin(a))} "
                     f"{fmt(x2)} {fmt(y2)}", "none", METAL_DARK, 2.5))
    svg.add(circle(60, 60, 14, "#ff5a5a", OUTLINE, 3))
    svg.add(circle(60, 60, 5, OUTLINE, None))
    svg.add(path("M30 40A36 36 0 0 1 52 26", "none", WHITE, 4, opacity=0.8))
    return svg


def laser_emitter():
    svg = Svg(70, 60)
    body = svg.linear(0, 10, 0, 52, [(0, "#8a94aa"), (1, "#525b70")])
    svg.add(rect(4, 14, 14, 32, "#4a5266", OUTLINE, 3, rx=4))
    svg.add(rect(12, 8, 40, 44, body, OUTLINE, 3.5, rx=8))
    svg.add(rect(50, 20, 12, 20, "#4a5266", OUTLINE, 3, rx=3))
    glow = svg.radial(62, 30, 10, [(0, WHITE), (0.4, "#ff6b8a"), (1, "#ff2a4d")])
    svg.add(circle(62, 30, 7, glow, OUTLINE, 2.5))
    svg.add(circle(22, 20, 3, "#ffcf3a", OUTLINE, 1.5))
    svg.add(line(20, 38, 42, 38, "#3a4254", 2.5))
    svg.add(line(20, 44, 42, 44, "#3a4254", 2.5))
    svg.add(rect(16, 12, 30, 5, WHITE, None, rx=2.5, opacity=0.35))
    return svg


def laser_beam():
    svg = Svg(100, 24)
    glow = svg.linear(0, 0, 0, 24, [(0, "#ff2a4d", 0), (0.5, "#ff2a4d", 0.55), (1, "#ff2a4d", 0)])
    svg.add(rect(-1, 0, 102, 24, glow, None))
    svg.add(rect(-1, 7, 102, 10, "#ff3b5c", None))
    svg.add(rect(-1, 10, 102, 4, "#fff1f4", None))
    return svg


def spike_ball():
    svg = Svg(90, 90)
    spikes = star_points(45, 45, 43, 30, 12, -90)
    svg.add(polygon(spikes, "#9aa4b8", OUTLINE, 3))
    fill = svg.radial(36, 34, 36, [(0, "#a3acc0"), (1, "#4b5367")])
    svg.add(circle(45, 45, 29, fill, OUTLINE, 3.5))
    svg.add(ellipse(35, 33, 9, 5, WHITE, None, opacity=0.55, rotate=-35))
    for x, y in ((52, 54), (40, 58), (58, 40)):
        svg.add(circle(x, y, 2.5, "#3f4659", None))
    return svg


def spikes():
    svg = Svg(100, 50)
    svg.add(rect(-2, 38, 104, 12, "#6b7488", OUTLINE, 3))
    for i in range(4):
        x = i * 25
        fill = svg.linear(x, 0, x + 25, 0, [(0, "#f1f4f9"), (0.5, "#c2cad8"), (1, "#8790a4")])
        svg.add(polygon([(x + 1, 40), (x + 12.5, 4), (x + 24, 40)], fill, OUTLINE, 3))
    return svg


def bomb():
    svg = Svg(80, 80)
    svg.add(path("M50 20Q56 6 68 10", "none", "#8a5a2b", 4))
    svg.add(polygon(star_points(69, 10, 9, 4, 8), "#ffd23f", "#ff6b2a", 2))
    svg.add(circle(69, 10, 3, WHITE, None))
    svg.add(rect(40, 16, 16, 12, "#5a6278", OUTLINE, 3, rx=2, rotate=30))
    fill = svg.radial(30, 38, 40, [(0, "#5b6483"), (1, "#23263a")])
    svg.add(circle(37, 48, 28, fill, OUTLINE, 3.5))
    svg.add(ellipse(26, 36, 8, 5, WHITE, None, opacity=0.5, rotate=-40))
    svg.add(circle(21, 46, 2.5, WHITE, None, opacity=0.5))
    return svg


def explosion(frame):
    svg = Svg(200, 200)
    if frame == 1:
        svg.add(polygon(star_points(100, 100, 50, 24, 10), LAVA_GLOW, OUTLINE, 3))
        svg.add(circle(100, 100, 16, WHITE, None))
    elif frame == 2:
        svg.add(polygon(star_points(100, 100, 92, 52, 12, -75), "#ff6a2a", OUTLINE, 3.5))
        svg.add(polygon(star_points(100, 100, 66, 38, 12), "#ffb42e", None))
        svg.add(circle(100, 100, 30, LAVA_GLOW, None))
        svg.add(circle(100, 100, 14, WHITE, None))
    elif frame == 3:
        for x, y, r in ((60, 70, 34), (140, 70, 32), (56, 132, 30), (142, 134, 32), (100, 50, 30),
                        (100, 150, 30)):
            svg.add(circle(x, y, r, "#a9a2b3", OUTLINE, 3))
        svg.add(polygon(star_points(100, 100, 70, 44, 10, -70), "#ff6a2a", OUTLINE, 3))
        svg.add(circle(100, 100, 30, "#ffb42e", None))
        svg.add(circle(100, 100, 14, LAVA_GLOW, None))
    else:
        for x, y, r in ((58, 66, 30), (142, 64, 28), (52, 134, 26), (146, 138, 28), (100, 44, 26),
                        (100, 156, 26), (100, 100, 34)):
            svg.add(circle(x, y, r, "#d4cfdb", OUTLINE, 3))
        for x, y in ((30, 30), (170, 40), (176, 168), (24, 170)):
            svg.add(circle(x, y, 6, "#ff8a2a", OUTLINE, 2, opacity=0.8))
    return svg


def lava():
    svg = Svg(100, 100)
    svg.add(rect(-1, -1, 102, 102, LAVA, None))
    blobs = [(20, 18, 14, 7), (70, 30, 16, 8), (40, 62, 18, 8), (88, 80, 13, 6), (8, 88, 10, 5),
             (60, 92, 9, 4)]
    for x, y, rx, ry in blobs:
        svg.add(wrapped(lambda cx, cy: ellipse(cx, cy, rx, ry, LAVA_HOT, None), x, y, 100, 100,
                        rx + 1))
        svg.add(wrapped(lambda cx, cy: ellipse(cx - rx * 0.2, cy - ry * 0.2, rx * 0.45, ry * 0.4,
                                               LAVA_GLOW, None), x, y, 100, 100, rx))
    for x, y in ((50, 10), (12, 50), (80, 56), (30, 82)):
        svg.add(wrapped(lambda cx, cy: circle(cx, cy, 2.5, "#c92a12", None), x, y, 100, 100, 3))
    return svg


def lava_surface():
    svg = Svg(100, 30)
    d = "M0 14" + "".join(f"Q{x + 12.5} 4 {x + 25} 14Q{x + 37.5} 24 {x + 50} 14" for x in (0, 50))
    svg.add(path(d + "L100 31L0 31Z", LAVA, None))
    svg.add(path(d, "none", OUTLINE, 3))
    svg.add(path(d.replace("M0 14", "M0 17", 1), "none", LAVA_HOT, 3))
    for x in (18, 68):
        svg.add(circle(x, 24, 3, LAVA_GLOW, None))
    return svg


def hit_star():
    svg = Svg(48, 48)
    svg.add(polygon(star_points(24, 24, 21, 9, 5), "#ffd23f", OUTLINE, 2.5))
    svg.add(circle(20, 20, 3, WHITE, None, opacity=0.8))
    return svg


def smoke_puff():
    svg = Svg(48, 48)
    svg.add(path("M12 34C4 34 4 22 12 22C12 12 26 8 30 16C38 12 46 22 40 30C44 38 32 42 28 38"
                 "C24 44 14 42 12 34Z", "#ddd8e4", OUTLINE, 2.5))
    svg.add(ellipse(22, 20, 6, 3, WHITE, None, opacity=0.7))
    return svg


def generate(art):
    put = art.put
    put("hazards", "hazards/blade.svg", blade(), spins=True)
    put("hazards", "hazards/laser_emitter.svg", laser_emitter(), facing="right")
    put("hazards", "hazards/laser_beam.svg", laser_beam(), tiles="horizontal")
    put("hazards", "hazards/spike_ball.svg", spike_ball())
    put("hazards", "hazards/spikes.svg", spikes(), tiles="horizontal")
    put("hazards", "hazards/bomb.svg", bomb())
    for i in (1, 2, 3, 4):
        put("hazards", f"hazards/explosion_{i}.svg", explosion(i))
    put("hazards", "hazards/lava.svg", lava(), tiles="both")
    put("hazards", "hazards/lava_surface.svg", lava_surface(), tiles="horizontal")
    put("hazards", "hazards/hit_star.svg", hit_star(), use="particle")
    put("hazards", "hazards/smoke_puff.svg", smoke_puff(), use="particle")

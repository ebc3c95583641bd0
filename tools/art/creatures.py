"""Bees, wasps, poison, the beehive, the spider, the crocodile and the beetle.

Bees of every type are drawn facing right (+x): the game turns a bee towards its
target and flips it vertically when the target is on the left. The stand-alone
wasp is drawn facing left, since the game flips it horizontally when its target is
on the right. The crocodile and the beetle walk to the right when not flipped.
"""

import math

from common import (OUTLINE, WHITE, Svg, circle, ellipse, ellipse_point, fmt, group, line, path,
                    polygon, rect, shade, star_points)

BEE_YELLOW = "#ffd23f"
BEE_STRIPE = "#3a2a3f"
WING = "#dff4ff"
WASP_ORANGE = "#ff8a2a"
POISON = "#8be23a"
POISON_DARK = "#4f9a1c"


def ellipse_band(cx, cy, rx, ry, x0, x1, steps=10):
    """The part of an ellipse between two vertical lines, as a closed path."""
    x0, x1 = max(x0, cx - rx + 0.01), min(x1, cx + rx - 0.01)
    top, bottom = [], []
    for i in range(steps + 1):
        x = x0 + (x1 - x0) * i / steps
        h = ry * math.sqrt(max(0.0, 1 - ((x - cx) / rx) ** 2))
        top.append((x, cy - h))
        bottom.append((x, cy + h))
    points = top + bottom[::-1]
    return "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in points) + "Z"


def wings(cx, cy, frame, scale=1.0):
    """Two see-through wings; frame 1 is up, frame 2 is down."""
    s = scale
    if frame == 1:
        specs = [(cx - 6 * s, cy - 11 * s, 7 * s, 11 * s, -28), (cx + 3 * s, cy - 12 * s, 6 * s, 10 * s, 18)]
    else:
        specs = [(cx - 9 * s, cy - 5 * s, 11 * s, 6 * s, -12), (cx + 1 * s, cy - 7 * s, 10 * s, 5.5 * s, 8)]
    out = []
    for x, y, rx, ry, rot in specs:
        out.append(ellipse(x, y, rx, ry, WING, OUTLINE, 2.2 * s, opacity=0.92, rotate=rot))
        out.append(ellipse(x - 1.5 * s, y - 1.5 * s, rx * 0.45, ry * 0.35, WHITE, None, rotate=rot))
    return out


def bee_body(cx, cy, rx, ry, colour, stripes, stinger_len, s):
    out = [polygon([(cx - rx + 2 * s, cy - 3 * s), (cx - rx - stinger_len, cy + 1 * s),
                    (cx - rx + 2 * s, cy + 4 * s)], OUTLINE, OUTLINE, 1.5 * s)]
    out.append(ellipse(cx, cy, rx, ry, colour, None))
    for x0, x1 in stripes:
        out.append(path(ellipse_band(cx, cy, rx, ry, cx + x0 * rx, cx + x1 * rx), BEE_STRIPE, None))
    out.append(ellipse(cx, cy, rx, ry, "none", OUTLINE, 2.6 * s))
    out.append(ellipse(cx - rx * 0.1, cy - ry * 0.5, rx * 0.4, ry * 0.18, WHITE, None, opacity=0.6))
    return out


def bee_head(hx, hy, r, colour, s, angry=False, lashes=False):
    out = [path(f"M{fmt(hx - 1 * s)} {fmt(hy - r + 1 * s)}Q{fmt(hx + 1 * s)} {fmt(hy - r - 7 * s)} "
                f"{fmt(hx + 5 * s)} {fmt(hy - r - 8 * s)}", "none", OUTLINE, 2 * s),
           circle(hx + 5.5 * s, hy - r - 8.5 * s, 2 * s, OUTLINE, None),
           path(f"M{fmt(hx + 3 * s)} {fmt(hy - r + 1.5 * s)}Q{fmt(hx + 7 * s)} {fmt(hy - r - 5 * s)} "
                f"{fmt(hx + 11 * s)} {fmt(hy - r - 5 * s)}", "none", OUTLINE, 2 * s),
           circle(hx + 11.5 * s, hy - r - 5.5 * s, 2 * s, OUTLINE, None),
           circle(hx, hy, r, colour, OUTLINE, 2.6 * s)]
    ex, ey = hx + r * 0.35, hy - r * 0.15
    out.append(ellipse(ex, ey, 2.6 * s, 3.4 * s, OUTLINE, None))
    out.append(circle(ex + 0.9 * s, ey - 1.2 * s, 1 * s, WHITE, None))
    if angry:
        out.append(line(ex - 3.5 * s, ey - 5.5 * s, ex + 3 * s, ey - 3 * s, OUTLINE, 2 * s))
        out.append(path(f"M{fmt(ex - 1 * s)} {fmt(hy + r * 0.55)}Q{fmt(ex + 2 * s)} {fmt(hy + r * 0.3)} "
                        f"{fmt(ex + 4.5 * s)} {fmt(hy + r * 0.55)}", "none", OUTLINE, 1.8 * s))
    else:
        out.append(path(f"M{fmt(ex - 2 * s)} {fmt(hy + r * 0.4)}Q{fmt(ex + 1 * s)} {fmt(hy + r * 0.75)} "
                        f"{fmt(ex + 4 * s)} {fmt(hy + r * 0.35)}", "none", OUTLINE, 1.8 * s))
        out.append(ellipse(hx - r * 0.15, hy + r * 0.35, 2.2 * s, 1.3 * s, "#ff8fab", None,
                           opacity=0.8))
    if lashes:
        out.append(line(ex + 1.5 * s, ey - 3.2 * s, ex + 3.5 * s, ey - 5.5 * s, OUTLINE, 1.4 * s))
        out.append(line(ex + 2.6 * s, ey - 2 * s, ex + 5 * s, ey - 3.4 * s, OUTLINE, 1.4 * s))
    return out


def crown(cx, base_y, width, height):
    w, h = width / 2, height
    points = [(cx - w, base_y), (cx - w - 1, base_y - h), (cx - w * 0.45, base_y - h * 0.45),
              (cx, base_y - h * 1.15), (cx + w * 0.45, base_y - h * 0.45), (cx + w + 1, base_y - h),
              (cx + w, base_y)]
    return [polygon(points, "#ffc928", OUTLINE, 2.2),
            circle(cx, base_y - h * 1.15, 1.8, "#ff4f9a", OUTLINE, 1.2),
            circle(cx - w - 1, base_y - h, 1.5, "#5ad1ff", OUTLINE, 1.2),
            circle(cx + w + 1, base_y - h, 1.5, "#5ad1ff", OUTLINE, 1.2),
            circle(cx, base_y - h * 0.35, 1.6, "#ff4f9a", None)]


def draw_bee(frame):
    svg = Svg(50, 50)
    s = 1.0
    parts = wings(22, 21, frame, 1.0)
    parts += bee_body(21, 29, 14, 11, BEE_YELLOW, [(-0.55, -0.25), (0.05, 0.35)], 5, s)
    parts += bee_head(36, 26, 8.5, BEE_YELLOW, s)
    svg.add(group(parts, "translate(0 5)"))
    return svg


def draw_queen(frame):
    svg = Svg(76, 76)
    s = 1.5
    parts = [group(wings(22, 21, frame, 1.0), "translate(-3 -4) scale(1.5)")]
    parts += bee_body(31, 44, 22, 16, "#ffc23a", [(-0.62, -0.4), (-0.2, 0.02), (0.22, 0.42)], 7, s)
    parts += bee_head(54, 39, 12.5, "#ffc23a", s, lashes=True)
    parts.append(group(crown(54, 29, 21, 12), "rotate(-8 54 29)"))
    svg.add(group(parts, "translate(0 7)"))
    return svg


def draw_waspbee(frame, shooting=False):
    svg = Svg(56, 56)
    parts = wings(24, 22, frame, 1.0)
    if shooting:
        # The abdomen curls under the body to aim the stinger down, where the poison leaves.
        parts.append(group(bee_body(20, 30, 12, 9, WASP_ORANGE, [(-0.6, -0.3), (0, 0.3)], 6, 1.0),
                           "rotate(-35 30 30)"))
        parts.append(path("M18 47Q22 40 26 44Q24 52 18 47Z", POISON, OUTLINE, 1.8))
    else:
        parts += bee_body(20, 30, 13, 9, WASP_ORANGE, [(-0.6, -0.3), (0, 0.3)], 7, 1.0)
    parts.append(ellipse(31, 29, 4, 3.5, BEE_STRIPE, OUTLINE, 1.5))
    parts += bee_head(39, 27, 8, WASP_ORANGE, 1.0, angry=True)
    svg.add(group(parts, "translate(1 4)"))
    return svg


def draw_wasp(frame, shooting=False):
    """The stand-alone wasp, facing left."""
    inner = Svg(80, 84)
    s = 1.45
    parts = []
    parts += wings(24, 22, frame, 1.0)
    if shooting:
        parts.append(group(bee_body(20, 31, 12, 9, WASP_ORANGE, [(-0.65, -0.35), (-0.1, 0.2)], 6,
                                    1.0), "rotate(-40 30 30)"))
        parts.append(path("M19 49Q23 42 27 46Q25 54 19 49Z", POISON, OUTLINE, 1.8))
    else:
        parts += bee_body(20, 31, 13, 9, WASP_ORANGE, [(-0.65, -0.35), (-0.1, 0.2)], 8, 1.0)
    parts.append(ellipse(31, 30, 4, 3.5, BEE_STRIPE, OUTLINE, 1.5))
    parts += bee_head(39, 28, 8, WASP_ORANGE, 1.0, angry=True)
    parts.append(path("M34 36Q33 42 30 44", "none", OUTLINE, 1.8))
    parts.append(path("M38 36Q38 42 36 45", "none", OUTLINE, 1.8))
    inner.add(group(parts, f"translate(80 0) scale(-{s} {s}) translate(1 5)"))
    return inner


def draw_poison_drop():
    svg = Svg(24, 32)
    svg.add(path("M12 3C17 11 21 16 21 21A9 9 0 0 1 3 21C3 16 7 11 12 3Z", POISON, OUTLINE, 2.5))
    svg.add(ellipse(8.5, 20, 2.2, 3.6, WHITE, None, opacity=0.7, rotate=20))
    svg.add(ellipse(14, 25, 4, 2, POISON_DARK, None, opacity=0.5))
    return svg


def draw_poison_splash(frame):
    svg = Svg(64, 40)
    if frame == 1:
        svg.add(ellipse(32, 30, 12, 6, POISON, OUTLINE, 2.5))
        for x, y, r in ((20, 18, 4), (44, 17, 3.5), (32, 12, 3)):
            svg.add(circle(x, y, r, POISON, OUTLINE, 2))
    elif frame == 2:
        svg.add(path("M10 32Q14 22 22 28Q26 18 32 26Q38 16 42 28Q50 22 54 32Q32 38 10 32Z", POISON,
                     OUTLINE, 2.5))
        for x, y, r in ((12, 14, 3.5), (52, 12, 3), (30, 6, 2.5), (40, 9, 2)):
            svg.add(circle(x, y, r, POISON, OUTLINE, 2))
    else:
        svg.add(ellipse(32, 33, 26, 4.5, POISON, OUTLINE, 2.5, opacity=0.85))
        for x, y, r in ((6, 22, 2.5), (58, 20, 2.5), (20, 12, 1.8), (46, 10, 1.8)):
            svg.add(circle(x, y, r, POISON, OUTLINE, 1.6, opacity=0.8))
    return svg


# ---------------------------------------------------------------- beehive

HIVE_W, HIVE_H = 120, 140
HOLE = (60, 106, 15, 11)


def hive_outline_path():
    return ("M60 16C36 16 24 34 22 52C18 60 14 72 14 86C12 104 16 120 28 128"
            "L92 128C104 120 108 104 106 86C106 72 102 60 98 52C96 34 84 16 60 16Z")


def hole_path():
    cx, cy, rx, ry = HOLE
    return (f"M{cx - rx} {cy}A{rx} {ry} 0 1 0 {cx + rx} {cy}A{rx} {ry} 0 1 0 {cx - rx} {cy}Z")


def draw_beehive(svg, front_only=False):
    body = svg.linear(0, 20, 0, 130, [(0, "#ffd766"), (1, "#e8a030")])
    if front_only:
        # Everything of the hive except its hole, so bees between the two layers only show
        # through the opening.
        svg.add(path(hive_outline_path() + hole_path(), body, OUTLINE, 4,
                     extra='fill-rule="evenodd"'))
    else:
        svg.add(path("M58 4L58 16M62 4L62 16", "none", "#8a5a2b", 4))
        svg.add(path(hive_outline_path(), body, OUTLINE, 4))
    for y, inset in ((40, 12), (62, 5), (84, 2), (106, 3)):
        left, right = 16 + inset, 104 - inset
        if front_only and y == 106:
            svg.add(path(f"M{left + 4} {y + 4}Q{left + 14} {y + 9} {HOLE[0] - HOLE[2] - 2} {y + 6}",
                         "none", "#b8741f", 3))
            svg.add(path(f"M{HOLE[0] + HOLE[2] + 2} {y + 6}Q{right - 14} {y + 9} {right - 4} {y + 4}",
                         "none", "#b8741f", 3))
            continue
        if not front_only and y == 106:
            continue
        svg.add(path(f"M{left + 4} {y}Q60 {y + 9} {right - 4} {y}", "none", "#b8741f", 3))
    svg.add(ellipse(44, 40, 10, 5, WHITE, None, opacity=0.45, rotate=-25))
    svg.add(path("M28 128L92 128L88 134L32 134Z", "#8a5a2b", OUTLINE, 3))


def beehive():
    svg = Svg(HIVE_W, HIVE_H)
    draw_beehive(svg)
    cx, cy, rx, ry = HOLE
    svg.add(ellipse(cx, cy, rx, ry, "#4a2a1c", OUTLINE, 3.5))
    svg.add(ellipse(cx, cy + 3, rx - 4, ry - 5, "#2a1510", None))
    return svg


def beehive_front():
    svg = Svg(HIVE_W, HIVE_H)
    draw_beehive(svg, front_only=True)
    return svg


def beehive_hole():
    svg = Svg(HIVE_W, HIVE_H)
    cx, cy, rx, ry = HOLE
    svg.add(ellipse(cx, cy, rx, ry, "#2a1510", None))
    return svg


# ---------------------------------------------------------------- spider

SPIDER_BODY = "#5d3d86"


def spider_legs(grab):
    out = []
    for side in (-1, 1):
        for i, (angle, bend) in enumerate(((-35, 18), (-8, 16), (18, 14), (42, 12))):
            sx, sy = 40 + side * 14, 40 + (i - 1.5) * 5
            a = math.radians(angle)
            if grab:
                kx, ky = sx + side * 16 * math.cos(a), sy + 14 * math.sin(a) - 6
                fx, fy = sx + side * 4, sy + 18 + i * 2
            else:
                kx, ky = sx + side * 18 * math.cos(a), sy + 18 * math.sin(a) - bend
                fx, fy = sx + side * 30 * math.cos(a * 0.8), sy + 26 * math.sin(a) + 8
            d = f"M{fmt(sx)} {fmt(sy)}Q{fmt(kx)} {fmt(ky - 8)} {fmt(kx)} {fmt(ky)}L{fmt(fx)} {fmt(fy)}"
            out.append(path(d, "none", OUTLINE, 6.5))
            out.append(path(d, "none", shade(SPIDER_BODY, 0.1), 3))
    return out


def draw_spider(grab=False):
    svg = Svg(80, 80)
    svg.add(line(40, 0, 40, 20, OUTLINE, 4))
    svg.add(line(40, 0, 40, 20, "#f4f4fb", 2))
    svg.add(spider_legs(grab))
    body = svg.radial(34, 32, 26, [(0, shade(SPIDER_BODY, -0.3)), (1, SPIDER_BODY)])
    svg.add(ellipse(40, 40, 20, 19, body, OUTLINE, 3.5))
    svg.add(path("M33 22Q40 28 47 22", "none", "#ff5fa2", 3))
    for side in (-1, 1):
        svg.add(circle(40 + side * 7, 38, 6, WHITE, OUTLINE, 2.2))
        svg.add(circle(40 + side * 7 + 0.8, 39, 3.2, OUTLINE, None))
        svg.add(circle(40 + side * 7 + 1.8, 37.6, 1.1, WHITE, None))
        svg.add(circle(40 + side * 15, 31, 2.4, WHITE, OUTLINE, 1.5))
    if grab:
        svg.add(path("M33 49Q40 58 47 49Z", "#9b2d4a", OUTLINE, 2.2))
        svg.add(polygon([(35, 50), (37, 56), (39, 51)], WHITE, OUTLINE, 1.4))
        svg.add(polygon([(41, 51), (43, 56), (45, 50)], WHITE, OUTLINE, 1.4))
    else:
        svg.add(path("M35 49Q40 53 45 49", "none", OUTLINE, 2.2))
        svg.add(polygon([(36, 50), (37.5, 54), (39, 51)], WHITE, OUTLINE, 1.2))
        svg.add(polygon([(41, 51), (42.5, 54), (44, 50)], WHITE, OUTLINE, 1.2))
    return svg


def spider_thread():
    svg = Svg(8, 100)
    svg.add(rect(2.25, -1, 3.5, 102, "#f4f4fb", None))
    svg.add(line(2.5, -1, 2.5, 101, "#8c86a0", 1))
    svg.add(line(5.5, -1, 5.5, 101, "#8c86a0", 1))
    return svg


# ---------------------------------------------------------------- crocodile

CROC = "#5bb04a"
CROC_DARK = "#3f8a35"
CROC_BELLY = "#d6eea0"


def croc_leg(x, y, swing, front):
    """A stubby leg hinged at the hip (x, y); the foot points forward (right)."""
    colour = CROC if front else CROC_DARK
    leg = path(f"M{x - 9} {y}Q{x - 11} {y + 14} {x - 7} {y + 21}L{x + 12} {y + 21}"
               f"Q{x + 15} {y + 16} {x + 7} {y + 14}Q{x + 9} {y + 6} {x + 9} {y}Z",
               colour, OUTLINE, 3)
    claws = [polygon([(x + cx, y + 21), (x + cx + 2, y + 25), (x + cx + 4, y + 21)], WHITE, OUTLINE,
                     1.5) for cx in (0, 6)]
    return group([leg] + claws, f"rotate({swing} {x} {y})")


def draw_crocodile(step=0, snap=False):
    svg = Svg(240, 100)
    swings = [(-16, 14), (0, 0), (16, -14)][step]
    # Far legs first, then the tail and body, then the near legs.
    svg.add(croc_leg(88, 62, -swings[0], False), croc_leg(150, 62, -swings[1], False))
    svg.add(path("M150 44C120 36 80 36 48 44C30 48 14 56 4 66C18 70 36 70 52 70"
                 "C80 78 130 80 164 72Z", CROC, OUTLINE, 3.5))
    svg.add(path("M52 70C80 78 130 80 164 72L160 64C128 70 84 70 56 64Z", CROC_BELLY, None))
    for i, x in enumerate(range(40, 150, 14)):
        svg.add(polygon([(x, 43 - (i % 2) * 0.5), (x + 6, 33), (x + 12, 42)], CROC_DARK, OUTLINE,
                        2.5))
    svg.add(path("M150 44C120 36 80 36 48 44C30 48 14 56 4 66", "none", OUTLINE, 3.5))
    for x, y in ((70, 52), (96, 50), (122, 52), (84, 60), (110, 60)):
        svg.add(ellipse(x, y, 5, 3, CROC_DARK, None, opacity=0.7))
    # Head: upper jaw hinges at the back of the mouth, so the snap opens it upwards.
    jaw_rot = -24 if snap else 0
    lower = [path("M150 64L226 64Q234 66 232 72Q226 78 200 78L158 76Z", CROC, OUTLINE, 3.5)]
    if snap:
        lower.append(path("M158 66L224 66Q228 68 226 70L160 72Z", "#c74a5e", None))
    teeth_low = [polygon([(x, 66), (x + 3.5, 60 if snap else 61), (x + 7, 66)], WHITE, OUTLINE, 1.6)
                 for x in range(176, 224, 10)]
    svg.add(lower + teeth_low)
    upper = [path("M146 40C160 30 178 34 186 42L226 48Q238 52 236 60Q234 66 222 66L150 66Z",
                  CROC, OUTLINE, 3.5)]
    upper += [polygon([(x, 65), (x + 3.5, 71), (x + 7, 65)], WHITE, OUTLINE, 1.6)
              for x in range(172, 224, 10)]
    upper += [circle(228, 52, 2, OUTLINE, None),
              circle(172, 36, 10, CROC, OUTLINE, 3.2), circle(173, 35, 6.5, WHITE, OUTLINE, 2),
              circle(175, 35.5, 3.6, OUTLINE, None), circle(176, 34, 1.3, WHITE, None)]
    if snap:
        upper.append(path("M165 28L180 31", "none", OUTLINE, 3))
    svg.add(group(upper, f"rotate({jaw_rot} 154 64)"))
    svg.add(croc_leg(70, 64, swings[1], True), croc_leg(134, 64, swings[0], True))
    return svg


# ---------------------------------------------------------------- beetle

BEETLE = "#3f7de0"


def beetle_leg(x, y, swing):
    return group([path(f"M{x} {y}L{x + 4} {y + 12}L{x} {y + 22}", "none", OUTLINE, 4.5)],
                 f"rotate({swing} {x} {y})")


def draw_beetle(step=0, lift=False):
    svg = Svg(120, 80)
    swing = [-14, 14][step]
    parts = [beetle_leg(36, 50, swing), beetle_leg(58, 52, -swing), beetle_leg(80, 50, swing)]
    shell = svg.linear(0, 18, 0, 58, [(0, "#7fb2ff"), (1, BEETLE)])
    parts.append(path("M96 46C98 62 80 60 66 60L28 60C10 60 8 44 16 36C26 22 48 16 66 20"
                      "C84 24 96 32 96 46Z", shell, OUTLINE, 3.5))
    parts.append(path("M18 46L94 46", "none", OUTLINE, 2.5))
    parts.append(path("M60 20Q58 34 60 46", "none", OUTLINE, 2.5))
    parts.append(ellipse(40, 30, 12, 4, WHITE, None, opacity=0.5, rotate=-15))
    # Head and horn at the front (right).
    parts.append(path("M92 38C104 34 112 40 110 50C108 58 96 58 92 54Z", "#2f3f6a", OUTLINE, 3.2))
    parts.append(path("M104 38C108 28 110 18 104 10C114 14 118 28 110 42Z", "#2f3f6a", OUTLINE,
                      3.2))
    parts.append(circle(102, 46, 4, WHITE, OUTLINE, 1.8))
    parts.append(circle(103, 46.5, 2.2, OUTLINE, None))
    parts.append(circle(103.6, 45.4, 0.8, WHITE, None))
    parts.append(path("M100 52Q106 55 109 51", "none", "#ff9ab5", 2))
    transform = "rotate(-16 20 60)" if lift else ""
    if lift:
        parts.append(path("M10 68L22 68M30 72L42 72", "none", "#b9a27a", 3))
    svg.add(group(parts, transform))
    return svg


def generate(art):
    put = art.put
    put("creatures", "creatures/bee_1.svg", draw_bee(1), facing="right")
    put("creatures", "creatures/bee_2.svg", draw_bee(2), facing="right")
    put("creatures", "creatures/queen_1.svg", draw_queen(1), facing="right")
    put("creatures", "creatures/queen_2.svg", draw_queen(2), facing="right")
    put("creatures", "creatures/waspbee_1.svg", draw_waspbee(1), facing="right")
    put("creatures", "creatures/waspbee_2.svg", draw_waspbee(2), facing="right")
    put("creatures", "creatures/waspbee_shoot.svg", draw_waspbee(1, True), facing="right")
    put("creatures", "creatures/wasp_1.svg", draw_wasp(1), facing="left")
    put("creatures", "creatures/wasp_2.svg", draw_wasp(2), facing="left")
    put("creatures", "creatures/wasp_shoot.svg", draw_wasp(1, True), facing="left")
    put("creatures", "creatures/poison_drop.svg", draw_poison_drop())
    for i in (1, 2, 3):
        put("creatures", f"creatures/poison_splash_{i}.svg", draw_poison_splash(i))
    put("creatures", "creatures/beehive.svg", beehive())
    put("creatures", "creatures/beehive_mask_front.svg", beehive_front(), layer="in front of bees")
    put("creatures", "creatures/beehive_hole.svg", beehive_hole(), layer="sprite mask")
    put("creatures", "creatures/spider.svg", draw_spider(False))
    put("creatures", "creatures/spider_grab.svg", draw_spider(True))
    put("creatures", "creatures/spider_thread.svg", spider_thread(), tiles="vertical")
    for i in (1, 2, 3):
        put("creatures", f"creatures/crocodile_walk_{i}.svg", draw_crocodile(i - 1),
            facing="right")
    put("creatures", "creatures/crocodile_snap.svg", draw_crocodile(1, True), facing="right")
    put("creatures", "creatures/beetle_walk_1.svg", draw_beetle(0), facing="right")
    put("creatures", "creatures/beetle_walk_2.svg", draw_beetle(1), facing="right")
    put("creatures", "creatures/beetle_lift.svg", draw_beetle(0, True), facing="right")

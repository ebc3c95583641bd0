"""User-interface art for the 1080 x 1920 reference screen: round buttons, panels,
stars, level buttons, loading bar, spinner, confetti, mode emblems and the app icon.

No piece carries text; the game draws its labels on top.
"""

import math

import creatures
import hazards
import pets
from common import (OUTLINE, WHITE, Svg, circle, ellipse, fmt, group, heart, line, path, polygon,
                    rect, shade, sparkle, star_points)

GREEN = "#5ccf4a"
ORANGE = "#ffa62b"
BLUE = "#3fa9f5"
RED = "#ff5a5a"
PURPLE = "#a66bff"
YELLOW = "#ffc928"
TEAL = "#2ec4b6"
GREY = "#9aa4b8"
CREAM = "#fff7e8"
GOLD = "#ffc928"

ICON_STROKE = 5


def thick(d, width=12):
    """A white stroke with a dark outline: the look of every line-like icon."""
    return [path(d, "none", OUTLINE, width + 2 * ICON_STROKE), path(d, "none", WHITE, width)]


def shape(d, fill=WHITE, extra=""):
    return path(d, fill, OUTLINE, ICON_STROKE, extra=extra)


def round_base(svg, colour, size=160):
    c = size / 2
    r = c - 8
    svg.add(circle(c, c + 5, r, shade(colour, 0.35), OUTLINE, 5))
    face = svg.linear(0, c - r, 0, c + r, [(0, shade(colour, -0.25)), (1, colour)])
    svg.add(circle(c, c - 1, r - 1, face, OUTLINE, 5))
    svg.add(ellipse(c - r * 0.25, c - r * 0.55, r * 0.45, r * 0.2, WHITE, None, opacity=0.45,
                    rotate=-15))


# Icons are drawn around (80, 78), about 80 px across.

def icon_hint():
    return [shape("M80 34C60 34 50 48 50 62C50 74 58 80 62 88L98 88C102 80 110 74 110 62"
                  "C110 48 100 34 80 34Z", "#fff3a0"),
            shape("M64 92L96 92L94 108L66 108Z"), line(70, 100, 90, 100, OUTLINE, 3),
            path("M72 60Q80 52 88 60", "none", "#ffb42e", 4)]


def icon_skip():
    return [shape("M42 50L74 78L42 106Z"), shape("M76 50L108 78L76 106Z"),
            shape("M110 50L120 50L120 106L110 106Z")]


def icon_restart():
    return thick("M112 78A32 32 0 1 1 100 53") + [shape("M88 36L116 42L102 66Z")]


def icon_next():
    return [shape("M60 44L112 78L60 112Z")]


def icon_previous():
    return [shape("M100 44L48 78L100 112Z")]


def icon_home():
    return [shape("M80 36L122 74L110 74L110 114L50 114L50 74L38 74Z"),
            shape("M70 114L70 90L90 90L90 114Z", BLUE)]


def icon_menu():
    return [shape(f"M46 {y - 7}L114 {y - 7}Q120 {y} 114 {y + 7}L46 {y + 7}Q40 {y} 46 {y - 7}Z")
            for y in (52, 78, 104)]


def icon_back():
    return thick("M58 64L96 64A24 24 0 0 1 96 112L70 112") + [shape("M40 64L66 42L66 86Z")]


def icon_settings():
    teeth = []
    for i in range(16):
        a = math.radians(i * 22.5 - 11.25 / 2)
        r = 42 if i % 2 == 0 else 32
        for da in (-0.14, 0.14):
            teeth.append((80 + r * math.cos(a + da), 78 + r * math.sin(a + da)))
    d = "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in teeth) + "Z"
    d += "M94 78A14 14 0 1 0 66 78A14 14 0 1 0 94 78Z"
    return [shape(d, extra='fill-rule="evenodd"')]


def icon_music(on=True):
    out = [shape("M62 100A12 10 0 1 1 62 99.9Z"), shape("M104 92A12 10 0 1 1 104 91.9Z"),
           shape("M68 100L68 46L116 36L116 92L108 92L108 50L76 56L76 100Z")]
    return out + ([] if on else slash())


def icon_effects(on=True):
    out = [shape("M40 64L58 64L82 42L82 114L58 92L40 92Z")]
    if on:
        out += thick("M96 62Q106 78 96 94", 7) + thick("M108 50Q126 78 108 106", 7)
    else:
        out += slash()
    return out


def slash():
    return [path("M42 120L118 36", "none", OUTLINE, 22), path("M42 120L118 36", "none", RED, 11)]


def icon_rate():
    return [polygon(star_points(80, 80, 44, 20), YELLOW, OUTLINE, ICON_STROKE),
            polygon(star_points(80, 80, 44, 20), "#fff3a0", None, opacity=0)]


def icon_skins():
    out = [ellipse(80, 92, 24, 20, WHITE, OUTLINE, ICON_STROKE)]
    for x, y, rot in ((52, 64, -20), (70, 48, -5), (90, 48, 5), (108, 64, 20)):
        out.append(ellipse(x, y, 10, 13, WHITE, OUTLINE, ICON_STROKE, rotate=rot))
    return out


def icon_ok():
    return thick("M48 80L72 104L114 54", 14)


def icon_close():
    return thick("M54 52L106 104", 14) + thick("M106 52L54 104", 14)


def icon_send():
    return [shape("M36 78L120 40L100 118L78 94Z"), shape("M78 94L120 40L68 86Z", "#cfe8ff"),
            shape("M68 86L72 112L78 94Z", "#cfe8ff")]


def icon_screenshot():
    return [shape("M40 60L62 60L70 48L90 48L98 60L120 60L120 108L40 108Z"),
            circle(80, 84, 16, "#cfe8ff", OUTLINE, ICON_STROKE), circle(76, 80, 4, WHITE, None)]


BUTTONS = {
    "hint": (ORANGE, icon_hint),
    "skip": (ORANGE, icon_skip),
    "restart": (GREEN, icon_restart),
    "next": (GREEN, icon_next),
    "previous": (BLUE, icon_previous),
    "home": (BLUE, icon_home),
    "menu": (BLUE, icon_menu),
    "back": (BLUE, icon_back),
    "settings": (BLUE, icon_settings),
    "music_on": (TEAL, lambda: icon_music(True)),
    "music_off": (GREY, lambda: icon_music(False)),
    "effects_on": (TEAL, lambda: icon_effects(True)),
    "effects_off": (GREY, lambda: icon_effects(False)),
    "rate": (PURPLE, icon_rate),
    "skins": (PURPLE, icon_skins),
    "ok": (GREEN, icon_ok),
    "close": (RED, icon_close),
    "send": (GREEN, icon_send),
    "screenshot": (BLUE, icon_screenshot),
}


def round_button(colour, icon):
    svg = Svg(160, 160)
    round_base(svg, colour)
    svg.add(icon())
    return svg


# ---------------------------------------------------------------- panels and bits

def panel(width, height, border="#ffb648"):
    svg = Svg(width, height)
    svg.add(rect(6, 14, width - 12, height - 20, shade(border, 0.3), OUTLINE, 6, rx=56))
    svg.add(rect(6, 6, width - 12, height - 20, border, OUTLINE, 6, rx=56))
    inner = svg.linear(0, 34, 0, height - 40, [(0, "#fffdf6"), (1, CREAM)])
    svg.add(rect(34, 34, width - 68, height - 76, inner, shade(border, 0.25), 4, rx=36))
    svg.add(rect(60, 16, width - 120, 10, WHITE, None, rx=5, opacity=0.5))
    return svg


def ribbon():
    svg = Svg(900, 180)
    tail = "#d9434f"
    for side in (-1, 1):
        x0 = 450 + side * 330
        x1 = 450 + side * 444
        svg.add(polygon([(x0, 60), (x1, 60), (x1 - side * 40, 110), (x1, 160), (x0, 160)], tail,
                        OUTLINE, 5))
        svg.add(polygon([(x0, 160), (450 + side * 370, 160), (x0, 134)], shade(tail, 0.35), OUTLINE,
                        4))
    band = svg.linear(0, 20, 0, 140, [(0, "#ff7a86"), (1, "#ff4f5e")])
    svg.add(path("M90 30Q450 0 810 30L810 140Q450 110 90 140Z", band, OUTLINE, 6))
    svg.add(path("M120 44Q450 18 780 44", "none", WHITE, 6, opacity=0.45))
    return svg


def star(filled):
    svg = Svg(140, 140)
    points = star_points(70, 74, 62, 28)
    if filled:
        fill = svg.linear(0, 12, 0, 136, [(0, "#fff08a"), (1, "#ffb21e")])
        svg.add(polygon(points, fill, OUTLINE, 6))
        svg.add(polygon(star_points(70, 74, 40, 18), "#ffe566", None, opacity=0.7))
        svg.add(ellipse(52, 50, 10, 5, WHITE, None, opacity=0.7, rotate=-30))
    else:
        svg.add(polygon(points, "#d9dde8", OUTLINE, 6))
        svg.add(polygon(star_points(70, 74, 40, 18), "#c3c9d8", None))
    return svg


def timer_icon():
    svg = Svg(140, 140)
    svg.add(rect(58, 6, 24, 16, "#ff5a5a", OUTLINE, 4, rx=4))
    svg.add(rect(100, 22, 16, 12, "#ff5a5a", OUTLINE, 4, rx=3, rotate=40))
    svg.add(circle(70, 78, 56, BLUE, OUTLINE, 5))
    svg.add(circle(70, 78, 44, WHITE, OUTLINE, 4))
    for i in range(12):
        a = math.radians(i * 30)
        r0 = 36 if i % 3 else 32
        svg.add(line(70 + r0 * math.cos(a), 78 + r0 * math.sin(a), 70 + 40 * math.cos(a),
                     78 + 40 * math.sin(a), OUTLINE, 3))
    svg.add(path("M70 78L70 48", "none", OUTLINE, 6))
    svg.add(path("M70 78L92 88", "none", "#ff5a5a", 5))
    svg.add(circle(70, 78, 6, OUTLINE, None))
    return svg


def tick():
    svg = Svg(100, 100)
    svg.add(circle(50, 52, 42, shade(GREEN, 0.3), OUTLINE, 5))
    svg.add(circle(50, 48, 42, GREEN, OUTLINE, 5))
    svg.add(thick("M30 50L45 64L72 34", 10))
    return svg


FINGER_TIP = (38, 8)


def finger():
    """The tutorial finger, a world-space sprite whose pivot is the fingertip."""
    svg = Svg(100, 130)
    skin = "#ffd9b8"
    svg.add(path("M30 60L30 20Q30 6 38 6Q46 6 46 20L46 58L50 50Q58 46 62 54L64 60Q70 54 76 60"
                 "L78 66Q86 62 90 70L90 96Q90 118 70 124L50 124Q34 120 26 104L12 80Q8 70 16 66"
                 "Q24 64 30 72Z", skin, OUTLINE, 4))
    svg.add(path("M34 14Q38 10 42 14", "none", WHITE, 3, opacity=0.8))
    for x in (46, 62, 78):
        svg.add(path(f"M{x} 62L{x} 76", "none", shade(skin, 0.25), 3))
    svg.add(rect(46, 112, 36, 18, "#5aa9f5", OUTLINE, 4, rx=4))
    return svg


def level_button(kind):
    svg = Svg(180, 180)
    colour = {"completed": GREEN, "current": ORANGE, "locked": GREY}[kind]
    if kind == "current":
        svg.add(rect(2, 2, 176, 176, "#fff3a0", None, rx=44, opacity=0.8))
    svg.add(rect(12, 18, 156, 150, shade(colour, 0.35), OUTLINE, 5, rx=36))
    face = svg.linear(0, 12, 0, 160, [(0, shade(colour, -0.25)), (1, colour)])
    svg.add(rect(12, 10, 156, 150, face, OUTLINE, 5, rx=36))
    svg.add(rect(30, 20, 90, 14, WHITE, None, rx=7, opacity=0.45))
    if kind == "completed":
        svg.add(polygon(star_points(148, 148, 22, 10), YELLOW, OUTLINE, 4))
    elif kind == "locked":
        svg.add(path("M136 138L136 128A12 12 0 0 1 160 128L160 138", "none", OUTLINE, 10))
        svg.add(path("M136 138L136 128A12 12 0 0 1 160 128L160 138", "none", "#dfe3ec", 4))
        svg.add(rect(128, 136, 40, 32, YELLOW, OUTLINE, 4, rx=6))
        svg.add(circle(148, 150, 4, OUTLINE, None))
    return svg


def loading_bar(part):
    svg = Svg(800, 80)
    if part == "frame":
        svg.add(rect(3, 3, 794, 74, "#6b4a8a", OUTLINE, 5, rx=37))
        svg.add(rect(14, 14, 772, 52, "#3b2a52", None, rx=26))
    else:
        fill = svg.linear(0, 14, 0, 66, [(0, "#9af27a"), (1, "#3fb33a")])
        svg.add(rect(14, 14, 772, 52, fill, None, rx=26))
        for x in range(30, 780, 60):
            svg.add(polygon([(x, 66), (x + 24, 14), (x + 44, 14), (x + 20, 66)], WHITE, None,
                            opacity=0.18))
        svg.add(rect(30, 20, 740, 10, WHITE, None, rx=5, opacity=0.45))
    return svg


def spinner():
    svg = Svg(160, 160)
    for i in range(10):
        a = math.radians(-90 + i * 36)
        t = i / 9
        svg.add(circle(80 + 56 * math.cos(a), 80 + 56 * math.sin(a), 8 + 7 * t,
                       shade(BLUE, -0.5 + 0.5 * t), OUTLINE, 4, opacity=0.35 + 0.65 * t))
    return svg


CONFETTI = ["#ff4f7a", "#ffc928", "#4fc3ff", "#6fdc5a", "#b07cff"]


def confetti(index):
    svg = Svg(28, 28)
    colour = CONFETTI[(index - 1) % len(CONFETTI)] if index else WHITE
    kind = (index - 1) % 5 if index else 0
    if kind == 0:
        svg.add(rect(4, 9, 20, 10, colour, OUTLINE, 2, rx=2, rotate=-20))
    elif kind == 1:
        svg.add(circle(14, 14, 8, colour, OUTLINE, 2))
    elif kind == 2:
        svg.add(polygon(star_points(14, 15, 12, 5.5), colour, OUTLINE, 2))
    elif kind == 3:
        svg.add(path("M4 18Q9 6 14 14Q19 22 24 10", "none", OUTLINE, 7))
        svg.add(path("M4 18Q9 6 14 14Q19 22 24 10", "none", colour, 3.5))
    else:
        svg.add(polygon([(14, 3), (25, 24), (3, 24)], colour, OUTLINE, 2))
    return svg


def input_field():
    svg = Svg(760, 240)
    svg.add(rect(4, 4, 752, 232, WHITE, OUTLINE, 5, rx=30))
    svg.add(rect(14, 14, 732, 14, "#eef0f6", None, rx=7))
    return svg


def dim():
    svg = Svg(100, 100)
    svg.add(rect(-1, -1, 102, 102, "#1c1430", None, opacity=0.55))
    return svg


def restricted_area():
    """A no-drawing zone: translucent red with diagonal warning stripes and a dashed edge.
    Drawn stretched over the zone, so it is one square unit."""
    svg = Svg(100, 100)
    svg.add(rect(0, 0, 100, 100, "#ff4d4d", None, opacity=0.28))
    for x in range(-100, 100, 25):
        svg.add(line(x, 100, x + 100, 0, "#ff2e2e", 7, opacity=0.35))
    for x in range(0, 100, 20):
        svg.add(rect(x + 2, 0, 10, 4, "#e02020", None))
        svg.add(rect(x + 2, 96, 10, 4, "#e02020", None))
        svg.add(rect(0, x + 2, 4, 10, "#e02020", None))
        svg.add(rect(96, x + 2, 4, 10, "#e02020", None))
    return svg


def skin_shelf():
    svg = Svg(960, 140)
    svg.add(rect(10, 60, 940, 70, "#b7763f", OUTLINE, 5, rx=20))
    svg.add(path("M10 70" + "".join(f"Q{x + 20} 100 {x + 40} 70" for x in range(10, 950, 40))
                 + "L950 40Q480 24 10 40Z", "#6fd14f", OUTLINE, 5))
    for x in (80, 300, 560, 820):
        svg.add(ellipse(x, 110, 12, 6, "#8f5a2e", None))
    return svg


def skin_button():
    svg = Svg(220, 220)
    svg.add(rect(10, 18, 200, 196, "#cfd7f0", OUTLINE, 5, rx=44))
    face = svg.linear(0, 10, 0, 200, [(0, WHITE), (1, "#e6ecff")])
    svg.add(rect(10, 8, 200, 196, face, OUTLINE, 5, rx=44))
    return svg


def mode_button_frame():
    svg = Svg(480, 300)
    svg.add(rect(8, 20, 464, 274, "#d98a2a", OUTLINE, 6, rx=44))
    face = svg.linear(0, 8, 0, 280, [(0, "#fff3c4"), (1, "#ffd66b")])
    svg.add(rect(8, 8, 464, 274, face, OUTLINE, 6, rx=44))
    svg.add(rect(40, 22, 260, 16, WHITE, None, rx=8, opacity=0.6))
    return svg


# ---------------------------------------------------------------- mode emblems

MODE_COLOURS = {"combo": "#ffc928", "couple": "#ff86b8", "wasp": "#ff8a2a", "bomb": "#8c94b8",
                "crocodile": "#6fd14f", "spider": "#b07cff", "queenbee": "#ffd766",
                "beetle": "#4fc3ff"}


def mode_emblem(mode):
    svg = Svg(240, 240)
    colour = MODE_COLOURS[mode]
    svg.add(circle(120, 126, 108, shade(colour, 0.35), OUTLINE, 6))
    face = svg.radial(100, 90, 130, [(0, shade(colour, -0.45)), (1, colour)])
    svg.add(circle(120, 120, 108, face, OUTLINE, 6))
    if mode == "combo":
        svg.add(thick("M40 170Q90 110 200 150", 16))
        svg.embed(creatures.draw_bee(1), "translate(40 30) scale(2.4)")
        svg.embed(creatures.draw_bee(2), "translate(120 70) scale(1.8)")
    elif mode == "couple":
        svg.add(heart(92, 118, 96, "#ff4f7a", OUTLINE, 6))
        svg.add(heart(152, 136, 74, "#ff9ccb", OUTLINE, 6))
        svg.add(sparkle(56, 60, 28), sparkle(190, 70, 22))
    elif mode == "wasp":
        svg.embed(creatures.draw_wasp(1), "translate(26 26) scale(2.3)")
    elif mode == "bomb":
        svg.embed(hazards.bomb(), "translate(14 10) scale(2.5)")
    elif mode == "crocodile":
        svg.embed(creatures.draw_crocodile(1, True), "translate(-6 64) scale(1.02)")
    elif mode == "spider":
        svg.embed(creatures.draw_spider(False), "translate(16 10) scale(2.6)")
    elif mode == "queenbee":
        svg.embed(creatures.draw_queen(1), "translate(14 16) scale(2.7)")
    elif mode == "beetle":
        svg.embed(creatures.draw_beetle(0), "translate(4 40) scale(1.9)")
    return svg


def app_icon():
    svg = Svg(512, 512)
    sky = svg.linear(0, 0, 0, 512, [(0, "#7fd0ff"), (1, "#dff6ff")])
    svg.add(rect(0, 0, 512, 512, sky, None, rx=110))
    svg.add(path("M0 400Q256 350 512 400L512 402Q512 512 402 512L110 512Q0 512 0 402Z", "#6fd14f",
                 None))
    svg.embed(pets.draw_pet("doge", "male", "idle"), "translate(106 150) scale(2.5)")
    svg.add(thick("M70 300Q60 120 256 100Q452 120 442 300", 22))
    for x, y, s, frame in ((70, 60, 2.0, 1), (360, 40, 1.8, 2), (410, 180, 1.5, 1)):
        svg.embed(creatures.draw_bee(frame), f"translate({x} {y}) scale({s})")
    return svg


def generate(art):
    put = art.put
    for name, (colour, icon) in BUTTONS.items():
        put("ui", f"ui/button_{name}.svg", round_button(colour, icon))
    put("ui", "ui/panel_dialog.svg", panel(900, 1100))
    put("ui", "ui/panel_small.svg", panel(900, 640))
    put("ui", "ui/header_ribbon.svg", ribbon())
    put("ui", "ui/star_empty.svg", star(False))
    put("ui", "ui/star_filled.svg", star(True))
    put("ui", "ui/timer_icon.svg", timer_icon())
    put("ui", "ui/tick.svg", tick())
    put("ui", "ui/finger.svg", finger(),
        pivot=(FINGER_TIP[0] / 100, 1 - FINGER_TIP[1] / 130), space="world")
    for kind in ("completed", "current", "locked"):
        put("ui", f"ui/level_button_{kind}.svg", level_button(kind))
    put("ui", "ui/loading_bar_frame.svg", loading_bar("frame"))
    put("ui", "ui/loading_bar_fill.svg", loading_bar("fill"), fill="horizontal")
    put("ui", "ui/loading_spinner.svg", spinner(), spins=True)
    put("ui", "ui/confetti.svg", confetti(0), use="particle, tinted")
    for i in range(1, 6):
        put("ui", f"ui/confetti_{i}.svg", confetti(i), use="particle")
    put("ui", "ui/input_field.svg", input_field())
    put("ui", "ui/dim.svg", dim(), use="stretched backdrop")
    put("ui", "ui/restricted_area.svg", restricted_area(), use="no-drawing zone, stretched")
    put("ui", "ui/skin_shelf.svg", skin_shelf())
    put("ui", "ui/skin_button.svg", skin_button())
    put("ui", "ui/mode_button_frame.svg", mode_button_frame())
    for mode in MODE_COLOURS:
        put("ui", f"ui/mode_{mode}.svg", mode_emblem(mode), mode=mode)
    put("ui", "ui/app_icon.svg", app_icon())

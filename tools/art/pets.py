"""The ten pet skins, each in a male and a female version and nine poses.

One chibi body (big head, small round body, stubby arms and feet) is shared by
every species; a species adds its colours, ears, face markings, muzzle, nose and
tail. The female version is the same pet with a bow, eyelashes and blushing
cheeks. Every pose of a pet uses the same 120 x 120 canvas with the pivot in the
centre, so animation frames swap without jumping.
"""

import math

from common import (OUTLINE, WHITE, Svg, circle, ellipse, ellipse_point, fmt, group, heart,
                    line, path, polygon, shade, smooth_closed, sparkle, star_points)

SIZE = 120
HEAD = (60, 52, 40, 33)  # centre x, centre y, radius x, radius y
BODY = (60, 93, 26, 19)
GROUND_Y = 117  # bottom of the feet; squash and stretch keep it in place

SKINS = ["doge", "panda", "frog", "bear", "zombie", "chick", "dog", "pig", "tiger", "cat"]
GENDERS = ["male", "female"]
POSES = ["idle", "hurt", "stung", "bomb", "sad", "love", "celebrate1", "celebrate2",
         "celebrate3"]

# The sprite list each skin hands to the home screen and the mode-completed panel.
# Slot 2 is the pet shown in the Couple, Bomb, Crocodile, Spider and Beetle pictures,
# slot 3 its partner in the Couple picture and slot 4 the pet in the Wasp picture.
SLOT_ORDER = [
    ("male", "idle"),
    ("male", "celebrate1"),
    ("male", "celebrate2"),
    ("female", "celebrate2"),
    ("male", "hurt"),
    ("female", "idle"),
    ("male", "love"),
    ("female", "love"),
]

POSE_LOOKS = {
    "idle": dict(eyes="open", mouth="smile", arms="down"),
    "hurt": dict(eyes="wince", mouth="grimace", arms="down", extras=["bump", "sweat"]),
    "stung": dict(eyes="x", mouth="tongue", arms="limp", tilt=-9,
                  extras=["bump", "bump2", "dizzy"]),
    "bomb": dict(eyes="spiral", mouth="o", arms="limp", extras=["soot", "frazzle", "smoke"]),
    "sad": dict(eyes="teary", mouth="frown", arms="limp", sy=0.97, brows="sad",
                extras=["tears"]),
    "love": dict(eyes="heart", mouth="open", arms="down", blush=True, extras=["hearts"]),
    "celebrate1": dict(eyes="happy", mouth="open", arms="out", dy=2, sx=1.06, sy=0.9,
                       blush=True),
    "celebrate2": dict(eyes="happy", mouth="open", arms="up", dy=-7, sx=0.98, sy=1.0,
                       blush=True, extras=["sparkles"]),
    "celebrate3": dict(eyes="open", mouth="open", arms="wave", dy=-3, blush=True,
                       extras=["sparkles2"]),
}

BLUSH = "#ff7fa3"
TEAR = "#8fd3ff"
BOW = "#ff4f9a"
SOOT = "#3b3440"


def head_point(degrees, inset=0):
    cx, cy, rx, ry = HEAD
    return ellipse_point(cx, cy, rx - inset, ry - inset, degrees)


def wedge(degrees, spread, depth, colour):
    """A stripe that starts on the head's rim and points towards its centre."""
    cx, cy, rx, ry = HEAD
    a = head_point(degrees - spread, 0.5)
    b = head_point(degrees + spread, 0.5)
    mid = head_point(degrees, 0.5)
    tip = (mid[0] + (cx - mid[0]) * depth, mid[1] + (cy - mid[1]) * depth)
    return polygon([a, tip, b], colour, None)


# ---------------------------------------------------------------- species parts

class Species:
    """Colours and drawing hooks of one pet species (the defaults fit a furry animal)."""

    fur = "#cccccc"
    light = "#ffffff"
    feet = None
    arm = None
    eyes = ((45, 50), (75, 50))
    nose = (60, 60)
    mouth = (60, 66)
    mouth_width = 8
    eye_on_dark = False
    eye_sclera = False
    has_muzzle_mouth = True  # a "w" mouth under a nose
    bow_at = (84, 22, 20)
    bump_at = (64, 24)

    def feet_colour(self):
        return self.feet or shade(self.fur, 0.12)

    def arm_colour(self):
        return self.arm or self.fur

    def tail(self):
        return []

    def ears_back(self):
        return []

    def head_marks(self):
        return []

    def face_back(self):
        """Muzzle and patches, drawn under the eyes."""
        return []

    def nose_shape(self):
        x, y = self.nose
        return [path(f"M{x - 5} {y - 2}Q{x} {y - 5} {x + 5} {y - 2}Q{x + 4} {y + 3} {x} {y + 4}"
                     f"Q{x - 4} {y + 3} {x - 5} {y - 2}Z", OUTLINE, OUTLINE, 2),
                circle(x - 1.5, y - 2, 1.2, WHITE, None)]

    def face_front(self):
        return []

    def torso(self):
        cx, cy, rx, ry = BODY
        return [ellipse(cx, cy, rx, ry, self.fur, OUTLINE, 3.5),
                ellipse(cx, cy + 3, rx * 0.62, ry * 0.68, self.light, None)]

    def body_marks(self):
        return []


def pointed_ears(fur, inner, lean=0):
    out = []
    for side in (-1, 1):
        base_outer = (60 + side * 37, 40)
        tip = (60 + side * (31 + lean), 10)
        base_inner = (60 + side * 8, 22)
        out.append(polygon([base_outer, tip, base_inner], fur, OUTLINE, 3.5))
        out.append(polygon([(60 + side * 31, 33), (60 + side * (30 + lean * 0.8), 15),
                            (60 + side * 15, 24)], inner, None))
    return out


def round_ears(fur, inner, r=12):
    out = []
    for side in (-1, 1):
        out.append(circle(60 + side * 31, 25, r, fur, OUTLINE, 3.5))
        out.append(circle(60 + side * 31, 26, r * 0.5, inner, None))
    return out


def two_lobe_muzzle(colour, y=64, spread=8, rx=12, ry=9):
    return [ellipse(60 - spread, y, rx, ry, colour, None),
            ellipse(60 + spread, y, rx, ry, colour, None),
            ellipse(60, y - 4, rx * 0.8, ry * 0.6, colour, None)]


class Doge(Species):
    fur = "#efa03c"
    light = "#fff3dc"

    def tail(self):
        return [path("M82 100C100 104 108 88 100 80C94 74 86 80 92 86", self.fur, OUTLINE, 3.5),
                path("M95 84C99 86 100 91 96 94", "none", self.light, 3)]

    def ears_back(self):
        return pointed_ears(self.fur, "#fff3dc", lean=-2)

    def face_back(self):
        return [ellipse(60, 68, 27, 15, self.light, None),
                ellipse(45, 38, 4.5, 3, self.light, None),
                ellipse(75, 38, 4.5, 3, self.light, None)]


class Panda(Species):
    fur = "#fbfaf6"
    light = "#ffffff"
    dark = "#3c3a46"
    feet = "#3c3a46"
    arm = "#3c3a46"
    eye_on_dark = True
    eye_sclera = True

    def ears_back(self):
        return [circle(60 + s * 30, 24, 12, self.dark, OUTLINE, 3.5) for s in (-1, 1)]

    def face_back(self):
        return [ellipse(45, 51, 10, 12.5, self.dark, None, rotate=35),
                ellipse(75, 51, 10, 12.5, self.dark, None, rotate=-35)]

    def torso(self):
        cx, cy, rx, ry = BODY
        return [ellipse(cx, cy, rx, ry, self.fur, OUTLINE, 3.5),
                path(f"M{cx - rx + 2} {cy - 8}Q{cx} {cy - 2} {cx + rx - 2} {cy - 8}"
                     f"Q{cx + rx - 6} {cy - ry + 2} {cx} {cy - ry + 0.5}"
                     f"Q{cx - rx + 6} {cy - ry + 2} {cx - rx + 2} {cy - 8}Z", self.dark, None)]

    def tail(self):
        return [circle(84, 104, 6, self.dark, OUTLINE, 3)]


class Frog(Species):
    fur = "#6fcf4a"
    light = "#e8f8b4"
    eyes = ((40, 26), (80, 26))
    mouth = (60, 62)
    mouth_width = 20
    has_muzzle_mouth = False
    eye_sclera = True
    bow_at = (60, 18, 0)
    bump_at = (60, 40)

    def nose_shape(self):
        return [circle(55, 52, 1.4, shade(self.fur, 0.45), None),
                circle(65, 52, 1.4, shade(self.fur, 0.45), None)]

    def face_back(self):
        return [ellipse(60, 72, 24, 10, self.light, None)]

    def head_marks(self):
        dark = shade(self.fur, 0.15)
        return [circle(30, 58, 3, dark, None), circle(90, 56, 2.5, dark, None),
                circle(86, 64, 2, dark, None)]

    def bulges(self):
        return [circle(x, y, 15, self.fur, OUTLINE, 3.5) for x, y in self.eyes]


class Bear(Species):
    fur = "#a8703f"
    light = "#ecc99c"

    def ears_back(self):
        return round_ears(self.fur, self.light)

    def face_back(self):
        return [ellipse(60, 64, 15, 11, self.light, None)]

    def nose_shape(self):
        return [ellipse(60, 58.5, 6, 4.5, OUTLINE, None), circle(58, 57, 1.4, WHITE, None)]


class Zombie(Species):
    fur = "#a9cf8c"
    light = "#c8e3b3"
    shirt = "#6f8fd8"
    hair = "#4d3b63"
    eye_sclera = True
    has_muzzle_mouth = False
    mouth = (60, 68)
    mouth_width = 10

    def ears_back(self):
        return [circle(60 + s * 39, 56, 7, self.fur, OUTLINE, 3.5) for s in (-1, 1)]

    def head_marks(self):
        outer = [head_point(a, -1.5) for a in range(172, 7, -12)]
        jag = [(97, 40), (88, 30), (82, 38), (72, 27), (64, 36), (55, 26), (47, 35), (38, 28),
               (31, 39), (23, 42)]
        d = "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in outer + jag) + "Z"
        return [path(d, self.hair, OUTLINE, 3)]

    def face_back(self):
        return [ellipse(45, 60, 7, 3, shade(self.fur, 0.18), None),
                ellipse(75, 61, 8, 3, shade(self.fur, 0.18), None)]

    def face_front(self):
        out = [line(80, 70, 94, 63, OUTLINE, 2)]
        for t in (0.25, 0.55, 0.85):
            x, y = 80 + 14 * t, 70 - 7 * t
            out.append(line(x - 2, y - 4, x + 2, y + 4, OUTLINE, 1.8))
        out.append(line(26, 48, 32, 45, OUTLINE, 1.8))
        out.append(line(27, 44, 30, 49, OUTLINE, 1.8))
        return out

    def nose_shape(self):
        return [path("M58 61Q60 63 62 61", "none", OUTLINE, 2)]

    def torso(self):
        cx, cy, rx, ry = BODY
        top = [ellipse_point(cx, cy, rx, ry, a) for a in range(0, 181, 15)]
        jag = [(cx - rx + 2, cy + 8), (cx - 18, cy + 16), (cx - 12, cy + 11), (cx - 6, cy + 18),
               (cx, cy + 12), (cx + 7, cy + 18), (cx + 13, cy + 11), (cx + 19, cy + 16),
               (cx + rx - 2, cy + 8)]
        d = "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in top + jag) + "Z"
        return [ellipse(cx, cy + 2, rx - 3, ry - 1, self.fur, OUTLINE, 3.5),
                path(d, self.shirt, OUTLINE, 3.5),
                rect_patch(cx + 6, cy - 6, "#e2b35a")]


def rect_patch(x, y, colour):
    return [polygon([(x, y), (x + 9, y - 1), (x + 10, y + 8), (x + 1, y + 9)], colour, OUTLINE,
                    2),
            line(x + 2, y + 3, x + 8, y + 2, OUTLINE, 1.2),
            line(x + 3, y + 6, x + 8, y + 5.5, OUTLINE, 1.2)]


class Chick(Species):
    fur = "#ffd83a"
    light = "#fff2a6"
    feet = "#ff9a2e"
    beak = "#ff9a2e"
    has_muzzle_mouth = False
    eyes = ((45, 48), (75, 48))
    mouth = (60, 60)
    bow_at = (82, 22, 20)

    def ears_back(self):
        return [path("M60 22C54 8 46 10 50 18C44 12 38 18 48 24", self.fur, OUTLINE, 3.5),
                path("M60 22C64 6 74 10 68 20", self.fur, OUTLINE, 3.5)]

    def nose_shape(self):
        return []

    def tail(self):
        return [polygon([(80, 98), (96, 90), (92, 102)], self.fur, OUTLINE, 3)]


class Dog(Species):
    fur = "#fbf7f0"
    light = "#ffffff"
    brown = "#a0673f"
    feet = "#efe6da"

    def face_back(self):
        return [ellipse(76, 48, 12, 11, self.brown, None, rotate=-15),
                ellipse(60, 66, 16, 11, self.light, None)]

    def face_front(self):
        out = []
        for side in (-1, 1):
            out.append(path(f"M{60 + side * 30} 24C{60 + side * 50} 22 {60 + side * 50} 58 "
                            f"{60 + side * 42} 66C{60 + side * 36} 70 {60 + side * 32} 56 "
                            f"{60 + side * 34} 40Z", self.brown, OUTLINE, 3.5))
        return out

    def nose_shape(self):
        return [ellipse(60, 59, 6.5, 5, OUTLINE, None), circle(58, 57.5, 1.5, WHITE, None)]

    def torso(self):
        cx, cy, rx, ry = BODY
        return [ellipse(cx, cy, rx, ry, self.fur, OUTLINE, 3.5),
                ellipse(cx + 12, cy + 4, 7, 6, self.brown, None),
                path(f"M{cx - 20} {cy - 12}Q{cx} {cy - 4} {cx + 20} {cy - 12}", "none", "#e8423f",
                     5.5),
                circle(cx, cy - 6, 3.5, "#ffcf3a", OUTLINE, 2)]

    def tail(self):
        return [path("M82 98Q98 92 100 78", "none", OUTLINE, 9),
                path("M82 98Q98 92 100 78", "none", self.fur, 4)]


class Pig(Species):
    fur = "#ffb0c2"
    light = "#ffd3de"
    snout = "#ff8aa6"
    eyes = ((44, 46), (76, 46))
    nose = (60, 60)
    mouth = (60, 73)
    has_muzzle_mouth = False

    def ears_back(self):
        out = []
        for side in (-1, 1):
            out.append(polygon([(60 + side * 34, 36), (60 + side * 34, 12), (60 + side * 12, 23)],
                               self.fur, OUTLINE, 3.5))
            out.append(polygon([(60 + side * 31, 31), (60 + side * 31, 16),
                                (60 + side * 19, 24)], self.snout, None))
        return out

    def nose_shape(self):
        x, y = self.nose
        return [ellipse(x, y, 12, 8.5, self.snout, OUTLINE, 3),
                ellipse(x - 4.5, y, 2.2, 3.4, shade(self.snout, 0.45), None),
                ellipse(x + 4.5, y, 2.2, 3.4, shade(self.snout, 0.45), None)]

    def tail(self):
        return [path("M82 100C92 104 98 96 92 92C86 88 86 98 96 100", "none", OUTLINE, 6),
                path("M82 100C92 104 98 96 92 92C86 88 86 98 96 100", "none", self.fur, 2.5)]


class Tiger(Species):
    fur = "#ff8a26"
    light = "#fff8ec"
    stripe = "#3a2a3f"

    def ears_back(self):
        return round_ears(self.fur, self.light, r=11)

    def head_marks(self):
        s = self.stripe
        return [wedge(90, 5, 0.35, s), wedge(104, 4, 0.25, s), wedge(76, 4, 0.25, s),
                wedge(180, 4, 0.3, s), wedge(194, 3.5, 0.22, s), wedge(0, 4, 0.3, s),
                wedge(-14, 3.5, 0.22, s)]

    def face_back(self):
        return two_lobe_muzzle(self.light, y=65)

    def nose_shape(self):
        x, y = self.nose
        return [polygon([(x - 5, y - 3), (x + 5, y - 3), (x, y + 3)], "#ff6f8f", OUTLINE, 2)]

    def body_marks(self):
        cx, cy, rx, ry = BODY
        s = self.stripe
        return [polygon([(cx - rx + 1, cy - 6), (cx - rx + 12, cy - 2), (cx - rx + 1, cy + 2)], s,
                        None),
                polygon([(cx + rx - 1, cy - 6), (cx + rx - 12, cy - 2), (cx + rx - 1, cy + 2)], s,
                        None),
                polygon([(cx - rx + 4, cy + 8), (cx - rx + 13, cy + 10), (cx - rx + 6, cy + 13)],
                        s, None),
                polygon([(cx + rx - 4, cy + 8), (cx + rx - 13, cy + 10), (cx + rx - 6, cy + 13)],
                        s, None)]

    def tail(self):
        return [path("M82 100Q102 100 104 82", "none", OUTLINE, 10),
                path("M82 100Q102 100 104 82", "none", self.fur, 5),
                line(96, 97, 100, 100, self.stripe, 2.5), line(101, 89, 106, 91, self.stripe, 2.5)]


class Cat(Species):
    fur = "#a3acc9"
    light = "#f4f6ff"
    stripe = "#7a83a6"

    def ears_back(self):
        return pointed_ears(self.fur, "#ffc2d4", lean=2)

    def head_marks(self):
        s = self.stripe
        return [wedge(90, 4, 0.3, s), wedge(101, 3.5, 0.22, s), wedge(79, 3.5, 0.22, s)]

    def face_back(self):
        return two_lobe_muzzle(self.light, y=65, spread=7, rx=11, ry=8)

    def nose_shape(self):
        x, y = self.nose
        return [polygon([(x - 4, y - 2.5), (x + 4, y - 2.5), (x, y + 2)], "#ff8fab", OUTLINE, 2)]

    def face_front(self):
        out = []
        for side in (-1, 1):
            for dy in (-2, 3):
                out.append(line(60 + side * 16, 64 + dy * 0.6, 60 + side * 34, 61 + dy * 1.6,
                                OUTLINE, 1.6))
        return out

    def tail(self):
        return [path("M82 102Q106 104 100 76", "none", OUTLINE, 10),
                path("M82 102Q106 104 100 76", "none", self.fur, 5),
                path("M101.5 84Q102 80 100 76", "none", self.stripe, 5)]


SPECIES = {"doge": Doge(), "panda": Panda(), "frog": Frog(), "bear": Bear(), "zombie": Zombie(),
           "chick": Chick(), "dog": Dog(), "pig": Pig(), "tiger": Tiger(), "cat": Cat()}


# ---------------------------------------------------------------- face parts

def eye(kind, x, y, side, sp, female):
    """One eye; side is -1 for the pet's left (viewer's left) and 1 for the right."""
    ink = WHITE if sp.eye_on_dark else OUTLINE
    out = []
    sclera = sp.eye_sclera or isinstance(sp, Frog)
    if kind in ("open", "teary"):
        big = kind == "teary"
        if sclera:
            r = 8.5 if isinstance(sp, Frog) else 7
            if isinstance(sp, Zombie) and side == 1:
                r = 8.5
            out.append(circle(x, y, r, WHITE, OUTLINE, 2.5))
            pupil = 3 if isinstance(sp, Zombie) and side == 1 else 4.6
            if big:
                pupil = 5.2
            out.append(circle(x + 0.8, y + 0.8, pupil, OUTLINE, None))
            out.append(circle(x + 2, y - 1, 1.5, WHITE, None))
        else:
            rx, ry = (6.5, 8) if big else (5.5, 7)
            out.append(ellipse(x, y, rx, ry, OUTLINE, None))
            out.append(circle(x + 1.8, y - 2.6, 2.2 if big else 1.9, WHITE, None))
            if big:
                out.append(circle(x - 2, y + 3, 1.2, WHITE, None))
        if big:
            out.append(path(f"M{x - 6} {y + 4}Q{x} {y + 10} {x + 6} {y + 4}", TEAR, OUTLINE, 1.5))
        if female:
            ox = x + side * (8.5 if sclera else 5.5)
            out.append(line(ox - side * 2, y - 5, ox + side * 3, y - 8, ink, 2.2))
            out.append(line(ox - side * 0.5, y - 2, ox + side * 4.5, y - 3.5, ink, 2.2))
    elif kind == "happy":
        out.append(path(f"M{x - 6} {y + 2}Q{x} {y - 7} {x + 6} {y + 2}", "none", ink, 3.2))
        if female:
            out.append(line(x + side * 6, y + 1, x + side * 9, y - 2, ink, 2))
    elif kind == "wince":
        out.append(path(f"M{x - side * 5} {y - 5}L{x + side * 4} {y}L{x - side * 5} {y + 5}",
                        "none", ink, 3.2))
    elif kind == "x":
        if sclera:
            out.append(circle(x, y, 7, WHITE, OUTLINE, 2.5))
        out.append(line(x - 4.5, y - 4.5, x + 4.5, y + 4.5, OUTLINE, 3.2))
        out.append(line(x - 4.5, y + 4.5, x + 4.5, y - 4.5, OUTLINE, 3.2))
    elif kind == "spiral":
        out.append(circle(x, y, 7.5, WHITE, OUTLINE, 2.5))
        d = f"M{x} {y}"
        for i in range(1, 13):
            a = i * 0.75 * side
            r = i * 0.52
            d += f"L{fmt(x + r * math.cos(a))} {fmt(y + r * math.sin(a))}"
        out.append(path(d, "none", OUTLINE, 1.8))
    elif kind == "heart":
        out.append(heart(x, y, 14, "#ff3d6e", OUTLINE, 2.2))
        out.append(circle(x - 3, y - 2.5, 1.5, WHITE, None))
    return out


def mouth(kind, sp):
    x, y = sp.mouth
    w = sp.mouth_width
    if isinstance(sp, Chick):
        return beak(kind, sp)
    out = []
    if kind == "smile":
        if sp.has_muzzle_mouth:
            out.append(path(f"M{x - 7} {y}Q{x - 3.5} {y + 4} {x} {y}Q{x + 3.5} {y + 4} {x + 7} {y}",
                            "none", OUTLINE, 2.5))
            out.append(line(x, y - 4, x, y, OUTLINE, 2.5))
        else:
            out.append(path(f"M{x - w} {y}Q{x} {y + w * 0.8} {x + w} {y}", "none", OUTLINE, 2.8))
    elif kind == "open":
        h = 9 + w * 0.25
        out.append(path(f"M{x - w * 0.9 - 1} {y - 1}Q{x} {y + h * 1.6} {x + w * 0.9 + 1} {y - 1}Z",
                        "#9b2d4a", OUTLINE, 2.5))
        out.append(path(f"M{x - w * 0.45} {y + h * 0.55}Q{x} {y + h * 0.2} {x + w * 0.45} "
                        f"{y + h * 0.55}Q{x} {y + h * 0.9} {x - w * 0.45} {y + h * 0.55}Z",
                        "#ff7d95", None))
    elif kind == "frown":
        out.append(path(f"M{x - w * 0.8} {y + 4}Q{x} {y - 3} {x + w * 0.8} {y + 4}", "none", OUTLINE,
                        2.8))
    elif kind == "grimace":
        out.append(path(f"M{x - w * 0.8} {y + 5}Q{x} {y - 3} {x + w * 0.8} {y + 5}Q{x} {y + 2} "
                        f"{x - w * 0.8} {y + 5}Z", "#9b2d4a", OUTLINE, 2.5))
    elif kind == "o":
        out.append(ellipse(x, y + 3, 4.5, 5.5, "#9b2d4a", OUTLINE, 2.5))
    elif kind == "tongue":
        out.append(path(f"M{x - w * 0.8} {y + 2}Q{x - w * 0.4} {y - 2} {x} {y + 2}Q{x + w * 0.4} "
                        f"{y + 6} {x + w * 0.8} {y + 2}", "none", OUTLINE, 2.5))
        out.append(path(f"M{x + 1} {y + 3}Q{x + 2} {y + 13} {x + 6} {y + 12}Q{x + 9} {y + 10} "
                        f"{x + 6} {y + 3}", "#ff7d95", OUTLINE, 2.2))
    return out


def beak(kind, sp):
    x, y = sp.mouth
    c, dark = sp.beak, shade(sp.beak, 0.2)
    if kind in ("open", "grimace", "o", "tongue"):
        gap = 6 if kind == "open" else 4
        return [polygon([(x - 8, y - 2), (x + 8, y - 2), (x, y + gap + 8)], "#9b2d4a", OUTLINE, 2.5),
                polygon([(x - 9, y - 1), (x + 9, y - 1), (x, y - 9)], c, OUTLINE, 2.5),
                polygon([(x - 6, y + gap), (x + 6, y + gap), (x, y + gap + 7)], dark, OUTLINE,
                        2.5)]
    tilt = 2 if kind == "frown" else 0
    return [polygon([(x - 7, y + 1 + tilt), (x + 7, y + 1 + tilt), (x, y + 8)], dark, OUTLINE, 2.5),
            polygon([(x - 9, y + 1), (x + 9, y + 1), (x, y - 8)], c, OUTLINE, 2.5)]


def brows(kind, sp):
    if kind != "sad":
        return []
    ink = OUTLINE
    out = []
    for (x, y), side in zip(sp.eyes, (-1, 1)):
        top = y - (17 if isinstance(sp, Frog) else 12)
        out.append(line(x - side * 7, top + 1, x + side * 4, top - 3, ink, 2.6))
    return out


def bow(x, y, rotate):
    light = "#ff9ccb"
    parts = [path(f"M{x} {y}C{x - 6} {y - 12} {x - 17} {y - 8} {x - 15} {y}C{x - 17} {y + 8} "
                  f"{x - 6} {y + 12} {x} {y}Z", BOW, OUTLINE, 2.8),
             path(f"M{x} {y}C{x + 6} {y - 12} {x + 17} {y - 8} {x + 15} {y}C{x + 17} {y + 8} "
                  f"{x + 6} {y + 12} {x} {y}Z", BOW, OUTLINE, 2.8),
             ellipse(x - 9, y - 3, 3, 2, light, None), ellipse(x + 9, y - 3, 3, 2, light, None),
             circle(x, y, 4.2, "#ff2f86", OUTLINE, 2.5)]
    return group(parts, f"rotate({rotate} {x} {y})")


# ---------------------------------------------------------------- body parts

def arm(side, mode, colour, species):
    cx = 60
    if mode in ("down", "limp"):
        x, y, rot = cx + side * 26, 95 if mode == "limp" else 92, side * -22
    elif mode == "out":
        x, y, rot = cx + side * 31, 90, side * -60
    elif mode == "up" or (mode == "wave" and side == 1):
        x, y, rot = cx + side * 35, 72, side * 28
    else:  # the other arm of a wave goes out
        x, y, rot = cx + side * 31, 88, side * -65
    if isinstance(species, Chick):
        tip = (x + side * 5, y + 12)
        return group([path(f"M{x - 6} {y - 10}Q{x + side * 14} {y - 6} {tip[0]} {tip[1]}"
                           f"Q{x - side * 6} {y + 8} {x - 6} {y - 10}Z", colour, OUTLINE, 3.5)],
                     f"rotate({rot * 0.6} {x} {y})")
    return ellipse(x, y, 7.5, 12.5, colour, OUTLINE, 3.5, rotate=rot)


def foot(side, colour, mode):
    y = GROUND_Y - 6.5
    return ellipse(60 + side * 14, y, 11, 6.5, colour, OUTLINE, 3.5, rotate=side * -8
                   if mode == "up" else 0)


def pet_figure(sp, female, look):
    arms_mode = look.get("arms", "down")
    cx, cy, rx, ry = HEAD
    front_arms = arms_mode in ("up", "wave")
    parts = []
    parts += sp.tail()
    parts += [foot(s, sp.feet_colour(), arms_mode) for s in (-1, 1)]
    parts += sp.torso()
    parts += sp.body_marks()
    arm_list = [arm(s, arms_mode, sp.arm_colour(), sp) for s in (-1, 1)]
    if not front_arms:
        parts += arm_list
    if "soot" in look.get("extras", []):
        parts.append(ellipse(BODY[0], BODY[1], BODY[2] - 1, BODY[3] - 1, SOOT, None, opacity=0.3))
    parts += sp.ears_back()
    parts.append(ellipse(cx, cy, rx, ry, sp.fur, None))
    parts += sp.head_marks()
    parts += sp.face_back()
    parts.append(ellipse(cx, cy, rx, ry, "none", OUTLINE, 3.5))
    if isinstance(sp, Frog):
        parts += sp.bulges()
    if "soot" in look.get("extras", []):
        parts += soot_marks()
    if look.get("blush") or female:
        by = 64 if not isinstance(sp, Frog) else 60
        parts += [ellipse(60 + s * 27, by, 6, 3.5, BLUSH, None, opacity=0.75) for s in (-1, 1)]
    for (x, y), side in zip(sp.eyes, (-1, 1)):
        parts += eye(look["eyes"], x, y, side, sp, female)
    parts += brows(look.get("brows"), sp)
    parts += sp.nose_shape()
    parts += mouth(look["mouth"], sp)
    parts += sp.face_front()
    if female:
        bx, by, rot = sp.bow_at
        parts.append(bow(bx, by, rot))
    if front_arms:
        parts += arm_list
    return parts


def soot_marks():
    return [ellipse(60, 52, 39, 32, SOOT, None, opacity=0.28),
            ellipse(36, 62, 8, 5, SOOT, None, opacity=0.55),
            ellipse(86, 40, 7, 4, SOOT, None, opacity=0.55),
            ellipse(66, 76, 6, 3, SOOT, None, opacity=0.5)]


def extras(look, sp):
    out = []
    for extra in look.get("extras", []):
        if extra == "bump":
            x, y = sp.bump_at
            out += [circle(x, y, 6.5, "#ff6a6a", OUTLINE, 2.5), circle(x - 2, y - 2, 1.8, WHITE, None),
                    polygon([(x + 2, y - 6), (x + 8, y - 14), (x + 5, y - 5)], OUTLINE, OUTLINE, 1.5)]
        elif extra == "bump2":
            out += [circle(29, 70, 5.5, "#ff6a6a", OUTLINE, 2.5), circle(27.5, 68.5, 1.5, WHITE, None)]
        elif extra == "sweat":
            out += [path("M20 30Q14 40 20 42Q26 40 20 30Z", TEAR, OUTLINE, 2.2)]
        elif extra == "dizzy":
            out += [polygon(star_points(x, y, 5.5, 2.4), "#ffe04a", OUTLINE, 1.8)
                    for x, y in ((26, 12), (60, 5), (94, 12))]
        elif extra == "frazzle":
            d = "M38 24L40 12L46 21L50 7L56 19L60 4L64 19L70 7L74 21L80 12L82 24"
            out += [path(d, SOOT, OUTLINE, 2.5)]
        elif extra == "smoke":
            out += [circle(x, y, r, "#cfcad6", OUTLINE, 2, opacity=0.9)
                    for x, y, r in ((16, 26, 7), (10, 16, 5), (104, 24, 6), (110, 14, 4.5))]
        elif extra == "tears":
            for (x, y), side in zip(sp.eyes, (-1, 1)):
                top = y + (9 if isinstance(sp, Frog) else 7)
                out.append(path(f"M{x - side * 5} {top}Q{x - side * 8} {top + 12} {x - side * 6} "
                                f"{top + 18}Q{x - side * 1} {top + 19} {x - side * 2} {top + 10}Z",
                                TEAR, OUTLINE, 1.8))
        elif extra == "hearts":
            out += [heart(16, 24, 13), heart(104, 18, 11), heart(98, 4 + 4, 7, "#ff86a8")]
        elif extra == "sparkles":
            out += [sparkle(12, 22, 14), sparkle(108, 30, 12), sparkle(100, 104, 10)]
        elif extra == "sparkles2":
            out += [sparkle(12, 40, 12), sparkle(104, 12, 13)]
    return out


def draw_pet(skin, gender, pose):
    sp = SPECIES[skin]
    female = gender == "female"
    look = POSE_LOOKS[pose]
    dy, sx, sy = look.get("dy", 0), look.get("sx", 1), look.get("sy", 1)
    svg = Svg(SIZE, SIZE)
    shadow_scale = 1 - min(0.45, max(0, -dy) / 20)
    svg.add(ellipse(60, GROUND_Y - 1, 30 * shadow_scale, 4 * shadow_scale, OUTLINE, None,
                    opacity=0.18))
    transform = (f"translate(60 {fmt(GROUND_Y + dy)}) scale({fmt(sx)} {fmt(sy)}) "
                 f"translate(-60 -{GROUND_Y})")
    if look.get("tilt"):
        transform = f"rotate({look['tilt']} 60 {GROUND_Y}) " + transform
    svg.add(group(pet_figure(sp, female, look) + extras(look, sp), transform))
    return svg


def generate(art):
    for skin in SKINS:
        for gender in GENDERS:
            for pose in POSES:
                art.put("pets", f"pets/{skin}_{gender}_{pose}.svg", draw_pet(skin, gender, pose),
                        skin=skin, gender=gender, pose=pose)

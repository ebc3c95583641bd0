"""Shared drawing helpers for the Hivelark art generator.

Every sprite is a small SVG document built from these helpers. The rasteriser the
game uses (nanosvg inside SDL2_image) understands paths, basic shapes, fills,
strokes, opacity, group transforms and gradients in user space, so nothing here
produces anything else: no <use>, clip paths, masks, filters or text.

Scale: 1 world unit = 100 px. Pivots are fractions of the sprite with (0, 0) at
the bottom-left and (1, 1) at the top-right (y grows upwards, as in the world).
"""

import math
import os
import re

# One dark outline colour and a few stroke widths keep every piece in one style.
OUTLINE = "#3a2a3f"
WHITE = "#ffffff"
PIXELS_PER_UNIT = 100


def fmt(value):
    """Formats a number compactly and deterministically (at most two decimals)."""
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def pts(points):
    return " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)


def ellipse_point(cx, cy, rx, ry, degrees):
    """Point on an ellipse; 0 degrees is to the right, 90 degrees is up (screen y down)."""
    a = math.radians(degrees)
    return (cx + rx * math.cos(a), cy - ry * math.sin(a))


def lerp(a, b, t):
    return a + (b - a) * t


def mix(colour_a, colour_b, t):
    """Blends two #rrggbb colours."""
    a = [int(colour_a[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(colour_b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(lerp(x, y, t)):02x}" for x, y in zip(a, b))


def shade(colour, amount):
    """Darkens (amount > 0) or lightens (amount < 0) a colour."""
    return mix(colour, "#000000", amount) if amount >= 0 else mix(colour, "#ffffff", -amount)


def _style(fill, stroke, width, opacity, extra):
    parts = [f'fill="{fill}"']
    if stroke:
        parts.append(f'stroke="{stroke}" stroke-width="{fmt(width)}" '
                     'stroke-linejoin="round" stroke-linecap="round"')
    if opacity is not None and opacity < 1:
        parts.append(f'opacity="{fmt(opacity)}"')
    if extra:
        parts.append(extra)
    return " ".join(parts)


def circle(cx, cy, r, fill, stroke=OUTLINE, width=3, opacity=None, extra=""):
    return (f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" '
            f'{_style(fill, stroke, width, opacity, extra)}/>')


def ellipse(cx, cy, rx, ry, fill, stroke=OUTLINE, width=3, opacity=None, rotate=0, extra=""):
    transform = f' transform="rotate({fmt(rotate)} {fmt(cx)} {fmt(cy)})"' if rotate else ""
    return (f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}"{transform} '
            f'{_style(fill, stroke, width, opacity, extra)}/>')


def rect(x, y, w, h, fill, stroke=OUTLINE, width=3, rx=0, opacity=None, rotate=0, extra=""):
    corner = f' rx="{fmt(rx)}" ry="{fmt(rx)}"' if rx else ""
    transform = ""
    if rotate:
        transform = f' transform="rotate({fmt(rotate)} {fmt(x + w / 2)} {fmt(y + h / 2)})"'
    return (f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}"{corner}'
            f'{transform} {_style(fill, stroke, width, opacity, extra)}/>')


def path(d, fill="none", stroke=OUTLINE, width=3, opacity=None, extra=""):
    return f'<path d="{d}" {_style(fill, stroke, width, opacity, extra)}/>'


def polygon(points, fill, stroke=OUTLINE, width=3, opacity=None, extra=""):
    return f'<polygon points="{pts(points)}" {_style(fill, stroke, width, opacity, extra)}/>'


def line(x1, y1, x2, y2, stroke=OUTLINE, width=3, opacity=None):
    return path(f"M{fmt(x1)} {fmt(y1)}L{fmt(x2)} {fmt(y2)}", "none", stroke, width, opacity)


def group(children, transform="", opacity=None):
    attrs = ""
    if transform:
        attrs += f' transform="{transform}"'
    if opacity is not None and opacity < 1:
        attrs += f' opacity="{fmt(opacity)}"'
    return f"<g{attrs}>" + "".join(flatten(children)) + "</g>"


def flatten(items):
    """Yields the strings of a nested list of elements, skipping empty ones."""
    for item in items:
        if isinstance(item, (list, tuple)):
            yield from flatten(item)
        elif item:
            yield item


def smooth_closed(points):
    """Closed path through the points with quadratic curves between midpoints."""
    n = len(points)
    mids = [((points[i][0] + points[(i + 1) % n][0]) / 2,
             (points[i][1] + points[(i + 1) % n][1]) / 2) for i in range(n)]
    d = f"M{fmt(mids[-1][0])} {fmt(mids[-1][1])}"
    for i in range(n):
        d += f"Q{fmt(points[i][0])} {fmt(points[i][1])} {fmt(mids[i][0])} {fmt(mids[i][1])}"
    return d + "Z"


def star_points(cx, cy, outer, inner, count=5, rotation=-90):
    result = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rotation + i * 180 / count)
        result.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return result


def heart_path(cx, cy, size):
    """A heart centred on (cx, cy), about size wide."""
    s = size / 2
    return (f"M{fmt(cx)} {fmt(cy + s * 0.9)}"
            f"C{fmt(cx - s * 0.2)} {fmt(cy + s * 0.7)} {fmt(cx - s)} {fmt(cy + s * 0.2)} "
            f"{fmt(cx - s)} {fmt(cy - s * 0.3)}"
            f"C{fmt(cx - s)} {fmt(cy - s * 0.85)} {fmt(cx - s * 0.2)} {fmt(cy - s * 0.95)} "
            f"{fmt(cx)} {fmt(cy - s * 0.45)}"
            f"C{fmt(cx + s * 0.2)} {fmt(cy - s * 0.95)} {fmt(cx + s)} {fmt(cy - s * 0.85)} "
            f"{fmt(cx + s)} {fmt(cy - s * 0.3)}"
            f"C{fmt(cx + s)} {fmt(cy + s * 0.2)} {fmt(cx + s * 0.2)} {fmt(cy + s * 0.7)} "
            f"{fmt(cx)} {fmt(cy + s * 0.9)}Z")


def heart(cx, cy, size, fill="#ff4d6d", stroke=OUTLINE, width=2.5, opacity=None):
    return path(heart_path(cx, cy, size), fill, stroke, width, opacity)


def sparkle(cx, cy, size, fill="#fff6a8", stroke=OUTLINE, width=2):
    """A four-pointed twinkle."""
    s, k = size / 2, size * 0.12
    d = (f"M{fmt(cx)} {fmt(cy - s)}Q{fmt(cx + k)} {fmt(cy - k)} {fmt(cx + s)} {fmt(cy)}"
         f"Q{fmt(cx + k)} {fmt(cy + k)} {fmt(cx)} {fmt(cy + s)}"
         f"Q{fmt(cx - k)} {fmt(cy + k)} {fmt(cx - s)} {fmt(cy)}"
         f"Q{fmt(cx - k)} {fmt(cy - k)} {fmt(cx)} {fmt(cy - s)}Z")
    return path(d, fill, stroke, width)


class Svg:
    """One SVG document: size, gradient definitions and body elements."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self._defs = []
        self._body = []
        self._next_id = 0

    def add(self, *elements):
        for element in elements:
            if isinstance(element, (list, tuple)):
                self.add(*element)
            elif element:
                self._body.append(element)

    def _id(self, prefix):
        self._next_id += 1
        return f"{prefix}{self._next_id}"

    @staticmethod
    def _stops(stops):
        out = ""
        for offset, colour, *rest in stops:
            opacity = f' stop-opacity="{fmt(rest[0])}"' if rest else ""
            out += f'<stop offset="{fmt(offset)}" stop-color="{colour}"{opacity}/>'
        return out

    def linear(self, x1, y1, x2, y2, stops):
        """A linear gradient in user space; returns the fill reference."""
        gid = self._id("l")
        self._defs.append(
            f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{fmt(x1)}" '
            f'y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}">{self._stops(stops)}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, cx, cy, r, stops, fx=None, fy=None):
        """A radial gradient in user space; returns the fill reference."""
        gid = self._id("r")
        focus = ""
        if fx is not None:
            focus = f' fx="{fmt(fx)}" fy="{fmt(fy)}"'
        self._defs.append(
            f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{fmt(cx)}" '
            f'cy="{fmt(cy)}" r="{fmt(r)}"{focus}>{self._stops(stops)}</radialGradient>')
        return f"url(#{gid})"

    def embed(self, other, transform=""):
        """Draws another document inside this one (its gradients are renamed to stay unique)."""
        self._next_id += 1
        prefix = f"e{self._next_id}"

        def rename(text):
            text = re.sub(r'id="(\w+)"', lambda m: f'id="{prefix}{m.group(1)}"', text)
            return re.sub(r"url\(#(\w+)\)", lambda m: f"url(#{prefix}{m.group(1)})", text)

        self._defs.extend(rename(d) for d in other._defs)
        self._body.append(group([rename(b) for b in other._body], transform))

    def render(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" '
                f'height="{self.height}" viewBox="0 0 {self.width} {self.height}">\n')
        defs = ""
        if self._defs:
            defs = "<defs>\n" + "\n".join(self._defs) + "\n</defs>\n"
        return head + defs + "\n".join(self._body) + "\n</svg>\n"


class ArtSet:
    """Collects every sprite with its manifest entry and writes them out."""

    def __init__(self, root):
        self.root = root
        self.groups = {}
        self._files = {}

    def put(self, group_name, rel_path, svg, pivot=(0.5, 0.5), **info):
        if rel_path in self._files:
            raise ValueError(f"duplicate sprite {rel_path}")
        self._files[rel_path] = svg.render()
        name = os.path.splitext(os.path.basename(rel_path))[0]
        entry = {
            "name": name,
            "path": rel_path,
            "size": [svg.width, svg.height],
            "pivot": [round(pivot[0], 4), round(pivot[1], 4)],
            "worldSize": [round(svg.width / PIXELS_PER_UNIT, 4),
                          round(svg.height / PIXELS_PER_UNIT, 4)],
        }
        entry.update(info)
        self.groups.setdefault(group_name, []).append(entry)

    def files(self):
        return dict(self._files)

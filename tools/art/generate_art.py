#!/usr/bin/env python3
"""Writes every Hivelark sprite as SVG under content/art/ and the art manifest.

Run from anywhere: python3 tools/art/generate_art.py
The output is deterministic; the SVGs and content/art/manifest.json are committed
because the game loads them directly.
"""

import json
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import common  # noqa: E402
import creatures  # noqa: E402
import hazards  # noqa: E402
import pets  # noqa: E402
import scenery  # noqa: E402
import ui  # noqa: E402

ART_DIR = os.path.normpath(os.path.join(HERE, "..", "..", "content", "art"))
GROUP_FOLDERS = ["pets", "creatures", "hazards", "scenery", "ui"]


def build():
    art = common.ArtSet(ART_DIR)
    pets.generate(art)
    creatures.generate(art)
    hazards.generate(art)
    scenery.generate(art)
    ui.generate(art)
    return art


def manifest(art):
    return {
        "pixelsPerUnit": common.PIXELS_PER_UNIT,
        "pivotOrigin": "bottom-left",
        "skins": pets.SKINS,
        "genders": pets.GENDERS,
        "poses": pets.POSES,
        "petSlots": [{"slot": i, "gender": g, "pose": p} for i, (g, p) in enumerate(pets.SLOT_ORDER)],
        "groups": art.groups,
    }


def write(art):
    files = art.files()
    # Remove sprites that the generator no longer makes, so the folder matches the manifest.
    for folder in GROUP_FOLDERS:
        full = os.path.join(ART_DIR, folder)
        os.makedirs(full, exist_ok=True)
        for name in os.listdir(full):
            rel = f"{folder}/{name}"
            if name.endswith(".svg") and rel not in files:
                os.remove(os.path.join(full, name))
    for rel, text in sorted(files.items()):
        with open(os.path.join(ART_DIR, rel), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    with open(os.path.join(ART_DIR, "manifest.json"), "w", encoding="utf-8", newline="\n") as f:
        json.dump(manifest(art), f, indent=1)
        f.write("\n")
    return len(files)


def main():
    count = write(build())
    print(f"wrote {count} sprites and manifest.json to {ART_DIR}")


if __name__ == "__main__":
    main()

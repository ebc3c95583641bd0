"""Keeps the mode and testing-theme lists under content/themes/ in step with a level generator.

A generator owns a set of level names: its names are taken out of a list and put back, in the
generator's order, where the first of them stood (at the end if none was listed), so other
generators' entries are kept in place.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
THEMES = os.path.join(ROOT, "content", "themes")


def update_list(theme_file, levels, replace=False):
    """levels: the generator's Level objects in order. replace: the list holds only these."""
    path = os.path.join(THEMES, theme_file)
    with open(path) as f:
        text = f.read()
    data = json.loads(text)
    owned = {l.name for l in levels}
    names, assets = [], []
    at = None
    if not replace:
        for name, asset in zip(data.get("listOfLevels", []), data.get("arrayOfAssetLevels", [])):
            if name in owned:
                if at is None:
                    at = len(names)
                continue
            names.append(name)
            assets.append(asset)
    if at is None:
        at = len(names)
    names[at:at] = [l.name for l in levels]
    assets[at:at] = ["levels/%s/%s.json" % (l.folder, l.name) for l in levels]
    data["listOfLevels"] = names
    data["arrayOfAssetLevels"] = assets
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        if text.endswith("\n"):
            f.write("\n")

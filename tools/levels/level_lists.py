"""Keeps the mode and testing-theme lists under content/themes/ in step with a level generator.

A generator owns a set of level names: its names are taken out of a list and put back, in the
generator's order, after the names it does not own, so other generators' entries are kept.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
THEMES = os.path.join(ROOT, "content", "themes")


def update_list(theme_file, levels, replace=False):
    """levels: the generator's Level objects in order. replace: the list holds only these."""
    path = os.path.join(THEMES, theme_file)
    with open(path) as f:
        data = json.load(f)
    owned = {l.name for l in levels}
    names, assets = [], []
    if not replace:
        for name, asset in zip(data.get("listOfLevels", []), data.get("arrayOfAssetLevels", [])):
            if name not in owned:
                names.append(name)
                assets.append(asset)
    for l in levels:
        names.append(l.name)
        assets.append("levels/%s/%s.json" % (l.folder, l.name))
    data["listOfLevels"] = names
    data["arrayOfAssetLevels"] = assets
    with open(path, "w") as f:
        json.dump(data, f, indent=1)

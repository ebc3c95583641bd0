#!/usr/bin/env python3
"""Plays a new player's way through the menus in a real window under Xvfb, as a player would,
and saves a screenshot of each screen: home -> skins panel -> Tiger -> home in Tiger ->
Combo levels 1 and 2 won -> back to the level list -> level 3 from the list -> won -> Next ->
back to the level list with level 4 open.

Usage: tools/clickpath/menu_path.py GAME_BINARY OUT_FOLDER [--display :105] [--screen 1280x1024]
Needs Xvfb, xdotool and ImageMagick's import. Positions are the UI's own reference positions
(1080 x 1920 portrait), mapped onto the window's fitted portrait picture.
"""
import argparse, json, os, shutil, subprocess, sys, tempfile, time

ap = argparse.ArgumentParser()
ap.add_argument("game")
ap.add_argument("out")
ap.add_argument("--display", default=":105")
ap.add_argument("--screen", default="1280x1024")
args = ap.parse_args()
os.makedirs(args.out, exist_ok=True)
env = dict(os.environ, DISPLAY=args.display, SDL_AUDIODRIVER="dummy")
xvfb = subprocess.Popen(["Xvfb", args.display, "-screen", "0", args.screen + "x24", "-nolisten", "tcp"],
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
data = tempfile.mkdtemp()
game = None
try:
    time.sleep(1)
    game = subprocess.Popen([args.game, "--data-dir", data], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(4)
    win = subprocess.check_output(["xdotool", "search", "--name", "Hivelark"], env=env).split()[0].decode()

    def geometry():
        out = subprocess.check_output(["xdotool", "getwindowgeometry", "--shell", win], env=env).decode()
        g = dict(line.split("=") for line in out.split())
        return int(g["WIDTH"]), int(g["HEIGHT"])

    def ref_to_window(x, y):  # reference units from the top left
        w, h = geometry()
        s = min(w / 1080, h / 1920)
        return round((w - 1080 * s) / 2 + x * s), round((h - 1920 * s) / 2 + y * s)

    def tap(x, y, wait=1.0):
        px, py = ref_to_window(x, y)
        subprocess.run(["xdotool", "mousemove", "--window", win, str(px), str(py), "click", "1"], env=env)
        time.sleep(wait)

    def world_to_ref(x, y):  # the game camera after the fit of a 24-unit-wide level
        return (x + 5) / 10 * 1080, (9.39 - y) / 17.78 * 1920

    def draw(stroke):
        pts = [tuple(map(float, p.split(","))) for p in stroke.split()]
        px, py = ref_to_window(*world_to_ref(*pts[0]))
        subprocess.run(["xdotool", "mousemove", "--window", win, str(px), str(py), "mousedown", "1"], env=env)
        for p in pts[1:]:
            px, py = ref_to_window(*world_to_ref(*p))
            subprocess.run(["xdotool", "mousemove", "--window", win, str(px), str(py)], env=env)
            time.sleep(0.08)
        subprocess.run(["xdotool", "mouseup", "1"], env=env)

    def shot(name):
        path = os.path.join(args.out, name + ".png")
        subprocess.run(["import", "-window", "root", path], env=env)
        print("saved", path)

    def level_button(k, count):  # centre of level k in the level list's grid
        rows = (count + 4) // 5
        h = rows * 172 + (rows - 1) * 14
        col, row = (k - 1) % 5, (k - 1) // 5
        x = -458 + col * 186 + 86
        y = h / 2 - row * 186 - 86 - 60
        return 540 + x, 960 - y

    shields = {
        1: "-2.20,-6.85 -2.09,-6.03 -1.78,-5.29 -1.29,-4.71 -0.68,-4.33 0.00,-4.20 0.68,-4.33 1.29,-4.71 1.78,-5.29 2.09,-6.03 2.20,-6.85",
        2: "-0.53,-6.85 -0.42,-6.03 -0.11,-5.29 0.38,-4.71 0.99,-4.33 1.67,-4.20 2.35,-4.33 2.96,-4.71 3.45,-5.29 3.76,-6.03 3.87,-6.85",
        3: "-2.40,-6.85 -2.28,-5.91 -1.94,-5.06 -1.41,-4.38 -0.74,-3.95 0.00,-3.80 0.74,-3.95 1.41,-4.38 1.94,-5.06 2.28,-5.91 2.40,-6.85",
    }
    levels = len(json.load(open(os.path.join(os.path.dirname(__file__), "../../content/themes/combo.json")))["arrayOfAssetLevels"])
    NEXT = (740, 1390)
    BACK_IN_GAME = (110, 350)

    shot("01_home")
    tap(140, 1800, 1.5)           # Skins
    shot("02_skins_panel")
    tap(390, 1540, 0.5)           # Tiger
    shot("03_tiger_chosen")
    tap(125, 115, 1.5)            # the panel's back button
    shot("04_home_tiger")
    tap(285, 540, 3)              # Combo: its stored level, 1
    shot("05_level1")
    for level in (1, 2):
        draw(shields[level])
        time.sleep(13)
        shot("06_won_level%d" % level)
        tap(*NEXT, 3)
    shot("07_level3")
    tap(*BACK_IN_GAME, 3)         # back to the menu: the level list opens
    shot("08_level_list")
    tap(*level_button(3, levels), 3)
    shot("09_level3_from_list")
    draw(shields[3])
    time.sleep(13)
    shot("10_won_level3")
    tap(*NEXT, 3)
    tap(*BACK_IN_GAME, 3)
    shot("11_level_list_level4_open")
finally:
    if game:
        game.terminate()
        game.wait()
    xvfb.terminate()
    shutil.rmtree(data, ignore_errors=True)

#!/usr/bin/env bash
# Plays the first steps of the game in a real window under Xvfb, as a player would, and saves a
# screenshot of each screen: menu -> Combo -> level 1 -> draw a shield -> won screen -> Next ->
# level 2. Needs Xvfb, xdotool and ImageMagick's import.
# Usage: tools/clickpath/click_path.sh [build/relwithdebinfo/game/hivelark] [output folder]
set -euo pipefail
game="${1:-build/relwithdebinfo/game/hivelark}"
out="${2:-build/click-path}"
mkdir -p "$out"
data="$(mktemp -d)"
export DISPLAY=:93
Xvfb "$DISPLAY" -screen 0 800x1100x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $game_pid $xvfb 2>/dev/null || true; rm -rf "$data"' EXIT
sleep 1
SDL_AUDIODRIVER=dummy "$game" --data-dir "$data" >/dev/null 2>&1 &
game_pid=$!
sleep 3
win="$(xdotool search --name Hivelark | head -1)"
shot() { import -window root "$out/$1.png"; echo "saved $out/$1.png"; }
# World units to window pixels (540 x 960 window, camera fitted to a 24-unit-wide level).
px() { python3 -c "import sys; x,y=map(float,sys.argv[1:]); print(round((x+5)/10*540), round((9.39-y)/17.78*960))" "$@"; }

shot 1_menu
xdotool mousemove --window "$win" 142 270 click 1   # the Combo button
sleep 3
shot 2_level1
read -r x y <<<"$(px -2.5 -6.85)"
xdotool mousemove --window "$win" "$x" "$y" mousedown 1
for p in "-2.45 -5.9" "-2.4 -5" "-1.5 -4.3" "-0.75 -4.1" "0 -4" "0.75 -4.1" "1.5 -4.3" "2.4 -5" "2.45 -5.9" "2.5 -6.85"; do
  read -r x y <<<"$(px $p)"
  xdotool mousemove --window "$win" "$x" "$y"
  sleep 0.08
done
xdotool mouseup 1
sleep 2
shot 3_drawn
sleep 12
shot 4_won
xdotool mousemove --window "$win" 370 695 click 1   # Next
sleep 3
shot 5_level2

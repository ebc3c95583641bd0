#!/usr/bin/env bash
# Walks through the rating flow in a real window under Xvfb, as a new user would: starts
# hivelark_services on loopback (own certificate, database and configuration), starts the game
# pointed at it (Amazon build), wins Combo levels until the game asks for a rating, gives two
# stars, writes a review and sends it, saving a screenshot of each step; then prints what the
# server's database holds. Needs Xvfb, xdotool, ImageMagick's import, openssl and python3.
# Usage: tools/services/rating_walkthrough.sh [build folder] [output folder]
set -euo pipefail
build="${1:-build/relwithdebinfo}"
out="${2:-build/rating-walkthrough}"
mkdir -p "$out"
work="$(mktemp -d)"
export DISPLAY="${WALKTHROUGH_DISPLAY:-:94}"
Xvfb "$DISPLAY" -screen 0 800x1100x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
server_pid=""; game_pid=""
trap 'kill $game_pid $server_pid $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 \
    -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 \
    -keyout "$work/key.pem" -out "$work/cert.pem" >/dev/null 2>&1
echo '{"amazon_rateusenabled": true, "amazon_rateusbehavior": 1, "amazon_secondaryevent": "expA", "amazon_thirdevent": "expB"}' \
    > "$work/config.json"
"$build/tools/services/hivelark_services" --db "$out/services.db" --config "$work/config.json" \
    --http-port 0 --https-port 0 --cert "$work/cert.pem" --key "$work/key.pem" \
    --ready-file "$work/ready.json" > "$out/server.log" &
server_pid=$!
for _ in $(seq 100); do [ -f "$work/ready.json" ] && break; sleep 0.05; done
http=$(python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['http_port'])" "$work/ready.json")
https=$(python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['https_port'])" "$work/ready.json")
sleep 1
SDL_AUDIODRIVER=dummy "$build/game/hivelark" --data-dir "$work/data" --set store.flavour=amazon \
    --set remote_config.server_url="http://127.0.0.1:$http" \
    --set analytics.server_url="http://127.0.0.1:$http" \
    --set connectivity.host=127.0.0.1 --set connectivity.port="$http" \
    --set review.server_url="https://127.0.0.1:$https" --set review.ca_file="$work/cert.pem" \
    > "$out/game.log" 2>&1 &
game_pid=$!
sleep 4
win="$(xdotool search --name Hivelark | head -1)"
shot() { import -window root "$out/$1.png"; echo "saved $out/$1.png"; }
# World units to window pixels (540 x 960 window, camera fitted to a 24-unit-wide level).
px() { python3 -c "import sys; x,y=map(float,sys.argv[1:]); print(round((x+5)/10*540), round((9.39-y)/17.78*960))" "$@"; }
draw() {
  local first=1
  for p in $1; do
    read -r x y <<<"$(px ${p/,/ })"
    if [ $first = 1 ]; then xdotool mousemove --window "$win" "$x" "$y" mousedown 1; first=0
    else xdotool mousemove --window "$win" "$x" "$y"; fi
    sleep 0.08
  done
  xdotool mouseup 1
}
strokes=(
  "-2.20,-6.85 -2.09,-6.03 -1.78,-5.29 -1.29,-4.71 -0.68,-4.33 0.00,-4.20 0.68,-4.33 1.29,-4.71 1.78,-5.29 2.09,-6.03 2.20,-6.85"
  "-0.53,-6.85 -0.42,-6.03 -0.11,-5.29 0.38,-4.71 0.99,-4.33 1.67,-4.20 2.35,-4.33 2.96,-4.71 3.45,-5.29 3.76,-6.03 3.87,-6.85"
  "-2.40,-6.85 -2.28,-5.91 -1.94,-5.06 -1.41,-4.38 -0.74,-3.95 0.00,-3.80 0.74,-3.95 1.41,-4.38 1.94,-5.06 2.28,-5.91 2.40,-6.85"
  "-2.00,-6.85 -1.90,-5.54 -1.62,-4.35 -1.18,-3.41 -0.62,-2.81 0.00,-2.60 0.62,-2.81 1.18,-3.41 1.62,-4.35 1.90,-5.54 2.00,-6.85"
  "-2.75,-3.50 -2.62,-3.13 -2.22,-2.79 -1.62,-2.53 -0.85,-2.36 0.00,-2.30 0.85,-2.36 1.62,-2.53 2.22,-2.79 2.62,-3.13 2.75,-3.50"
  "-2.10,-6.85 -2.00,-5.85 -1.70,-4.94 -1.23,-4.22 -0.65,-3.76 0.00,-3.60 0.65,-3.76 1.23,-4.22 1.70,-4.94 2.00,-5.85 2.10,-6.85"
  "-2.80,-6.85 -2.69,-6.03 -2.38,-5.29 -1.89,-4.71 -1.28,-4.33 -0.60,-4.20 0.08,-4.33 0.69,-4.71 1.18,-5.29 1.49,-6.03 1.60,-6.85"
)
shot 0_menu
xdotool mousemove --window "$win" 142 270 click 1   # the Combo button
sleep 3
asked=0
for i in "${!strokes[@]}"; do
  level=$((i + 1))
  draw "${strokes[$i]}"
  sleep 12
  shot "level${level}_won"
  if grep -q "rate us: dialog opened" "$out/game.log"; then asked=$level; break; fi
  xdotool mousemove --window "$win" 370 695 click 1   # Next
  sleep 3
done
[ "$asked" != 0 ] || { echo "the game never asked for a rating"; exit 1; }
echo "asked for a rating after level $asked"
shot 1_stars
xdotool mousemove --window "$win" 190 500 click 1   # the second star
sleep 2
shot 2_form
xdotool mousemove --window "$win" 270 465 click 1   # the text field
sleep 0.5
xdotool type --delay 40 "Bees & honey: more levels, please"
sleep 0.5
shot 3_typed
xdotool mousemove --window "$win" 270 600 click 1   # Send
sleep 3
shot 4_sent
kill "$game_pid"; wait "$game_pid" 2>/dev/null || true; game_pid=""
kill "$server_pid"; wait "$server_pid" 2>/dev/null || true; server_pid=""
python3 - "$out/services.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
print("reviews:", db.execute("SELECT stars, app_bundle, app_version, platform, feedback FROM reviews").fetchall())
for row in db.execute("SELECT e.event_name, group_concat(p.key || '=' || p.value, ', ') FROM analytics_events e JOIN analytics_properties p ON p.event_id = e.id GROUP BY e.id ORDER BY e.id"):
    print("event:", row)
PY

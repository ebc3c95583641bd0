#!/usr/bin/env bash
# Soak test in the sanitizer build with leak detection on:
#   1. plays ROUNDS headless rounds (default 300) over every shipped level of every mode, each
#      with its stored solution (or a useless stroke when there is none) and a changing seed;
#      any sanitizer report or crash fails the run;
#   2. runs one headless game of FRAMES frames (default 100000) and samples its resident memory:
#      the last quarter may not be more than 10 % above the first quarter.
#   scripts/soak.sh [ROUNDS] [FRAMES]
# Builds build/san when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-300}"
frames="${2:-100000}"
[ -x build/san/game/hivelark ] || { cmake -S . -B build/san -DCMAKE_BUILD_TYPE=Sanitize >/dev/null && cmake --build build/san -j4 --target hivelark; }
game=build/san/game/hivelark
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# mode name, level number and stroke of every shipped level
python3 - > "$work/levels" <<'PY'
import json, glob, os
modes = {"combo": "Combo", "couple": "Couple", "wasp": "Wasp", "bomb": "Bomb", "crocodile": "Crocodile",
         "spider": "Spider", "queen_bee": "QueenBee", "beetle": "Beetle"}
for file, mode in modes.items():
    path = f"content/themes/{file}.json"
    if not os.path.exists(path):
        continue
    names = json.load(open(path)).get("listOfLevels", [])
    for number, name in enumerate(names, 1):
        stroke = "4,8 4.5,8.5"
        solution = f"content/solutions/{name}.json"
        if os.path.exists(solution):
            stroke = json.load(open(solution))["stroke"]
        print(f"{mode}\t{number}\t{stroke}")
PY
count=$(wc -l < "$work/levels")
echo "soak: $rounds rounds over $count levels"
failed=0
for ((i = 0; i < rounds; i++)); do
  IFS=$'\t' read -r mode level stroke < <(sed -n "$((i % count + 1))p" "$work/levels")
  rm -rf "$work/data"
  if ! "$game" --headless --mode "$mode" --level "$level" --stroke "$stroke" --seconds 12 --seed "$i" \
      --data-dir "$work/data" > "$work/out" 2> "$work/err"; then
    echo "soak: round $i ($mode $level) failed:"; tail -20 "$work/err"; failed=1
  elif grep -q "ERROR: \(AddressSanitizer\|LeakSanitizer\)\|runtime error" "$work/err"; then
    echo "soak: round $i ($mode $level) reported:"; grep -m5 "ERROR\|runtime error" "$work/err"; failed=1
  fi
done

echo "soak: $frames frames, sampling memory"
"$game" --headless --frames "$frames" --data-dir "$work/long" 2> "$work/long.err" &
pid=$!
: > "$work/rss"
while kill -0 "$pid" 2> /dev/null; do
  awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2> /dev/null >> "$work/rss" || true
  sleep 1
done
wait "$pid" || { echo "soak: the long run failed"; tail -20 "$work/long.err"; failed=1; }
python3 - "$work/rss" <<'PY' || failed=1
import sys
rss = [int(x) for x in open(sys.argv[1]) if x.strip()]
if len(rss) < 8:
    print(f"soak: too few memory samples ({len(rss)})"); sys.exit(0)
q = len(rss) // 4
first, last = max(rss[q:2*q]), max(rss[-q:])
print(f"soak: resident memory {first} kB early, {last} kB late")
sys.exit(0 if last <= first * 1.10 else 1)
PY
[ $failed -eq 0 ] && echo "soak: passed" || echo "soak: FAILED"
exit $failed

#!/usr/bin/env bash
# Fuzzes every loader and decoder of what the game reads from disk with libFuzzer, each for
# SECONDS (default 60): the preferences file, encrypted values, settings.json, content files and
# the JSON reader itself (held against nlohmann's parser).
#   scripts/fuzz.sh [SECONDS] [TARGET...]
# Builds with clang in build/fuzz. The seed corpus is fuzz/corpus/<target> plus the shipped
# content; new interesting inputs go to build/fuzz/corpus/<target>, crash inputs to
# fuzz/crashes/<target> (commit them: CTest replays every one in every build).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(preferences encrypted_value settings content json_text)
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHIVELARK_FUZZ=ON \
  -DBUILD_TESTING=OFF >/dev/null
cmake --build build/fuzz -j4 --target $(printf 'fuzz_%s ' "${targets[@]}")
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
status=0
for t in "${targets[@]}"; do
  mkdir -p "build/fuzz/corpus/$t" "fuzz/crashes/$t"
  # Seeds: the target's own corpus where it has one, plus shipped files for some targets.
  seeds=()
  [ -d "fuzz/corpus/$t" ] && seeds+=("fuzz/corpus/$t")
  case "$t" in
    content) seeds+=(content/levels content/prefabs content/scenes) ;;
    json_text) seeds+=(content/levels content/prefabs content/scenes content/anim) ;;
    settings) cp content/settings.json "build/fuzz/corpus/$t/shipped-settings.json" ;;
  esac
  echo "fuzz: $t for ${seconds}s"
  # -max_len covers the largest shipped content files.
  if ! "build/fuzz/fuzz/fuzz_$t" "build/fuzz/corpus/$t" "${seeds[@]}" -max_total_time="$seconds" \
      -max_len=65536 -timeout=20 -rss_limit_mb=4096 -artifact_prefix="fuzz/crashes/$t/" -print_final_stats=1; then
    echo "fuzz: $t found a crash, saved in fuzz/crashes/$t/"
    status=1
  fi
done
exit $status

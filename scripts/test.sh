#!/usr/bin/env bash
# Sets up, builds and runs every test: once in the normal build, once with AddressSanitizer and
# UndefinedBehaviorSanitizer. Window tests run under Xvfb when no display is present.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs="$(nproc 2>/dev/null || echo 2)"
run_tests() {
  local type="$1" dir="build/${1,,}"
  bash scripts/build.sh "$type"
  echo "== tests ($type)"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 600
}
xvfb_pid=""
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  export DISPLAY=:97
  Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true' EXIT
  sleep 1
fi
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
run_tests RelWithDebInfo
run_tests Sanitize
echo "== all tests passed"

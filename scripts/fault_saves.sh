#!/usr/bin/env bash
# The long run of the save fault tests: 1000 processes killed with SIGKILL at random moments of
# saving, and two writers into one folder for ten seconds (CTest runs a few seconds of each).
#   scripts/fault_saves.sh [ROUNDS] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-1000}"
build="${2:-build/rel}"
[ -x "$build/tests/test_engine_platform" ] || cmake --build "$build" -j4 --target test_engine_platform
HIVELARK_FAULT_ROUNDS="$rounds" "$build/tests/test_engine_platform" --gtest_filter='SaveFaultTest.*'

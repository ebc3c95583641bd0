#!/usr/bin/env bash
# Configures and builds one build type into build/<type> (default RelWithDebInfo).
set -euo pipefail
cd "$(dirname "$0")/.."
type="${1:-RelWithDebInfo}"
dir="build/${type,,}"
jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type" >/dev/null
cmake --build "$dir" -j"$jobs"

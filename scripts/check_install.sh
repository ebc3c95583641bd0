#!/usr/bin/env bash
# Installs a build under a fresh prefix and plays a round with the installed game from another
# folder, with no hint where its content is: it must find it from where it is installed.
#   scripts/check_install.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null
test -f "$prefix/share/applications/hivelark.desktop"
test -f "$prefix/share/icons/hicolor/scalable/apps/hivelark.svg"
grep -q '^Icon=hivelark$' "$prefix/share/applications/hivelark.desktop"
for font in DejaVuSans.ttf DejaVuSans-Bold.ttf LICENSE; do
  test -f "$prefix/share/hivelark/content/fonts/$font"
done
cd /
report=$(env -u HIVELARK_CONTENT_DIR SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$prefix/bin/hivelark" \
  --headless --mode Combo --level 1 --stroke "-2.5,-6.85 -2.4,-5 -1.5,-4.3 0,-4 1.5,-4.3 2.4,-5 2.5,-6.85" \
  --seconds 12 --report --data-dir "$prefix/data")
echo "$report" | grep -q '"outcome":"won"' || { echo "installed game did not win: $report"; exit 1; }
echo "install: the installed game plays from $(pwd)"

#!/bin/bash
# Screenshots of the shop sample in the real Umbrello, for docs/modelling-in-umbrello.md and
# the README: each opens a copy of examples/shop/shop.xmi on one of its diagrams under Xvfb
# (umbrello-save.sh does the running) and photographs the screen.
#
#   umbrello-screenshots.sh [OUT_DIR]     default: docs/images
#
# Needs (Debian 12): apt-get install -y --no-install-recommends \
#     umbrello xvfb xdotool imagemagick x11-apps openbox dbus-x11
set -eu
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../.." && pwd)
out=$(mkdir -p "${1:-$source/docs/images}" && cd "${1:-$source/docs/images}" && pwd)
missing=""
for tool in umbrello5 Xvfb xdotool import openbox dbus-daemon; do command -v "$tool" >/dev/null || missing=1; done
if [ -n "$missing" ]; then
  apt-get install -y --no-install-recommends umbrello xvfb xdotool imagemagick x11-apps openbox dbus-x11 >/dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name diagram-id: the window with that diagram open.
shot() {
  sed "s/<docsettings viewid=\"[^\"]*\"/<docsettings viewid=\"$2\"/" "$source/examples/shop/shop.xmi" >"$work/shop.xmi"
  # The welcome page's dock closed (its close box at the screen's top right), so that the
  # diagram has the room.
  BEFORE_SHOT="xdotool mousemove 1593 120 click 1; sleep 1" SHOT="$work/$1.png" \
    bash "$here/umbrello-save.sh" xmi12 "$work/shop.xmi" >/dev/null
  convert "$work/$1.png" -crop 1600x${3:-700}+0+0 +repage "$out/$1.png"
  echo "wrote $out/$1.png"
}

shot umbrello-beans dg_ejbs 520
shot umbrello-references dg_beans 720
shot umbrello-web dg_web 720

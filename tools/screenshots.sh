#!/bin/sh
# Photographs the real windows on the bundled sample application under Qt's offscreen
# platform, as PNG files in docs/screenshots/ (or the folder given): the wizard's five pages,
# the folder dialog, the output window and the XML descriptor editor at the system's sizes;
# the wizard made larger, at twice the pixels and with an 18-point font; and all of it in
# German.
set -eu
cd "$(dirname "$0")/.."
out="${1:-docs/screenshots}"
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Debug >/dev/null
# The sample's classes are compiled by the build; a deployment gathers them.
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target j2eedeploy_screenshots shop_classes
shots() { QT_QPA_PLATFORM=offscreen build/j2eedeploy_screenshots "$out" examples/shop/model.xml "$@"; }
LC_ALL=C shots
LC_ALL=C shots --prefix enlarged- --size 720x620 --pages 1,2 --no-dialogs
LC_ALL=C QT_SCALE_FACTOR=2 shots --prefix 2x- --pages 0,1 --no-dialogs
LC_ALL=C shots --prefix 18pt- --points 18 --pages 0,1 --no-dialogs
LC_ALL=de_DE.UTF-8 shots --prefix de-

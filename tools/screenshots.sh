#!/bin/sh
# Photographs the real windows on the bundled sample application under Qt's offscreen
# platform: the wizard's five pages, the folder dialog, the output window and the XML
# descriptor editor, as PNG files in docs/screenshots/ (or the folder given).
set -eu
cd "$(dirname "$0")/.."
out="${1:-docs/screenshots}"
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Debug >/dev/null
# The sample's classes are compiled by the build; a deployment gathers them.
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target j2eedeploy_screenshots shop_classes
QT_QPA_PLATFORM=offscreen LC_ALL=C build/j2eedeploy_screenshots "$out" examples/shop/model.xml

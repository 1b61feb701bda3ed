#!/bin/sh
# Installs what is missing, builds the program and runs it on the bundled sample application.
# Without arguments it shows what the wizard would deploy of the whole sample to the Sun
# J2EE Reference Implementation; with arguments they go to the program as they are.
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Debug >/dev/null
# The sample's classes are compiled by the build, so build everything.
cmake --build build -j "$(nproc 2>/dev/null || echo 2)"
if [ "$#" -eq 0 ]; then
  set -- --model examples/shop/model.xml --batch --select all --dry-run \
    --target "Sun J2EE Reference Implementation (J2EE 1.3)"
fi
exec build/j2eedeploy "$@"

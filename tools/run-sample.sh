#!/bin/sh
# Installs what is missing, builds the program and runs it on the bundled sample application.
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target j2eedeploy
exec build/j2eedeploy "$@"

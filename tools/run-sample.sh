#!/bin/sh
# Installs what is missing, builds the program and opens the wizard on the bundled sample
# application. --summary prints instead what the wizard would deploy of the whole sample to
# the Sun J2EE Reference Implementation, without a window; any other arguments go to the
# program as they are.
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Debug >/dev/null
# The sample's classes are compiled by the build, so build everything.
cmake --build build -j "$(nproc 2>/dev/null || echo 2)"
summary() {
  exec build/j2eedeploy --model examples/shop/model.xml --batch --select all --dry-run \
    --target "Sun J2EE Reference Implementation (J2EE 1.3)"
}
if [ "$#" -eq 0 ]; then
  if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
    echo "run-sample: no display for the wizard's window; the summary instead:" >&2
    summary
  fi
  exec build/j2eedeploy --model examples/shop/model.xml
fi
if [ "$1" = "--summary" ]; then
  summary
fi
exec build/j2eedeploy "$@"

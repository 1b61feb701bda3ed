#!/bin/sh
# Installs what is missing, then builds and runs every test twice: a plain build (build/)
# and one under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/).
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
for variant in plain asan; do
  if [ "$variant" = plain ]; then dir=build; flags=""; else dir=build-asan; flags="-DDEPLOY_SANITIZE=ON -DDEPLOY_BENCH=OFF"; fi
  echo "=== $variant build ($dir)"
  # shellcheck disable=SC2086
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DDEPLOY_WERROR=ON $flags >/dev/null
  cmake --build "$dir" -j "$jobs"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$dir" -j "$jobs" --output-on-failure
done

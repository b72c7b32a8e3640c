#!/usr/bin/env bash
# Configures and builds VESK into build/ (program folder: build/program).
#   scripts/build.sh             every target: the program, its tests and benchmarks
#   scripts/build.sh TARGET...   only those targets and what they need
# CMAKE_BUILD_PARALLEL_LEVEL sets the number of parallel jobs (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
if [ $# -gt 0 ]; then
  cmake --build build -j"$jobs" --target "$@"
else
  cmake --build build -j"$jobs"
fi

#!/usr/bin/env bash
# The core in the browser: installs what is missing, builds the core's test programs with em++
# (Debian's emscripten) and runs them under node, through ctest.
#   bash scripts/wasm-tests.sh [BUILD_DIR]      (build-web when none is given)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${1:-build-web}"
jobs="$(nproc)"
bash scripts/setup.sh web
bash scripts/wasm-configure.sh "$build_dir"
cmake --build "$build_dir" -j"$jobs" --target node_tests
ctest --test-dir "$build_dir" --output-on-failure -j"$jobs" -L node

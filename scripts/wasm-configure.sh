#!/usr/bin/env bash
# The one configure line of the browser's build, with Debian's emscripten: the core, its test
# programs for node, and the web page when the checkout has it, with warnings as errors.
#   bash scripts/wasm-configure.sh [BUILD_DIR]      (build-web when none is given)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${1:-build-web}"
# em++'s JavaScript optimizer needs Debian's node modules (acorn), which a node from elsewhere
# does not look for; the build's own links are given them as well.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DLAB_WARNINGS_AS_ERRORS=ON

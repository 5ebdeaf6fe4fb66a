#!/usr/bin/env bash
# Renders every window in its main states to PNG files at 100% and 200%, for reviewing the art.
#   bash scripts/picture-sheet.sh [OUTPUT_DIRECTORY]    (default: out/picture-sheet)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-out/picture-sheet}"
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DLAB_BUILD_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target lab-picture-sheet
QT_SCALE_FACTOR=1 ./build/tools/picture-sheet/lab-picture-sheet "$out/100"
QT_SCALE_FACTOR=2 ./build/tools/picture-sheet/lab-picture-sheet "$out/200"
echo "Pictures in $out/100 and $out/200"

#!/usr/bin/env bash
# Packs a build directory into a Debian package with CPack, for the package tests.
# Usage: make_deb.sh CPACK BUILD_DIR OUT_DIR
set -euo pipefail

cpack="$1"
build="$2"
out="$3"

# A package left by an earlier run must never stand in for this one.
rm -rf "$out"

# Without dpkg-shlibdeps (dpkg-dev) and file, CPack silently writes a package with no Depends.
for tool in dpkg-deb dpkg-shlibdeps file strip; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done

mkdir -p "$out"
"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$out"

shopt -s nullglob
debs=("$out"/*.deb)
if [ ${#debs[@]} -ne 1 ]; then
  echo "FAIL: CPack made ${#debs[@]} packages in $out"
  exit 1
fi
echo "made ${debs[0]}"

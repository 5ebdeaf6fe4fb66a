#!/usr/bin/env bash
# The lab notebook on a full and on a read-only disk: app_tests' SmallDisk cases inside a 64 KB
# filesystem of their own, mounted in a user and mount namespace of the test's own, so that no
# root is needed and nothing outside sees it: notebook_small_disk_test.sh APP_TESTS.
# Exits 77 (skipped) where such a namespace cannot be made.
set -uo pipefail
app_tests="$1"
disk="$(mktemp -d)"
trap 'rm -rf "$disk"' EXIT
if ! unshare -Urm sh -c 'mount -t tmpfs -o size=64k tmpfs "$1"' sh "$disk" 2>/dev/null; then
  echo "SKIP: no mount namespace of our own here (unshare -Urm)"
  exit 77
fi
unshare -Urm sh -c 'mount -t tmpfs -o size=64k tmpfs "$1" && LAB_SMALL_DISK="$1" "$2" --gtest_filter="SmallDisk.*"' \
  sh "$disk" "$app_tests"

#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: once in a plain build with
# warnings as errors, once under AddressSanitizer and UndefinedBehaviorSanitizer (LeakSanitizer
# on); in between, the benchmarks run once, briefly, and the browser's build is made and tested.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
jobs="$(nproc)"

export QT_QPA_PLATFORM=offscreen
unset DISPLAY

echo "== plain build"
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DLAB_WARNINGS_AS_ERRORS=ON
cmake --build build-test -j"$jobs"
ctest --test-dir build-test --output-on-failure -j"$jobs"

echo "== benchmarks, once and briefly, so that they keep working (they never fail on a time)"
bash bench/run.sh --brief --build-dir build-test

echo "== the core and the page in the browser: the core's tests under node, the page in headless Chromium"
bash scripts/web.sh
ctest --test-dir build-web --output-on-failure -j"$jobs"
node bench/web/run.js --brief

echo "== sanitizer build"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DLAB_WARNINGS_AS_ERRORS=ON -DLAB_SANITIZE=ON
cmake --build build-sanitize -j"$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
echo "== all tests passed"

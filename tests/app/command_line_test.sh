#!/usr/bin/env bash
# The real program's command line: --help and --version answer on a machine without a display,
# and anything else is refused with status 2 and the usage on the error stream, before a window.
#   command_line_test.sh PROGRAM
set -uo pipefail
program="$1"
fail() { echo "FAIL: $*"; exit 1; }

out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 "$program" --help 2>/tmp/cl-err.$$)"
status=$?
[ "$status" = 0 ] || fail "--help without a display ended with $status: $(cat /tmp/cl-err.$$)"
grep -q '^用法：photoelectric-lab' <<<"$out" || fail "--help printed: $out"
grep -q -- '--version' <<<"$out" || fail "--help does not name --version"

out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 "$program" --version 2>/tmp/cl-err.$$)"
status=$?
[ "$status" = 0 ] || fail "--version without a display ended with $status"
[[ "$out" =~ ^photoelectric-lab\ [0-9]+\.[0-9]+ ]] || fail "--version printed: $out"

out="$(QT_QPA_PLATFORM=offscreen timeout 10 "$program" --bogus 2>/tmp/cl-err.$$)"
status=$?
err="$(grep -v '^QStandardPaths: ' /tmp/cl-err.$$)"
rm -f /tmp/cl-err.$$
[ "$status" = 2 ] || fail "an unknown option ended with $status"
[ -z "$out" ] || fail "an unknown option printed on the output stream: $out"
[ "$(head -n1 <<<"$err")" = "photoelectric-lab: 未知的选项：--bogus" ] || fail "error stream: $err"
grep -q '^用法：photoelectric-lab' <<<"$err" || fail "no usage after the error: $err"
echo "command line answered as expected"

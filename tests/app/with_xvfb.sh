#!/usr/bin/env bash
# Runs a command against an X server of its own, on the X11 platform: with_xvfb.sh COMMAND...
# LAB_SCREEN_SIZE (WIDTHxHEIGHT) sets the size of its screen.
# Exits 77 (skipped) when there is no Xvfb.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/real_program.sh"
enter_own_network "$@"
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is missing"; exit 77; }
work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
start_x_server "$work" "${LAB_SCREEN_SIZE:-1280x1024}" || { echo "FAIL: Xvfb did not start"; exit 1; }
relax_string_checks_for_x11
mkdir -m 0700 "$work/runtime"
QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" "$@"
status=$?
exit "$status"

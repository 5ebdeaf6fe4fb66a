#!/usr/bin/env bash
# Runs a command against an X server of its own, on the X11 platform: with_xvfb.sh COMMAND...
# Exits 77 (skipped) when there is no Xvfb.
set -uo pipefail
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is missing"; exit 77; }
display=""
for n in $(seq 130 199); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display"; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null' EXIT
for _ in $(seq 100); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.05
done
# In a sanitizer build: libxkbcommon-x11 hands strndup a name that is not NUL-terminated, which
# strict string checks take for an overflow inside the X11 plugin's start-up.
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
runtime="$(mktemp -d)"
chmod 0700 "$runtime"
DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime" "$@"
status=$?
rm -rf "$runtime"
exit "$status"

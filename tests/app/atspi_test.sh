#!/usr/bin/env bash
# The real program read and driven over AT-SPI, the accessibility bus that screen readers such as
# Orca use: on an X server and a session bus of its own, with the accessibility bus started by its
# launcher, a student's script finds the tester by name, presses it, says Yes to the power prompt,
# raises the voltage three times and reads the voltage readout change as the refresh writes it.
# Usage: atspi_test.sh PROGRAM STUDENT   (STUDENT: atspi_student.py)
# Skips (status 77) when Xvfb, dbus-run-session, the bus launcher or Debian's python3 with
# pyatspi is missing.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/real_program.sh"
enter_own_network "$@"

program="$1"
student="$2"
python=/usr/bin/python3
launcher=/usr/libexec/at-spi-bus-launcher

skip() {
  echo "SKIP: $*"
  exit 77
}

if [ "${3:-}" != "--in-session" ]; then
  for tool in Xvfb dbus-run-session; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
  done
  [ -x "$launcher" ] || skip "$launcher is not installed"
  [ -x "$python" ] && "$python" -c 'import pyatspi' 2>/dev/null || skip "pyatspi is not installed"
  # A session bus of our own, gone with the test.
  exec dbus-run-session -- bash "$0" "$program" "$student" --in-session
fi

workdir="$(mktemp -d)"
xvfb_pid=""
launcher_pid=""
program_pid=""
cleanup() {
  for pid in "$program_pid" "$launcher_pid" "$xvfb_pid"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
  rm -rf "$workdir"
}
trap cleanup EXIT

fail() {
  fail_showing "$*" "$workdir"/program.log "$workdir"/launcher.log "$workdir"/xvfb.log
}

start_x_server "$workdir" || fail "Xvfb did not start"
export XDG_RUNTIME_DIR="$workdir/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY

"$launcher" --launch-immediately >"$workdir/launcher.log" 2>&1 &
launcher_pid=$!
# The accessibility bus is there once the launcher answers on the session bus.
for _ in $(seq 600); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1 && break
  kill -0 "$launcher_pid" 2>/dev/null || fail "the bus launcher ended"
  sleep 0.1
done

export QT_QPA_PLATFORM=xcb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
relax_string_checks_for_x11
"$program" >"$workdir/program.log" 2>&1 &
program_pid=$!

status=0
timeout 200 "$python" "$student" || status=$?
kill -0 "$program_pid" 2>/dev/null || fail "the program ended on its own"
[ "$status" -eq 0 ] || fail "the student's script ended with status $status"

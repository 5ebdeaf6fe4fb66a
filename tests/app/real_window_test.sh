#!/usr/bin/env bash
# The real program on an X server of its own: its bench window found by title, 731 by 545 pixels,
# centred and not resizable, and a clean end (status 0) when it is asked to close as a window
# manager's close button does.
# Usage: real_window_test.sh PROGRAM CLOSER   (CLOSER: the x11_close_window helper)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/real_program.sh"
enter_own_network "$@"

program="$1"
closer="$2"
title_part="光电效应实验"
title="        光电效应实验                               制作人：Mirelda "
width=731
height=545
screen_width=1280
screen_height=1024

for tool in Xvfb xdotool xprop xwininfo; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done

workdir="$(mktemp -d)"
xvfb_pid=""
program_pid=""
cleanup() {
  if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then
    kill "$program_pid" 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$workdir"
}
trap cleanup EXIT

fail() {
  fail_showing "$*" "$workdir"/program.log "$workdir"/xvfb.log
}

start_x_server "$workdir" "${screen_width}x${screen_height}" || fail "Xvfb did not start"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
relax_string_checks_for_x11

"$program" >"$workdir/program.log" 2>&1 &
program_pid=$!

window=""
for _ in $(seq 600); do
  window="$(xdotool search --name "$title_part" 2>/dev/null | head -n1 || true)"
  [ -n "$window" ] && break
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended before showing its window"
  sleep 0.1
done
[ -n "$window" ] || fail "no window titled $title_part appeared"
note "the bench window is there"

# The window is mapped once the program has shown it.
for _ in $(seq 600); do
  grep -q 'Map State: IsViewable' <<<"$(xwininfo -id "$window")" && break
  sleep 0.1
done

name="$(xdotool getwindowname "$window")"
[ "$name" = "$title" ] || fail "title is '$name'"

# The window class is the application id, which the desktop entry names as StartupWMClass.
class="$(xprop -id "$window" WM_CLASS)"
grep -q '"org.photoelectriclab.PhotoelectricLab"' <<<"$class" || fail "window class is $class"

info="$(xwininfo -id "$window")"
grep -q "Map State: IsViewable" <<<"$info" || fail "the window is not shown"
actual_width="$(sed -n 's/^ *Width: *//p' <<<"$info")"
actual_height="$(sed -n 's/^ *Height: *//p' <<<"$info")"
[ "$actual_width" = "$width" ] && [ "$actual_height" = "$height" ] ||
  fail "client area is ${actual_width}x${actual_height}"

# Centred: with no window manager there is no frame, so the client area itself is centred.
x="$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")"
y="$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")"
dx=$(( 2 * x + width - screen_width ))
dy=$(( 2 * y + height - screen_height ))
[ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] || fail "window at $x,$y is not centred"

# Not resizable: the size hints tell the window manager that the least and the most size are both
# the client area. (Without a window manager nothing enforces them, so resizing proves nothing.)
hints="$(xprop -id "$window" WM_NORMAL_HINTS)"
grep -q "minimum size: $width by $height" <<<"$hints" || fail "minimum size hint: $hints"
grep -q "maximum size: $width by $height" <<<"$hints" || fail "maximum size hint: $hints"

"$closer" "$window" || fail "could not ask the window to close"
note "asked the bench to close"
expect_clean_exit "$program_pid"
program_pid=""
if [ -n "$(xdotool search --name "$title_part" 2>/dev/null || true)" ]; then
  fail "a window of the program is still there"
fi
echo "PASS"

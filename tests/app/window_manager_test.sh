#!/usr/bin/env bash
# The real program under a real window manager (openbox) on an X server of its own, driven with
# the mouse and read through the window manager's own properties:
#   - the bench and both reminders centred on the screen's available area, frame and all;
#   - the filter box dragged aside, put away by choosing an aperture and opened again comes back
#     where it was dragged; minimised and opened again it is back and active, and a maximised
#     one stays maximised; closed and opened again it is at the system's place again;
#   - the aperture reminder a utility window that nothing owns, with a close button only; a
#     reminder triggered again while open stays where it was moved, a closed one reopens centred.
# Usage: window_manager_test.sh PROGRAM CLOSER   (CLOSER: the x11_close_window helper)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/real_program.sh"
enter_own_network "$@"

program="$1"
closer="$2"
screen_width=1280
screen_height=1024
reminder_title="提醒您"

for tool in Xvfb openbox xdotool xprop xwininfo; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done

workdir="$(mktemp -d)"
xvfb_pid=""
wm_pid=""
program_pid=""
cleanup() {
  for pid in "$program_pid" "$wm_pid" "$xvfb_pid"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
  rm -rf "$workdir"
}
trap cleanup EXIT

fail() {
  fail_showing "$*" "$workdir"/program.log "$workdir"/openbox.log "$workdir"/xvfb.log
}

# Waits for a command to succeed, up to 30 s: long enough for a loaded machine and a sanitizer
# build, and only ever reached when the test fails.
wait_until() {
  for _ in $(seq 300); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

start_x_server "$workdir" "${screen_width}x${screen_height}" || fail "Xvfb did not start"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
relax_string_checks_for_x11

x_ready() { xprop -root WM_NAME >/dev/null 2>&1; }
wait_until x_ready || fail "the X server does not answer"

# The window manager with its stock settings, and a home of its own. On a busy machine its first
# connection may fail; it is given three tries.
mkdir -p "$workdir/home"
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
for _ in 1 2 3; do
  HOME="$workdir/home" XDG_CONFIG_HOME="$workdir/home/.config" XDG_CACHE_HOME="$workdir/home/.cache" \
    openbox --sm-disable >>"$workdir/openbox.log" 2>&1 &
  wm_pid=$!
  wait_until wm_ready && break
  kill "$wm_pid" 2>/dev/null || true
  wait "$wm_pid" 2>/dev/null || true
  wm_pid=""
done
wm_ready || fail "openbox did not start"

# --- What the window manager says about a window.
client_position() {  # "X Y" of the client area's top left
  xwininfo -id "$1" | sed -n 's/^ *Absolute upper-left [XY]: *//p' | tr '\n' ' ' | sed 's/ $//'
}
client_size() {  # "W H"
  xwininfo -id "$1" | sed -n 's/^ *\(Width\|Height\): *//p' | tr '\n' ' ' | sed 's/ $//'
}
mapped() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
unmapped() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsUnMapped'; }
gone() { ! xwininfo -id "$1" >/dev/null 2>&1; }
has_extents() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '= '; }
iconic() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; }
normal() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Normal'; }
net_state() { xprop -id "$1" _NET_WM_STATE; }
maximised() { net_state "$1" | grep -q _NET_WM_STATE_MAXIMIZED_VERT && net_state "$1" | grep -q _NET_WM_STATE_MAXIMIZED_HORZ; }
active_window() { printf '%d' "$(xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*window id # *//p')"; }
is_active() { [ "$(active_window)" = "$1" ]; }

# The frame's centre against the centre of the screen's available area (_NET_WORKAREA), from the
# client area and the frame extents (left, right, top, bottom), within a pixel.
expect_centred() {
  local window="$1" what="$2" x y w h l r t b area ax ay aw ah dx dy
  wait_until has_extents "$window" || fail "$what: no _NET_FRAME_EXTENTS"
  read -r x y <<<"$(client_position "$window")"
  read -r w h <<<"$(client_size "$window")"
  IFS=', ' read -r l r t b <<<"$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //')"
  area="$(xprop -root _NET_WORKAREA | sed 's/.*= //')"
  IFS=', ' read -r ax ay aw ah _ <<<"$area"
  dx=$(( 2 * (x - l) + (l + w + r) - (2 * ax + aw) ))
  dy=$(( 2 * (y - t) + (t + h + b) - (2 * ay + ah) ))
  [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] ||
    fail "$what: frame $((x - l)),$((y - t)) $((l + w + r))x$((t + h + b)) is off centre by $((dx / 2)),$((dy / 2)) px"
}

# A click at a pixel of a window's client area, as a student's.
click_in() {
  local window="$1" px="$2" py="$3" x y
  read -r x y <<<"$(client_position "$window")"
  xdotool mousemove $(( x + px )) $(( y + py ))
  sleep 0.2
  xdotool click 1
  sleep 0.3
}

# Drags a window by the middle of its title bar by dx, dy.
drag_by_title_bar() {
  local window="$1" dx="$2" dy="$3" x y w h t
  read -r x y <<<"$(client_position "$window")"
  read -r w h <<<"$(client_size "$window")"
  IFS=', ' read -r _ _ t _ <<<"$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //')"
  xdotool mousemove $(( x + w / 2 )) $(( y - t / 2 ))
  sleep 0.2
  xdotool mousedown 1
  sleep 0.2
  xdotool mousemove $(( x + w / 2 + dx / 2 )) $(( y - t / 2 + dy / 2 ))
  sleep 0.2
  xdotool mousemove $(( x + w / 2 + dx )) $(( y - t / 2 + dy ))
  sleep 0.2
  xdotool mouseup 1
  # The window manager moves the window in its own time: wait until it has left its place and
  # then stays put.
  wait_until moved_from "$window" "$x $y" || fail "the window did not move when dragged"
  wait_until still "$window" || fail "the window does not come to rest after a drag"
}
at_place() { [ "$(client_position "$1")" = "$2" ]; }
moved_from() { [ "$(client_position "$1")" != "$2" ]; }
still() {
  local before
  before="$(client_position "$1")"
  sleep 0.3
  [ "$(client_position "$1")" = "$before" ]
}

# The windows by title; both reminders share theirs and differ in size.
find_window() {  # TITLE-PATTERN
  xdotool search --name "$1" 2>/dev/null | head -n1 || true
}
find_reminder() {  # WIDTH
  local id
  for id in $(xdotool search --name "$reminder_title" 2>/dev/null || true); do
    if [ "$(client_size "$id" 2>/dev/null | cut -d' ' -f1)" = "$1" ]; then
      echo "$id"
      return
    fi
  done
}
lamp_cover_width=255
aperture_width=239

# Hotspots, at the centre of their rectangles (twips / 15 = pixels):
#   bench Label13, the filter box in the photograph {3960, 4080, 2295, 375}
#   bench Label5, the end of the phototube, which takes the lamp cover off and on {7200, 3000, 495, 495}
#   box Label3, the 365 nm filter {6960, 3960, 1935, 1935}
#   box Label11, the larger aperture {600, 4440, 1455, 1335}
# and the bare wall of the photograph at twips 2500, 300, where a click only raises the bench.
open_filter_box() { click_in "$bench" 340 284; }
toggle_lamp_cover() { click_in "$bench" 166 20; click_in "$bench" 496 216; }
choose_filter() { click_in "$1" 528 328; }
choose_aperture() { click_in "$1" 88 340; }

"$program" >"$workdir/program.log" 2>&1 &
program_pid=$!

bench=""
for _ in $(seq 600); do
  bench="$(find_window "光电效应实验")"
  [ -n "$bench" ] && break
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended before showing its window"
  sleep 0.1
done
[ -n "$bench" ] || fail "no window titled 光电效应实验 appeared"
wait_until mapped "$bench" || fail "the bench window is not shown"
expect_centred "$bench" "bench window"

# --- The aperture reminder: a filter chosen with no aperture fitted.
open_filter_box
box=""
wait_until test -n "$(find_window '^Form4$')" || fail "the filter box did not open"
box="$(find_window '^Form4$')"
wait_until mapped "$box" || fail "the filter box is not shown"
choose_filter "$box"
wait_until test -n "$(find_reminder $aperture_width)" || fail "the aperture reminder did not appear"
aperture="$(find_reminder $aperture_width)"
wait_until mapped "$aperture" || fail "the aperture reminder is not shown"
expect_centred "$aperture" "aperture reminder"

type="$(xprop -id "$aperture" _NET_WM_WINDOW_TYPE)"
grep -q '= _NET_WM_WINDOW_TYPE_UTILITY' <<<"$type" || fail "aperture reminder: $type"
transient="$(xprop -id "$aperture" WM_TRANSIENT_FOR)"
grep -q 'not found' <<<"$transient" || fail "aperture reminder is owned: $transient"
# Title-bar buttons: the Motif hints ask for the close function and neither a minimise nor a
# maximise button (functions 0x20 close, 0x08 minimise, 0x10 maximise; decorations 0x20
# minimise, 0x40 maximise), and the window manager allows no maximising.
IFS=', ' read -r _ functions decorations _ <<<"$(xprop -id "$aperture" _MOTIF_WM_HINTS | sed 's/.*= //')"
(( functions & 0x20 )) || fail "aperture reminder: no close function ($functions)"
(( (functions & 0x18) == 0 )) || fail "aperture reminder: minimise or maximise function ($functions)"
(( (decorations & 0x60) == 0 )) || fail "aperture reminder: minimise or maximise button ($decorations)"
actions="$(xprop -id "$aperture" _NET_WM_ALLOWED_ACTIONS)"
grep -q _NET_WM_ACTION_CLOSE <<<"$actions" || fail "aperture reminder cannot be closed: $actions"
! grep -q _NET_WM_ACTION_MAXIMIZE <<<"$actions" || fail "aperture reminder can be maximised: $actions"

# Moved by the student and triggered again while open, it stays where it was moved.
drag_by_title_bar "$aperture" -300 -200
moved="$(client_position "$aperture")"
choose_filter "$box"
sleep 0.3
[ "$(find_reminder $aperture_width)" = "$aperture" ] || fail "a second aperture reminder appeared"
[ "$(client_position "$aperture")" = "$moved" ] ||
  fail "the aperture reminder moved from $moved to $(client_position "$aperture") when triggered again"
# Closed, it reopens centred.
"$closer" "$aperture" || fail "could not close the aperture reminder"
wait_until gone "$aperture" || fail "the aperture reminder did not close"
choose_filter "$box"
wait_until test -n "$(find_reminder $aperture_width)" || fail "the aperture reminder did not reopen"
aperture="$(find_reminder $aperture_width)"
wait_until mapped "$aperture" || fail "the reopened aperture reminder is not shown"
expect_centred "$aperture" "reopened aperture reminder"
# Out of the way: it lies over the middle of the bench.
"$closer" "$aperture" || fail "could not close the aperture reminder"
wait_until gone "$aperture" || fail "the aperture reminder did not close"

# --- The filter box: dragged aside, put away by choosing an aperture, opened again.
system_place="$(client_position "$box")"
drag_by_title_bar "$box" 150 120
dragged="$(client_position "$box")"
choose_aperture "$box"
wait_until unmapped "$box" || fail "the filter box was not put away"
open_filter_box
wait_until mapped "$box" || fail "the filter box did not come back"
wait_until at_place "$box" "$dragged" ||
  fail "the filter box came back at $(client_position "$box"), not where it was dragged ($dragged)"

# Minimised, then opened from the bench: back, still there, and the active window.
xdotool windowminimize "$box"
wait_until iconic "$box" || fail "the filter box could not be minimised"
open_filter_box
wait_until normal "$box" || fail "the minimised filter box stayed minimised"
wait_until is_active "$box" || fail "the filter box came back but is not the active window"
wait_until at_place "$box" "$dragged" || fail "the filter box came back from the task bar elsewhere"

# Maximised (a double click on its title bar), minimised, opened again: maximised still.
read -r x y <<<"$(client_position "$box")"
IFS=', ' read -r _ _ t _ <<<"$(xprop -id "$box" _NET_FRAME_EXTENTS | sed 's/.*= //')"
xdotool mousemove $(( x + 200 )) $(( y - t / 2 ))
sleep 0.2
xdotool click --repeat 2 --delay 80 1
wait_until maximised "$box" || fail "the filter box could not be maximised: $(net_state "$box")"
xdotool windowminimize "$box"
wait_until iconic "$box" || fail "the maximised filter box could not be minimised"
open_filter_box
wait_until normal "$box" || fail "the minimised maximised filter box stayed minimised"
wait_until maximised "$box" || fail "the filter box lost its maximised state: $(net_state "$box")"
wait_until is_active "$box" || fail "the maximised filter box came back but is not active"

# Closed and opened again: a new window at the system's place, not where the old one was.
"$closer" "$box" || fail "could not close the filter box"
wait_until gone "$box" || fail "the filter box did not close"
open_filter_box
wait_until test -n "$(find_window '^Form4$')" || fail "the filter box did not reopen"
box="$(find_window '^Form4$')"
wait_until mapped "$box" || fail "the reopened filter box is not shown"
[ "$(client_position "$box")" != "$dragged" ] ||
  fail "the closed filter box reopened where it had been dragged"
! maximised "$box" || fail "the closed filter box reopened maximised"

# --- The lamp-cover reminder: the cover off, then an item of the box chosen.
toggle_lamp_cover
choose_filter "$box"
wait_until test -n "$(find_reminder $lamp_cover_width)" || fail "the lamp-cover reminder did not appear"
lamp_cover="$(find_reminder $lamp_cover_width)"
wait_until mapped "$lamp_cover" || fail "the lamp-cover reminder is not shown"
expect_centred "$lamp_cover" "lamp-cover reminder"
grep -q 'not found' <<<"$(xprop -id "$lamp_cover" WM_TRANSIENT_FOR)" || fail "the lamp-cover reminder is owned"

"$closer" "$bench" || fail "could not ask the bench window to close"
expect_clean_exit "$program_pid"
program_pid=""
echo "PASS"

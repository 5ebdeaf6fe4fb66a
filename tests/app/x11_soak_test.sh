#!/usr/bin/env bash
# Random input through a real X server into the real program: clicks with every button at random
# points of every window of the program on the screen, typing, the lab notebook opened with Ctrl+L,
# and secondary windows closed as a window manager's close button closes them. The notebook's own
# window is opened and closed but not clicked into: its export buttons open file dialogs, where
# random clicks could save files anywhere. The program must live through it, end cleanly (status
# 0; in the sanitizer build LeakSanitizer checks at that end) when the bench is closed, and say
# nothing on its error stream.
#   x11_soak_test.sh PROGRAM CLOSER [EVENTS]    (EVENTS also from LAB_X11_SOAK_EVENTS; default 200)
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/real_program.sh"
enter_own_network "$@"
program="$(realpath "$1")"
closer="$(realpath "$2")"
events="${3:-${LAB_X11_SOAK_EVENTS:-200}}"
seed="${LAB_SOAK_SEED:-20261213}"
for tool in Xvfb xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work="$(mktemp -d)"
mkdir -m 0700 "$work/runtime" "$work/home"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL (seed $seed): $*"
  echo "--- the program's error stream"; cat "$work/program.err"
  exit 1
}

start_x_server "$work" || fail "Xvfb did not start"
pids+=("$xvfb_pid")
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home"
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME
unset WAYLAND_DISPLAY
relax_string_checks_for_x11

(cd "$work/home" && exec "$program" >"$work/program.out" 2>"$work/program.err") &
program_pid=$!
pids+=("$program_pid")
bench=""
for _ in $(seq 600); do
  bench="$(xdotool search --name "光电效应实验" 2>/dev/null | head -n1)"
  [ -n "$bench" ] && break
  sleep 0.1
done
[ -n "$bench" ] || fail "the bench window did not appear"

RANDOM="$seed"
windows() { xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null; }
notebook() { xdotool search --all --onlyvisible --pid "$program_pid" --name '^实验记录' 2>/dev/null | head -n1; }
notebook_openings=0
for ((i = 0; i < events; i++)); do
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended at event $i"
  mapfile -t shown < <(windows)
  [ ${#shown[@]} -gt 0 ] || fail "no window of the program on the screen at event $i"
  target="${shown[RANDOM % ${#shown[@]}]}"
  open_notebook="$(notebook)"
  # The window's place, read in the shell: on a loaded machine every process started per event
  # costs the soak its time.
  geometry="$(xwininfo -id "$target" 2>/dev/null)" || continue
  x0="" y0="" w="" h=""
  while IFS= read -r line; do
    case "$line" in
      *"Absolute upper-left X:"*) x0="${line##* }" ;;
      *"Absolute upper-left Y:"*) y0="${line##* }" ;;
      *"  Width:"*) w="${line##* }" ;;
      *"  Height:"*) h="${line##* }" ;;
    esac
  done <<<"$geometry"
  [ -n "$x0" ] && [ -n "$y0" ] && [ -n "$w" ] && [ -n "$h" ] || continue
  x=$((x0 + RANDOM % w))
  y=$((y0 + RANDOM % h))
  roll=$((RANDOM % 100))
  if [ "$target" = "$open_notebook" ] && ((roll < 94)); then
    continue
  fi
  if ((roll < 3)); then
    xdotool windowfocus --sync "$target" key ctrl+l
    for _ in $(seq 300); do [ -n "$(notebook)" ] && break; sleep 0.1; done
    [ -n "$(notebook)" ] || fail "Ctrl+L opened no notebook at event $i"
    notebook_openings=$((notebook_openings + 1))
  elif ((roll < 70)); then
    xdotool mousemove "$x" "$y" click $((RANDOM % 3 + 1))
  elif ((roll < 80)); then
    xdotool mousemove "$x" "$y"
  elif ((roll < 88)); then
    xdotool mousemove "$x" "$y" click --repeat 2 --delay 30 1
  elif ((roll < 94)); then
    xdotool type --delay 1 "$((RANDOM % 200))"
  elif [ "$target" != "$bench" ]; then
    "$closer" "$target" >/dev/null 2>&1
  fi
done
echo "$events events through the X server, the notebook opened $notebook_openings times, seed $seed"

"$closer" "$bench" || fail "could not ask the bench to close"
expect_clean_exit "$program_pid"
[ -s "$work/program.err" ] && fail "the program wrote to its error stream"
echo "PASS"

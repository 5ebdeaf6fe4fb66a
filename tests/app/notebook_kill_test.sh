#!/usr/bin/env bash
# Readings survive kill -9, SIGTERM and SIGHUP at any moment: the real program on an X server of
# its own with the notebook open beside the bench, the tester switched on with the mouse, readings
# taken with Enter in the notebook window while the program is killed at a random moment. After
# each kill, what the files on the disk hold is counted; after each restart the notebook file
# holds exactly that, and never fewer readings than before; SIGTERM and SIGHUP end the program
# with status 0; nothing is ever set aside as damaged.
# Usage: notebook_kill_test.sh PROGRAM BENCH_POINTS   (BENCH_POINTS: the bench_points helper)
# LAB_KILLS=<n> kills (20 unless given); LAB_KILL_SEED=<n> repeats a run.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/real_program.sh"
enter_own_network "$@"

program="$1"
points="$2"
kills="${LAB_KILLS:-20}"
seed="${LAB_KILL_SEED:-$(( $(date +%s) % 32768 ))}"
RANDOM=$seed
echo "seed $seed (LAB_KILL_SEED=$seed repeats this run), $kills kills"

for tool in Xvfb xdotool xwininfo python3; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done

work="$(mktemp -d)"
xvfb_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill -9 "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { fail_showing "$*" "$work/program.log" "$work/xvfb.log"; }

bench_with_own_notebook "$work"

# The readings the files on the disk hold, read as the program's next start reads them: the
# notebook file's rows, then those of the journal's whole lines when its first line names this
# very file.
rows_on_disk() {
  python3 - "$folder" <<'PY'
import os, sys
folder = sys.argv[1]
def content(name):
    path = os.path.join(folder, name)
    return open(path, 'rb').read() if os.path.exists(path) else b''
notebook = content('notebook.txt')
mark = 14695981039346656037
for byte in notebook:
    mark = ((mark ^ byte) * 1099511628211) % (1 << 64)
rows = sum(1 for line in notebook.split(b'\n') if line.startswith(b'row\t'))
journal = content('notebook.txt.journal')
header = b'photoelectric-lab-journal\t1\t%016x\n' % mark
if journal.startswith(header):
    for line in journal[len(header):].split(b'\n')[:-1]:
        if not line.startswith(b'row\t') or line.count(b'\t') != 9:
            break
        rows += 1
print(rows)
PY
}
rows_in_file() { grep -c $'^row\t' "$folder/notebook.txt" 2>/dev/null || echo 0; }

expected=0  # the readings on the disk after the last kill
taken=0     # Enter presses sent in all
kills9=0
settled_shown=0  # readings taken before a kill -9 that came well after the typing
settled_found=0  # and those of them found on the disk
for round in $(seq "$kills"); do
  "$program" --notebook >>"$work/program.log" 2>&1 &
  program_pid=$!
  bench="$(window_of "$program_pid" "光电效应实验")" || fail "round $round: the bench did not appear"
  notebook="$(window_of "$program_pid" "实验记录")" || fail "round $round: the notebook did not appear"
  # The start folds the journal into the file at once: the file holds every reading.
  in_file="$(rows_in_file)"
  [ "$in_file" -eq "$expected" ] ||
    fail "round $round: the notebook file holds $in_file readings after the restart, the disk held $expected"

  # With no window manager the notebook may lie over the bench: each is raised before its turn.
  xdotool windowraise "$bench"
  sleep 0.2
  click_in "$bench" "$tester_x" "$tester_y"
  click_in "$bench" "$switch_x" "$switch_y"
  xdotool windowraise "$notebook"
  xdotool windowfocus "$notebook" 2>/dev/null
  sleep 0.2
  # One round in four the typing ends well before a kill -9 (sooner than the notebook's own
  # save): then every press must be on the disk, through the journal alone.
  settled=$(( RANDOM % 4 == 0 ))
  if [ "$settled" -eq 1 ]; then presses=$((RANDOM % 4 + 1)); else presses=$((RANDOM % 12 + 1)); fi
  (
    for _ in $(seq "$presses"); do
      xdotool key Return 2>/dev/null
      sleep "0.0$((RANDOM % 10))"
    done
  ) &
  typist=$!
  signal=$(( RANDOM % 3 ))
  if [ "$settled" -eq 1 ]; then
    wait "$typist"
    sleep 1
    signal=0
  else
    sleep "0.$((RANDOM % 10))$((RANDOM % 10))"
  fi
  case "$signal" in
    0) name=KILL ;;
    1) name=TERM ;;
    *) name=HUP ;;
  esac
  kill -"$name" "$program_pid"
  [ "$name" = KILL ] && kills9=$((kills9 + 1))
  status=0
  wait "$program_pid" || status=$?
  program_pid=""
  kill "$typist" 2>/dev/null
  wait "$typist" 2>/dev/null
  taken=$((taken + presses))
  if [ "$name" != KILL ] && [ "$status" -ne 0 ]; then
    fail "round $round: SIGTERM or SIGHUP ended the program with status $status"
  fi
  aside="$(ls "$folder" | grep -c 'damaged' || true)"
  [ "$aside" -eq 0 ] && [ ! -e "$folder/notebook.txt.damaged" ] ||
    fail "round $round: a file was set aside as damaged"
  now="$(rows_on_disk)"
  [ "$now" -ge "$expected" ] || fail "round $round: $now readings on the disk, $expected before ($name)"
  if [ "$name" != KILL ]; then
    in_file="$(rows_in_file)"
    [ "$in_file" -eq "$now" ] || fail "round $round: SIGTERM or SIGHUP left $((now - in_file)) readings out of the file"
  fi
  if [ "$settled" -eq 1 ]; then
    settled_shown=$((settled_shown + presses))
    settled_found=$((settled_found + now - expected))
    [ "$now" -eq $((expected + presses)) ] ||
      fail "round $round: $presses readings taken before a kill -9, $((now - expected)) on the disk"
  fi
  expected=$now
  note "round $round: SIG$name$([ "$settled" -eq 1 ] && echo ' after the typing'), $now readings kept"
done
[ "$expected" -gt 0 ] || fail "no reading was ever taken: the kill loop tested nothing"
echo "$kills kills ($kills9 of them kill -9), $taken presses of Enter, $expected readings kept;" \
  "after the typing had settled $settled_shown readings taken, $settled_found found;" \
  "files set aside: $(ls "$folder" | grep -c 'damaged' || true)"

#!/usr/bin/env bash
# Two copies of the real program on one notebook, on an X server of their own: the second one's
# readings (Enter in its notebook window) are kept in a journal of its own while the first holds
# the notebook, and go into the notebook file within seconds of the first copy ending, without a
# restart; nothing of either copy is lost and nothing is set aside.
# Usage: notebook_second_copy_test.sh PROGRAM BENCH_POINTS   (BENCH_POINTS: the bench_points helper)
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/real_program.sh"
enter_own_network "$@"

program="$1"
points="$2"
for tool in Xvfb xdotool xwininfo; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done

work="$(mktemp -d)"
xvfb_pid=""
first_pid=""
second_pid=""
cleanup() {
  for pid in "$first_pid" "$second_pid"; do
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  done
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { fail_showing "$*" "$work/first.log" "$work/second.log" "$work/xvfb.log"; }

bench_with_own_notebook "$work"

rows_in_file() { grep -c $'^row\t' "$folder/notebook.txt" 2>/dev/null || echo 0; }
waiting_journals() { ls "$folder" | grep -c '^notebook\.txt\.waiting-' || true; }
file_holds() { [ "$(rows_in_file)" -eq "$1" ]; }
journals_are() { [ "$(waiting_journals)" -eq "$1" ]; }

# Switches the tester of the program on and presses Enter in its notebook window, `count` times.
take_readings() {
  local pid="$1" count="$2" bench notebook
  bench="$(window_of "$pid" "光电效应实验")" || fail "the bench of $pid did not appear"
  notebook="$(window_of "$pid" "实验记录")" || fail "the notebook of $pid did not appear"
  xdotool windowraise "$bench"
  sleep 0.2
  click_in "$bench" "$tester_x" "$tester_y"
  click_in "$bench" "$switch_x" "$switch_y"
  xdotool windowraise "$notebook"
  xdotool windowfocus "$notebook" 2>/dev/null
  sleep 0.3
  for _ in $(seq "$count"); do
    xdotool key Return
    sleep 0.2
  done
}
wait_for() {  # SECONDS CONDITION...: true once the condition holds, by the clock
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

"$program" --notebook >>"$work/first.log" 2>&1 &
first_pid=$!
note "first copy $first_pid"
take_readings "$first_pid" 3
wait_for 30 test -s "$folder/notebook.txt.journal" || fail "the first copy kept no journal"

"$program" --notebook >>"$work/second.log" 2>&1 &
second_pid=$!
note "second copy $second_pid"
take_readings "$second_pid" 4
wait_for 30 journals_are 1 ||
  fail "the second copy kept its readings in no journal of its own"
waiting="$(ls "$folder"/notebook.txt.waiting-*)"
kept="$(grep -c $'^row\t' "$waiting")"
[ "$kept" -eq 4 ] || fail "4 readings taken in the second copy, $kept in its journal"

# The first copy ends as a shutdown ends it; the second one notices it without a restart.
kill -TERM "$first_pid"
wait "$first_pid" || fail "SIGTERM ended the first copy with status $?"
first_pid=""
note "first copy ended"
wait_for 30 file_holds 7 ||
  fail "the notebook file holds $(rows_in_file) readings after the first copy ended, 7 were taken"
wait_for 30 journals_are 0 ||
  fail "the second copy's journal stays after its readings were written"

# The notebook is the second copy's now: a reading taken there goes in as any other.
take_readings "$second_pid" 1
kill -TERM "$second_pid"
wait "$second_pid" || fail "SIGTERM ended the second copy with status $?"
second_pid=""
[ "$(rows_in_file)" -eq 8 ] || fail "8 readings taken in all, $(rows_in_file) in the file"
[ "$(ls "$folder" | grep -c 'damaged' || true)" -eq 0 ] || fail "a file was set aside as damaged"
echo "two copies on one notebook: 3 + 4 + 1 readings taken, $(rows_in_file) in the file"

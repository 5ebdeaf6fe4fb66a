#!/usr/bin/env bash
# A blind student at the bench with Orca (run by orca_test.sh): the README's keyboard steps, one
# key at a time, and after each what Orca said, read from the file speech-dispatcher writes.
# Environment: ORCA_SPOKEN (the file), ORCA_PROGRAM_PID, ORCA_PID; LAB_ORCA_ALL_LINES=1 goes on
# through the other four filters, each stopping voltage by ear, and prints what was said after
# each key.
set -uo pipefail

spoken="$ORCA_SPOKEN"
# By the clock: on a loaded machine each sleep takes longer than it asks for, and Orca, the
# program and speech-dispatcher share the two cores with other jobs.
wait_seconds=60
heard_from=0   # the bytes of the file already checked
said=""        # what was said after the last key

fail() {
  echo "FAIL: $*"
  echo "--- said after the last key:"
  printf '%s\n' "$said"
  exit 1
}

alive() {
  kill -0 "$ORCA_PROGRAM_PID" 2>/dev/null || fail "the program ended"
  kill -0 "$ORCA_PID" 2>/dev/null || fail "Orca ended"
}

# What was said since the last key, as one line: speech-dispatcher may cut an utterance in pieces.
since_key() { tail -c +"$((heard_from + 1))" "$spoken" | tr -d '\n'; }

# quiet: waits until nothing more has been said for a second and a half.
quiet() {
  local size last changed=$SECONDS deadline=$((SECONDS + wait_seconds))
  last="$(stat -c %s "$spoken")"
  while [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.5
    size="$(stat -c %s "$spoken")"
    if [ "$size" != "$last" ]; then
      last="$size"
      changed=$SECONDS
    elif [ $((SECONDS - changed)) -ge 2 ]; then
      return 0
    fi
  done
}

# hear TEXT...: each text is said (in this order, within what was said since the last key),
# within the wait.
hear() {
  local deadline=$((SECONDS + wait_seconds)) text rest
  while true; do
    said="$(since_key)"
    rest="$said"
    for text in "$@"; do
      case "$rest" in
        *"$text"*) rest="${rest#*"$text"}" ;;
        *) rest="" ; break ;;
      esac
      text=""
    done
    [ -z "$text" ] && [ -n "$said" ] && return 0
    alive
    [ "$SECONDS" -lt "$deadline" ] || fail "not heard: $*"
    sleep 0.2
  done
}

# once TEXT: what was said since the last key holds the text exactly once.
once() {
  local count
  said="$(since_key)"
  count="$(grep -o -F -- "$1" <<<"$said" | wc -l)"
  [ "$count" -eq 1 ] || fail "\"$1\" said $count times"
}

# never TEXT: and not this.
never() {
  said="$(since_key)"
  if grep -q -F -- "$1" <<<"$said"; then
    fail "\"$1\" said"
  fi
}

# press KEY: the student presses one key, once all that the last one brought has been said.
press() {
  quiet
  [ -n "${LAB_ORCA_ALL_LINES:-}" ] && echo "    said: $(since_key)"
  heard_from="$(stat -c %s "$spoken")"
  echo "[$(date +%T)] key $1"
  xdotool key --clearmodifiers "$1"
}

# tab_to NAME: Tab until Orca names the part.
tab_to() {
  local i
  for i in $(seq 30); do
    press Tab
    hear ""
    quiet
    said="$(since_key)"
    case "$said" in
      *"$1"*) return 0 ;;
    esac
  done
  fail "Tab never reached $1"
}

# back_to NAME: Shift+Tab until Orca names the part.
back_to() {
  local i
  for i in $(seq 30); do
    press shift+Tab
    hear ""
    quiet
    said="$(since_key)"
    case "$said" in
      *"$1"*) return 0 ;;
    esac
  done
  fail "Shift+Tab never reached $1"
}

# turn_until KEY TEXT: presses KEY until Orca says TEXT, at most 40 times.
turn_until() {
  local i
  for i in $(seq 40); do
    press "$1"
    hear "电流 "
    quiet
    said="$(since_key)"
    case "$said" in
      *"$2"*) return 0 ;;
    esac
  done
  fail "$1 never brought $2"
}

# The guide's table of stopping voltages (README), each line's as read between two readings.
declare -A guide_stop=([365]=-1.7006 [405]=-1.4700 [436]=-1.2501 [546]=-0.8700 [577]=-0.5300)

# reading TEXT: the last "电流 I,电压 V" heard in the text, as "I V".
reading() {
  local pattern='.*电流 ([-+.0-9E]+)[^-+.0-9E]+电压 (-?[0-9]*\.?[0-9]+)'
  [[ "$1" =~ $pattern ]] || return 1
  echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
}

# step_to_stop: Right on the voltage knob until the current heard is no longer below zero; sets
# before (said at the last step below zero) and said (at the first step above it).
step_to_stop() {
  local i
  before=""
  for i in $(seq 30); do
    press Right
    hear "电流 " "电压 "
    quiet
    said="$(since_key)"
    case "$said" in
      *"电流 -"*) before="$said" ;;
      *) [ -n "$before" ] || fail "the current was above zero at the first step"
         return 0 ;;
    esac
  done
  fail "the current never came above zero"
}

# check_lines: the table of what was heard around each crossing; each crossing holds the guide's
# stopping voltage to the readout's hundredths, as the 365 nm one holds -1.7006 V between
# -1.73 V and -1.7 V, and the two readings heard interpolate to within 0.02 V of it.
check_lines() {
  local entry line below above i1 v1 i2 v2 verdict failed=""
  printf '\n  line    heard below zero        heard at or above zero   interpolated  README\n'
  for entry in "${heard_lines[@]}"; do
    IFS='|' read -r line below above <<<"$entry"
    read -r i1 v1 <<<"$(reading "$below")" || fail "$line: no reading below zero in: $below"
    read -r i2 v2 <<<"$(reading "$above")" || fail "$line: no reading above zero in: $above"
    verdict="$(awk -v i1="$i1" -v v1="$v1" -v i2="$i2" -v v2="$v2" -v g="${guide_stop[${line% nm}]}" '
      BEGIN {
        stop = v1 + (v2 - v1) * (0 - i1) / (i2 - i1)
        rounded = sprintf("%.2f", g) + 0
        ok = (v1 < rounded && rounded <= v2 + 1e-9 && stop - g < 0.02 + 1e-9 && g - stop < 0.02 + 1e-9)
        printf "%+.4f %s", stop, (ok ? "ok" : "WRONG")
      }')"
    printf '  %s  %-22s  %-22s  %s V  %+.4f V  %s\n' "$line" "电流 $i1,电压 $v1" "电流 $i2,电压 $v2" \
      "${verdict% *}" "${guide_stop[${line% nm}]}" "${verdict#* }"
    [ "${verdict#* }" = ok ] || failed+=" $line"
  done
  [ -z "$failed" ] || fail "crossings away from the guide's table:$failed"
}

# all_lines: from the reminder that ends the 365 nm line, the guide's other four lines by ear: the
# cover on, the filter from the box, the cover off, the voltage stepped up to the stop.
all_lines() {
  local nm
  press Escape
  hear ""
  quiet
  tab_to "步骤提示"
  press space
  hear ""
  quiet
  for nm in 405 436 546 577; do
    echo "[$(date +%T)] the $nm nm line"
    tab_to "光罩"
    press space
    hear ""
    tab_to "装有滤波片的盒子"
    press space
    hear "装有滤波片的盒子"
    tab_to "$nm nm"
    press space
    hear "装有大光阑和 $nm nm 滤色片"
    tab_to "光罩"
    press space
    hear "光罩已取下"
    tab_to "电压调节"
    step_to_stop
    heard_lines+=("$nm nm|$before|$said")
  done
  quiet
  echo "    said: $(since_key)"
  check_lines
}

echo "[$(date +%T)] waiting for Orca and the bench"
hear "光电效应实验"
quiet

# 1. The tester: the prompt's question, the focus on Yes, then the readings.
tab_to "普朗克常数测试仪"
press space
hear "Yes" "注    意" "测试仪的电源开关在它的后面。现在打开吗"
once "测试仪的电源开关在它的后面。现在打开吗"
press space
hear "电流 -0.01" "电压 -1.96"
once "电压 -1.96"

# 2. Zero and calibrate: the close-up takes the focus, and each knob says its reading.
tab_to "电流倍率"
press space
hear "电流倍率旋钮" "校准"
press Right
hear "零点"
back_to "调零"
turn_until Left "电流 .00"
tab_to "电流倍率旋钮"
press Left
hear "校准"
back_to "校准"
turn_until Left "电流 -100"

# 3. The window: its close-up, the cap, the filter box.
tab_to "窗口"
press space
hear "窗口特写" "盖着窗口盖"
press space
hear "装有大光阑"
tab_to "装有滤波片的盒子"
press space
hear "装有滤波片的盒子"
tab_to "365 nm"
# The box is put away, and back on the bench Orca names the focused part, then what is fitted.
press space
hear "光电效应实验" "装有滤波片的盒子" "装有大光阑和 365 nm 滤色片"

# 4. Light.
tab_to "汞灯开关"
press space
hear "汞灯已打开"
tab_to "光罩"
press space
hear "光罩已取下"

# 5. Measure: the multiplier to ×10^-7 and one step of the voltage.
tab_to "电流倍率旋钮"
for mark in "零点" "×10^-1" "×10^-2" "×10^-3" "×10^-4" "×10^-5" "×10^-6" "×10^-7"; do
  press Right
  hear "$mark"
done
back_to "电压调节"
press Right
hear "电流 " "电压 -1.86"
once "电压 -1.86"

# 6. The stopping voltage by ear: Right until the current is no longer below zero. The knob's
# steps grow finer near the stop; at 365 nm the current crosses zero between the readings at
# -1.73 V and -1.7 V, -1.7006 V by the two currents (the README's table).
before=""
crossed=""
for _ in $(seq 10); do
  before="$said"
  press Right
  hear "电流 " "电压 "
  quiet
  said="$(since_key)"
  case "$said" in
    *"电流 -"*) ;;
    *) crossed=yes; break ;;
  esac
done
[ -n "$crossed" ] || fail "the current never came above zero"
hear "电流 0.001" "电压 -1.7"
[[ "$said" =~ 电压\ -1\.7([^0-9]|$) ]] || fail "the current crossed zero elsewhere than at -1.7 V"
case "$before" in
  *"电流 -0.05"*"电压 -1.73"*) ;;
  *) fail "the reading before the crossing was not -0.05 at -1.73 V: $before" ;;
esac
heard_lines=("365 nm|$before|$said")
# Each readout read whole when Tab comes to it, once.
press Tab
hear "电流" "text" "0.001"
once "0.001"
press Tab
hear "电压" "text" "-1.7"
once "-1.7"

# 7. A reminder, once: the window close-up puts the filter back into the box and opens it, and a
# filter chosen with the lamp's cover off asks for the cover.
tab_to "窗口特写"
press space
hear "装有滤波片的盒子" "365 nm" "装有大光阑"
press space
hear "请罩上汞灯光源的窗口罩"
quiet
once "请罩上汞灯光源的窗口罩"
[ -n "${LAB_ORCA_ALL_LINES:-}" ] && all_lines
echo "[$(date +%T)] the experiment was heard"

#!/usr/bin/env bash
# The real program natively on Wayland: weston, with its X11 backend, runs inside an X server of
# the test's own, so that xdotool can drive it. The program shows the bench, a click on the step
# hints button opens the panel, the close button of the window's title bar ends the program
# cleanly, and nothing is written to the error stream.
#   wayland_test.sh PROGRAM
set -uo pipefail
program="$1"
source "$(dirname "${BASH_SOURCE[0]}")/real_program.sh"
enter_own_network "$@"
for tool in Xvfb weston xdotool import; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done
ls /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so \
   /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
  { echo "SKIP: Qt's Wayland platform (qt6-wayland) is missing"; exit 77; }
python=/usr/bin/python3
[ -x "$python" ] || { echo "SKIP: Debian's python3 is missing"; exit 77; }

work="$(mktemp -d)"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  echo "--- program's error stream"; cat "$work/program.err" 2>/dev/null
  echo "--- weston"; tail -n 20 "$work/weston.log" 2>/dev/null
  exit 1
}

# An X server of our own, for weston's window.
start_x_server "$work" 1100x800 || fail "Xvfb did not start"
pids+=("$xvfb_pid")

# weston on a plain green desktop without a panel, so that the window stands out.
width=1000
height=760
cat >"$work/weston.ini" <<INI
[core]
idle-time=0
[shell]
background-color=0xff00ff00
panel-position=none
locking=false
INI
weston --config="$work/weston.ini" --backend=x11-backend.so --width=$width --height=$height \
  --socket=wayland-lab >"$work/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 600); do [ -S "$XDG_RUNTIME_DIR/wayland-lab" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/wayland-lab" ] || fail "weston did not start"

env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-lab "$program" \
  >"$work/program.out" 2>"$work/program.err" &
program_pid=$!
pids+=("$program_pid")

# Where the window is: the box of the rows and columns that are mostly not the green desktop.
# weston draws its own pointer, which does not always follow the X pointer (it may stay at 0,0 or
# stop short of where xdotool put it), so a few odd pixels count for nothing: a row or a column
# belongs to the window only with a hundred pixels or more that are not green.
xdotool mousemove $((width - 2)) $((height - 2))
shot() { import -window root "$work/shot.png" && convert "$work/shot.png" "$work/shot.ppm"; }
frame() {
  "$python" - "$work/shot.ppm" "$width" "$height" <<'PY'
import sys
path, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
data = open(path, "rb").read()
fields, pos = [], 0
while len(fields) < 4:
    while data[pos:pos + 1].isspace():
        pos += 1
    end = pos
    while not data[end:end + 1].isspace():
        end += 1
    fields.append(data[pos:end]); pos = end
pos += 1
w = int(fields[1])
least = 100  # more than a pointer's width or height
rows, columns = [0] * height, [0] * width
for y in range(height):
    row = data[pos + y * w * 3: pos + (y * w + width) * 3]
    for x in range(width):
        r, g, b = row[x * 3], row[x * 3 + 1], row[x * 3 + 2]
        if not (r < 30 and g > 225 and b < 30):
            rows[y] += 1
            columns[x] += 1
ys = [y for y in range(height) if rows[y] >= least]
xs = [x for x in range(width) if columns[x] >= least]
if ys and xs:
    print(xs[0], ys[0], xs[-1], ys[-1])
else:
    print(width, height, -1, -1)
PY
}
box=""
for _ in $(seq 300); do
  sleep 0.2
  shot || continue
  read -r left top right bottom <<<"$(frame)"
  # Until weston has painted its desktop everything differs from green: wait for a window-sized box.
  w=$((right - left + 1)); h=$((bottom - top + 1))
  if [ "$right" -ge 0 ] && [ "$w" -ge 731 ] && [ "$w" -le 760 ] && [ "$h" -ge 545 ] && [ "$h" -le 600 ]; then
    box=1; break
  fi
done
[ -n "$box" ] || fail "no window of the bench's size appeared (last box: $left,$top to $right,$bottom)"

# The client area is the bottom 731 by 545 of the frame, inside its border.
border=$(( (right - left + 1 - 731) / 2 ))
cx=$((left + border))
cy=$((bottom - border - 545 + 1))

# point_at X Y: the pointer brought to a pixel, as weston sees it. weston follows the X pointer
# only once the X server has told it the pointer entered its window: a pointer that was inside
# the window when weston mapped it, or moved a pixel or two, leaves weston's own pointer behind,
# and a click lands where that one is. So the pointer leaves weston's window (the X screen is
# larger), comes back in a little to the left of the pixel (within the same button or bar, so
# that what is under it sees it arrive before the press) and then onto it; the square below and
# to the right of the pixel (where weston draws the arrow, and what a hover lights up) is
# compared with how it looked before, until it changes.
point_at() {
  local x="$1" y="$2" crop="24x24+$1+$2" attempt changed
  xdotool mousemove $((width + 50)) $((height + 20))
  sleep 0.7
  shot || return 1
  convert "$work/shot.png" -crop "$crop" +repage "$work/before.png" || return 1
  for attempt in $(seq 20); do
    xdotool mousemove $((x - 16)) "$y"
    sleep 0.4
    xdotool mousemove "$x" "$y"
    sleep 0.7
    shot || continue
    convert "$work/shot.png" -crop "$crop" +repage "$work/after.png" || continue
    changed="$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)"
    [ "${changed%% *}" -ge 20 ] 2>/dev/null && return 0
    note "weston's pointer is not at $x,$y yet (attempt $attempt, $changed pixels changed)"
    xdotool mousemove $((width + 50)) $((height + 20))
    sleep 0.4
  done
  return 1
}

# A click on "步骤提示" opens the step hints panel: dark blue over most of its rectangle.
point_at $((cx + 84)) $((cy + 16)) || fail "weston's pointer did not come to the step hints button"
xdotool click 1
sleep 0.5
xdotool mousemove $((width - 2)) $((height - 2))
# The panel shows once the program has drawn it, which a loaded machine takes its time over.
blue=0
panel_shown() { "$python" -c "import sys; sys.exit(0 if float('${blue:-0}') > 0.5 else 1)"; }
for _ in $(seq 60); do
  sleep 0.5
  shot || continue
  blue="$(convert "$work/shot.png" -crop "150x150+$((cx + 14))+$((cy + 60))" -fuzz 8% \
    -fill white -opaque "rgb(0,0,192)" -fill black +opaque white -format '%[fx:mean]' info: 2>/dev/null)"
  panel_shown && break
done
panel_shown || fail "the step hints panel did not open (share of its dark blue: $blue)"

# The close button sits at the right end of the title bar.
point_at $((right - border - 14)) $((top + 15)) || fail "weston's pointer did not come to the close button"
xdotool click 1
expect_clean_exit "$program_pid"
[ -s "$work/program.err" ] && fail "the program wrote to its error stream"
echo "bench shown, clicked and closed on Wayland"

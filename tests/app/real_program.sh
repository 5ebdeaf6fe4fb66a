# Sourced by the tests of the real program, which run it against servers of their own.

# enter_own_network "$@": runs the calling script again, from the start, in a network namespace of
# its own, when it can (as root, as CI runs). An X server's abstract socket lives in the network
# namespace while its lock file lives in /tmp: in a chroot, or beside a server whose lock file is
# elsewhere, a display that looks free can have its abstract socket taken by another server,
# which the program would then reach instead of ours. In a namespace of its own the test's servers
# and programs have every abstract socket to themselves. Elsewhere start_x_server checks instead.
enter_own_network() {
  if [ -z "${LAB_OWN_NETWORK:-}" ] && [ "$(id -u)" -eq 0 ] && command -v unshare >/dev/null &&
     unshare -n true 2>/dev/null; then
    export LAB_OWN_NETWORK=1
    exec unshare -n -- bash "$0" "$@"
  fi
}

# x_server_holds_display PID NUMBER: the X server PID is the one a program reaches on display
# NUMBER: it holds the display's abstract socket, or no one does (and a program then reaches the
# server through its socket file, which lies beside its lock file).
x_server_holds_display() {
  local pid="$1" number="$2" inodes inode
  inodes="$(awk -v name="@/tmp/.X11-unix/X$number" '$NF == name { print $7 }' /proc/net/unix \
            2>/dev/null)"
  [ -z "$inodes" ] && return 0
  for inode in $inodes; do
    if ls -l "/proc/$pid/fd" 2>/dev/null | grep -q "socket:\[$inode\]"; then
      return 0
    fi
  done
  return 1
}

# reserve_display: the first display number that no live server or test holds, reserved for this
# test with a lock file of the X server's own kind (its pid, this script's): a server started with
# -displayfd takes no lock, and in network namespaces of their own two such servers would both
# take the same display, sharing its socket file and keyboard map files in /tmp.
reserve_display() {
  local number=0 holder
  while true; do
    if [ -e "/tmp/.X$number-lock" ]; then
      holder="$(cat "/tmp/.X$number-lock" 2>/dev/null | tr -d ' \n')"
      if [ -n "$holder" ] && kill -0 "$holder" 2>/dev/null; then
        number=$((number + 1))
        continue
      fi
      rm -f "/tmp/.X$number-lock"  # left by a test or server that has ended
    fi
    if [ ! -e "/tmp/.X11-unix/X$number" ] &&
       ! grep -q "@/tmp/.X11-unix/X$number\$" /proc/net/unix 2>/dev/null &&
       (set -o noclobber; printf '%10d\n' "$$" >"/tmp/.X$number-lock") 2>/dev/null; then
      echo "$number"
      return
    fi
    number=$((number + 1))
  done
}

# start_x_server FOLDER [WIDTHxHEIGHT]: starts Xvfb on a display reserved for this test (it writes
# the display's number into FOLDER once it is ready) and makes sure that the display reaches this
# very server; exports DISPLAY and sets xvfb_pid. Fails, with the server's own words on standard
# output, when it did not start.
# The server never resets (-noreset): by default it starts itself afresh each time its last client
# leaves, and a client that connects in that moment is refused ("could not connect to display").
# A test that ends the program and starts it again at once, with no other client left, met that
# now and then: about one connection in ten made right after the last one closed.
start_x_server() {
  local folder="$1" size="${2:-1280x1024}" number attempt deadline
  for attempt in $(seq 20); do
    number="$(reserve_display)"
    Xvfb ":$number" -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset \
      3>"$folder/display" 2>"$folder/xvfb.log" &
    xvfb_pid=$!
    # Under load a server takes its time: up to a minute by the clock.
    deadline=$((SECONDS + 60))
    while [ ! -s "$folder/display" ] && kill -0 "$xvfb_pid" 2>/dev/null &&
          [ "$SECONDS" -lt "$deadline" ]; do
      sleep 0.1
    done
    if [ -s "$folder/display" ] && kill -0 "$xvfb_pid" 2>/dev/null &&
       x_server_holds_display "$xvfb_pid" "$number"; then
      export DISPLAY=":$number"
      note "X server ready on $DISPLAY"
      return 0
    fi
    echo "display :$number did not come up as this test's own (attempt $attempt)"
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  done
  cat "$folder/xvfb.log"
  return 1
}

# note TEXT: a step of the test with the time, so that a test stopped at its time limit shows how
# far it came.
note() { echo "[$(date +%T)] $*"; }

# In a sanitizer build: libxkbcommon-x11 hands strndup a name that is not NUL-terminated, which
# strict string checks take for an overflow inside the X11 plugin's start-up. Our own code keeps
# those checks in the offscreen tests.
relax_string_checks_for_x11() {
  if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
  fi
}

# bench_with_own_notebook FOLDER: an X server of the test's own and a data folder inside FOLDER
# for the program's notebook; sets `folder` (where the notebook's files go) and the bench's points
# of the tester (tester_x, tester_y) and of its switch (switch_x, switch_y), from the program
# `points`. Otherwise the calling script's `fail`.
bench_with_own_notebook() {
  local work="$1"
  start_x_server "$work" || fail "Xvfb did not start"
  export QT_QPA_PLATFORM=xcb XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime"
  unset WAYLAND_DISPLAY
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  relax_string_checks_for_x11
  folder="$XDG_DATA_HOME/org.photoelectriclab.PhotoelectricLab"
  { read -r tester_x tester_y; read -r switch_x switch_y; } < <("$points") ||
    fail "the bench's points are not known"
}

# window_of PID TITLE: the program's window whose title holds the text, once it is mapped (up to
# a minute); fails at once when the program has ended.
window_of() {
  local found=""
  for _ in $(seq 600); do
    found="$(xdotool search --all --pid "$1" --name "$2" 2>/dev/null | head -n1 || true)"
    if [ -n "$found" ] && grep -q 'IsViewable' <<<"$(xwininfo -id "$found" 2>/dev/null)"; then
      echo "$found"
      return 0
    fi
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# click_in WINDOW X Y: a click at a pixel of the window's client area.
click_in() {
  local x y
  read -r x y <<<"$(xwininfo -id "$1" | sed -n 's/^ *Absolute upper-left [XY]: *//p' | tr '\n' ' ')"
  xdotool mousemove $((x + $2)) $((y + $3)) click 1
  sleep 0.3
}

# expect_clean_exit PID: the program, asked to close its last window, ends within a minute (a
# sanitizer build looks for leaks on the way out, on a loaded machine) with status 0. Otherwise
# the calling script's `fail`.
expect_clean_exit() {
  local pid="$1" status=0 deadline=$((SECONDS + 60))
  # By the clock: on a loaded machine each `sleep` takes far longer than it asks for.
  while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    fail "the program still runs a minute after it was asked to close"
  fi
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

# fail_showing MESSAGE LOG...: says the test failed, prints each log that is not empty, and ends
# the script with status 1.
fail_showing() {
  echo "FAIL: $1"
  shift
  for log in "$@"; do
    if [ -s "$log" ]; then
      echo "--- $(basename "$log")"
      cat "$log"
    fi
  done
  exit 1
}

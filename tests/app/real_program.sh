# Sourced by the tests of the real program, which run it against servers of their own.

# start_x_server FOLDER [WIDTHxHEIGHT]: starts Xvfb on the first free display (it writes the
# display's number into FOLDER once it is ready), exports DISPLAY and sets xvfb_pid. Fails, with
# the server's own words on standard output, when it did not start.
start_x_server() {
  local folder="$1" size="${2:-1280x1024}"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$folder/display" 2>"$folder/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$folder/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$folder/display" ]; then
    cat "$folder/xvfb.log"
    return 1
  fi
  export DISPLAY=":$(head -n1 "$folder/display" | tr -d '[:space:]')"
}

# In a sanitizer build: libxkbcommon-x11 hands strndup a name that is not NUL-terminated, which
# strict string checks take for an overflow inside the X11 plugin's start-up. Our own code keeps
# those checks in the offscreen tests.
relax_string_checks_for_x11() {
  if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
  fi
}

# expect_clean_exit PID: the program, asked to close its last window, ends within 10 s with status
# 0. Otherwise the calling script's `fail`.
expect_clean_exit() {
  local pid="$1" status=0
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    fail "the program still runs 10 s after it was asked to close"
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

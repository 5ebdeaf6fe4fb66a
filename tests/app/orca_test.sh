#!/usr/bin/env bash
# The experiment heard with the real screen reader: Debian's Orca reads the real program, on an X
# server of its own with openbox, in a session bus of its own with the accessibility bus, and
# speaks through speech-dispatcher, whose generic output module writes every utterance into a
# file instead of a sound card (an ALSA null device in the test's own HOME). The student's keys
# are pressed one at a time with xdotool, and what Orca said after each is checked
# (orca_student.sh).
# Usage: orca_test.sh PROGRAM   (ORCA_KEEP=1 keeps the test's folder: what was said, Orca's log;
# LAB_ORCA_ALL_LINES=1 measures all five lines by ear, about half an hour)
# Skips (status 77) when Xvfb, openbox, xdotool, dbus-run-session, the bus launcher, Orca or
# speech-dispatcher is missing.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/real_program.sh"
enter_own_network "$@"

program="$1"
launcher=/usr/libexec/at-spi-bus-launcher
generic=/usr/lib/speech-dispatcher-modules/sd_generic

skip() {
  echo "SKIP: $*"
  exit 77
}

if [ "${2:-}" != "--in-session" ]; then
  for tool in Xvfb openbox xdotool dbus-run-session orca speech-dispatcher gsettings; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
  done
  [ -x "$launcher" ] || skip "$launcher is not installed"
  [ -x "$generic" ] || skip "speech-dispatcher's generic module is not installed"
  # A home, a session bus and an accessibility bus of the test's own, gone with it.
  work="$(mktemp -d)"
  trap '[ -n "${ORCA_KEEP:-}" ] || rm -rf "$work"' EXIT
  [ -z "${ORCA_KEEP:-}" ] || echo "kept: $work"
  mkdir -p "$work/home"
  status=0
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
    XDG_CACHE_HOME="$work/home/.cache" ORCA_TEST_WORK="$work" \
    dbus-run-session -- bash "$0" "$program" --in-session || status=$?
  exit "$status"
fi

work="$ORCA_TEST_WORK"
spoken="$work/spoken.txt"
: >"$spoken"
xvfb_pid=""
openbox_pid=""
launcher_pid=""
speech_pid=""
orca_pid=""
program_pid=""
cleanup() {
  local pid signal
  for pid in "$program_pid" "$orca_pid" "$speech_pid" "$launcher_pid" "$openbox_pid" "$xvfb_pid"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
      # Orca's namespace ends with the unshare that holds it, which ignores gentler signals.
      signal=TERM
      [ "$pid" = "$orca_pid" ] && signal=KILL
      kill -s "$signal" "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
}
trap cleanup EXIT

fail() {
  # Orca's own log runs to megabytes: its end is where it went wrong.
  tail -n 200 "$work/orca.log" >"$work/orca-end.log" 2>/dev/null || true
  fail_showing "$*" "$spoken" "$work/program.log" "$work/orca.out" "$work/orca-end.log" \
    "$work/speech.log" "$work/launcher.log" "$work/openbox.log" "$work/xvfb.log"
}

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY
export LANG=C.UTF-8 LANGUAGE= LC_ALL=

# No sound card: ALSA's default device swallows whatever reaches it.
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"

# speech-dispatcher with the generic module only, which appends each utterance to the file.
sd="$XDG_CONFIG_HOME/speech-dispatcher"
mkdir -p "$sd/modules" "$work/speech-logs"
cat >"$sd/speechd.conf" <<EOF
CommunicationMethod "unix_socket"
SocketPath "default"
Timeout 0
LogLevel 3
LogDir "$work/speech-logs"
AudioOutputMethod "alsa"
AddModule "generic" "sd_generic" "generic.conf"
DefaultModule generic
DefaultLanguage "en"
EOF
cat >"$sd/modules/generic.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' '\$DATA' >> '$spoken'"
GenericMaxChunkLength 100000
GenericDelimiters "\\n"
AddVoice "en" "MALE1" "en"
AddVoice "zh" "MALE1" "zh"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "zh" "zh" "utf-8"
EOF

start_x_server "$work" || fail "Xvfb did not start"
relax_string_checks_for_x11
openbox --sm-disable >"$work/openbox.log" 2>&1 &
openbox_pid=$!

"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
launcher_pid=$!
for _ in $(seq 600); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1 && break
  kill -0 "$launcher_pid" 2>/dev/null || fail "the bus launcher ended"
  sleep 0.1
done

# Orca starts only where the desktop says a screen reader is wanted.
gsettings set org.gnome.desktop.a11y.applications screen-reader-enabled true
gsettings set org.gnome.desktop.interface toolkit-accessibility true

speech-dispatcher -d -t 0 -C "$sd" -P "$work/speechd.pid" >"$work/speech.log" 2>&1 ||
  fail "speech-dispatcher did not start"
for _ in $(seq 600); do
  [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] && break
  sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] || fail "speech-dispatcher has no socket"
# The daemon writes its pid file in its own time: without it, it would outlive the test.
for _ in $(seq 600); do
  speech_pid="$(cat "$work/speechd.pid" 2>/dev/null || true)"
  [ -n "$speech_pid" ] && break
  sleep 0.1
done
[ -n "$speech_pid" ] || fail "speech-dispatcher wrote no pid file"

# Orca allows one of itself per user on the machine: --replace ends any other, and without it
# Orca would not start beside one. Where it can (as root, as CI runs), it runs in a process
# namespace of its own, where it sees no other Orca, and ends with the namespace's first process.
own_processes=()
if [ "$(id -u)" -eq 0 ] && unshare -p -f --mount-proc --kill-child true 2>/dev/null; then
  own_processes=(unshare -p -f --mount-proc --kill-child --)
fi
"${own_processes[@]}" orca --replace --debug-file="$work/orca.log" >"$work/orca.out" 2>&1 &
orca_pid=$!

export QT_QPA_PLATFORM=xcb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$program" >"$work/program.log" 2>&1 &
program_pid=$!

# The five lines take some four times as long as the one.
student_seconds=600
[ -z "${LAB_ORCA_ALL_LINES:-}" ] || student_seconds=2400
ORCA_SPOKEN="$spoken" ORCA_PROGRAM_PID="$program_pid" ORCA_PID="$orca_pid" \
  timeout "$student_seconds" bash "$here/orca_student.sh" || fail "the student did not hear what the bench did"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended on its own"
echo PASS

#!/usr/bin/env bash
# The package on a fresh Debian 12: mmdebstrap makes a minimal bookworm root (the machine's own
# apt sources give the mirrors), apt-get installs the package file there with its dependencies
# and nothing it only recommends, and the installed program, started in that root on an X server
# of ours, shows its bench window, keeps running and prints nothing.
# Usage: fresh_root_test.sh PACKAGE_DIR   (the folder where make_deb.sh left the package)
#        fresh_root_test.sh --in-root ROOT PACKAGE_FILE   (run by mmdebstrap inside the root)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../app/real_program.sh"

title_part="光电效应实验"

# Inside: mmdebstrap runs this as a hook while the new root has /proc, /sys and /dev mounted.
if [ "${1:-}" = "--in-root" ]; then
  root="$2"
  package="/tmp/$(basename "$3")"
  cp "$3" "$root$package"
  export DEBIAN_FRONTEND=noninteractive
  hook_started="$(date +%s)"
  echo "the minimal root took $((hook_started - FRESH_ROOT_STARTED)) s"
  chroot "$root" apt-get install -y -q --no-install-recommends "$package"
  chroot "$root" dpkg-query -W -f='installed ${Package} ${Version}\n' photoelectric-lab
  echo "installing the package took $(($(date +%s) - hook_started)) s"

  mkdir -p -m 0700 "$root/tmp/runtime"
  # --version answers without any display.
  version="$(chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin photoelectric-lab --version 2>&1)"
  [[ "$version" =~ ^photoelectric-lab\ [0-9]+\.[0-9]+ ]] || {
    echo "FAIL: --version without a display printed: $version"; exit 1; }
  echo "$version"

  log="$(mktemp)"
  # The program's own environment, with nothing from the test's: only the display comes along.
  chroot "$root" /usr/bin/env -i DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb HOME=/root \
    XDG_RUNTIME_DIR=/tmp/runtime LANG=C.UTF-8 PATH=/usr/bin:/bin \
    photoelectric-lab >"$log" 2>&1 &
  program_pid=$!
  stop() {
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
  }
  fail() {
    stop
    echo "FAIL: $*"
    echo "--- the program printed:"
    cat "$log"
    rm -f "$log"
    exit 1
  }
  window=""
  for _ in $(seq 150); do
    window="$(xdotool search --name "$title_part" 2>/dev/null | head -n1 || true)"
    [ -n "$window" ] && break
    kill -0 "$program_pid" 2>/dev/null || fail "the installed program ended before showing its window"
    sleep 0.1
  done
  [ -n "$window" ] || fail "no window titled $title_part appeared within 15 s"
  echo "window: $(xdotool getwindowname "$window")"
  # The window class names the desktop entry's StartupWMClass.
  wm_class="$(xprop -id "$window" WM_CLASS)"
  grep -q '"org.photoelectriclab.PhotoelectricLab"' <<<"$wm_class" ||
    fail "the window class is $wm_class"
  sleep 2
  kill -0 "$program_pid" 2>/dev/null || fail "the installed program ended within 2 s of showing its window"
  [ ! -s "$log" ] || fail "the installed program printed something"
  stop
  rm -f "$log"
  echo "the installed program ran"
  exit 0
fi

dir="$1"
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: making a root and installing into it needs root"
  exit 77
fi
for tool in mmdebstrap Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done
shopt -s nullglob
debs=("$dir"/*.deb)
if [ ${#debs[@]} -eq 0 ]; then
  echo "SKIP: no package was made (see Packaging.MakeDebianPackage)"
  exit 77
fi
deb="$(realpath "${debs[0]}")"

# The root is made in memory when /dev/shm has room for it: on a disk, writing and later deleting
# its files takes most of the test's time.
base="${TMPDIR:-/tmp}"
shm_free_mib="$(df --output=avail -B1M /dev/shm 2>/dev/null | tail -n1 | tr -d ' ' || true)"
if [ "${shm_free_mib:-0}" -ge 2048 ] 2>/dev/null; then
  base=/dev/shm
fi
workdir="$(mktemp -d -p "$base")"
chmod 0755 "$workdir"   # apt's download sandbox user must reach the root made below it
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  # mmdebstrap unmounts what it mounted, even when a hook fails; never delete through a mount.
  if grep -qF " $workdir/" /proc/self/mounts; then
    echo "left $workdir in place: something is still mounted below it"
  else
    rm -rf "$workdir"
  fi
}
trap cleanup EXIT

# The mirrors: the machine's own apt sources for bookworm and its updates and security suites,
# in either format, read now and never written down here.
one_line="$workdir/bookworm.list"
deb822="$workdir/bookworm.sources"
list_files=(/etc/apt/sources.list.d/*.list)
[ -f /etc/apt/sources.list ] && list_files+=(/etc/apt/sources.list)
deb822_files=(/etc/apt/sources.list.d/*.sources)
cat /dev/null "${list_files[@]}" |
  awk '{
         line = $0
         sub(/^[ \t]+/, "", line)
         sub(/\[[^]]*\]/, "", line)   # options such as [signed-by=...]
         split(line, field, /[ \t]+/)
         if (field[1] == "deb" && field[3] ~ /^bookworm(-updates|-security)?$/) print
       }' >"$one_line"
cat /dev/null "${deb822_files[@]}" |
  awk 'BEGIN { RS = ""; ORS = "\n\n" }
       {
         types = 0; suites = 0; enabled = 1
         n = split($0, line, "\n")
         for (i = 1; i <= n; i++) {
           if (line[i] ~ /^Enabled:[ \t]*no/) enabled = 0
           if (line[i] ~ /^Types:/ && line[i] ~ /[: \t]deb([ \t]|$)/) types = 1
           if (line[i] ~ /^Suites:/ && line[i] ~ /[: \t]bookworm(-updates|-security)?([ \t]|$)/) suites = 1
         }
         if (types && suites && enabled) print
       }' >"$deb822"
mirrors=()
[ -s "$one_line" ] && mirrors+=("$one_line")
[ -s "$deb822" ] && mirrors+=("$deb822")
if [ ${#mirrors[@]} -eq 0 ]; then
  echo "SKIP: this machine's apt sources have no bookworm mirror"
  exit 77
fi

# An X server on the first free display. The root shares the machine's network, so the program
# inside reaches it through its abstract socket.
if ! start_x_server "$workdir"; then
  echo "FAIL: Xvfb did not start"
  exit 1
fi

FRESH_ROOT_STARTED="$(date +%s)"
export FRESH_ROOT_STARTED
# --format=null: the root is made in a temporary folder and removed when the hooks are done.
# force-unsafe-io: dpkg does not sync every file it writes, which a root thrown away after the
# test does not need.
TMPDIR="$workdir" mmdebstrap --mode=root --variant=minbase --format=null \
  --dpkgopt=force-unsafe-io \
  --customize-hook="bash '$(realpath "$0")' --in-root \"\$1\" '$deb'" \
  bookworm /dev/null "${mirrors[@]}"
echo "made the root, installed the package and ran the program in $(($(date +%s) - FRESH_ROOT_STARTED)) s"
echo "PASS"

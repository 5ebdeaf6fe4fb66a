#!/usr/bin/env bash
# Installs, on Debian 12, what the laboratory needs for a purpose, if it is missing:
#   bash scripts/setup.sh            building and running the program
#   bash scripts/setup.sh test       the same, and what the tests need
#   bash scripts/setup.sh package    the same, and what building the Debian package needs
#   bash scripts/setup.sh web        the same, and what the core needs in the browser
# Purposes can be combined: bash scripts/setup.sh test package
set -euo pipefail

# Building and running; the notebook writes Excel workbooks with libxlsxwriter.
run_packages=(cmake g++ make qt6-base-dev qt6-svg-dev libgl-dev libxcb1-dev
  libfontconfig-dev libxlsxwriter-dev)
# The tests: GoogleTest, an X server of their own with the tools that drive, read and photograph
# it, the X11 headers of the helper that closes a window as a window manager does, Debian's
# python3 for the drawing scripts, a window manager (openbox) for the windows' placement, the
# locale sources from which the locale tests generate German and Chinese, the toolkit's private
# headers that switch its accessibility on in the window tests, the accessibility bus with its
# Python client and a session bus for the screen reader's test, a Wayland compositor with Qt's
# Wayland platform, the X11 extensions through which the benchmarks click and watch the windows
# (XTest, DAMAGE), and what the package's tests need: the packaging tools and mmdebstrap for a
# fresh Debian 12 root. The numbers' tests build the browser's way of writing numbers natively
# as well, which reads them with fast_float. LibreOffice Calc, without its windows, reads the
# notebook's workbooks back. The screen reader Orca hears the experiment through speech-dispatcher,
# and finds itself switched on in the desktop's settings (gsettings, kept by dconf).
test_packages=(libgtest-dev libfast-float-dev xvfb xdotool x11-utils libx11-dev python3 imagemagick openbox locales
  qt6-base-private-dev at-spi2-core python3-pyatspi dbus weston qt6-wayland dpkg-dev file
  lintian desktop-file-utils appstream mmdebstrap libxdamage-dev libxtst-dev
  libreoffice-calc-nogui orca speech-dispatcher libglib2.0-bin dconf-gsettings-backend)
# Building the Debian package: dpkg-shlibdeps works out its Depends (CPack needs the file
# program for it), lintian, and the desktop entry's and metainfo's validators.
package_packages=(dpkg-dev file lintian desktop-file-utils appstream)
# The core in the browser: Debian's emscripten, fast_float (its C++ library cannot read a
# double), GoogleTest's sources to build for it, and node to run its tests.
web_packages=(cmake emscripten libfast-float-dev googletest nodejs)

packages=("${run_packages[@]}")
for purpose in "$@"; do
  case "$purpose" in
    run) ;;
    test) packages+=("${test_packages[@]}") ;;
    package) packages+=("${package_packages[@]}") ;;
    web) packages+=("${web_packages[@]}") ;;
    *) echo "setup.sh: unknown purpose '$purpose' (run, test, package, web)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null

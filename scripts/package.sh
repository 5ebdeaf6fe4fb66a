#!/usr/bin/env bash
# Installs what is missing, builds the laboratory in Release and packs it as a Debian package.
# Prints the package's path. Asks for sudo to install Debian packages when not root.
set -euo pipefail
cd "$(dirname "$0")/.."
# dpkg-shlibdeps (dpkg-dev) and file find the package's Depends: without them CPack silently
# writes none.
bash scripts/setup.sh package

# Debian's hardening flags on top of the Release build's own.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"

build=build-release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DLAB_BUILD_TESTS=OFF \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags"
cmake --build "$build" -j"$(nproc)" --target photoelectric-lab desktop-files
rm -f "$build"/photoelectric-lab_*.deb
(cd "$build" && cpack -G DEB)
realpath "$build"/photoelectric-lab_*.deb

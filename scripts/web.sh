#!/bin/bash
# Builds the bench as a web page: the core compiled to WebAssembly and the page around it, into
# build-web/site/ (static files, index.html at the top). Installs what is missing first: Debian's
# emscripten, GoogleTest's sources, nodejs, npm and chromium, and the web tests' npm packages from their lockfile.
#
#   bash scripts/web.sh
#
# Then open build-web/site/index.html in a browser, or serve the folder:
#   python3 -m http.server -d build-web/site
set -euo pipefail
cd "$(dirname "$0")/.."

# Each tool or file the build needs, and the Debian package that brings it. A tool that is there
# already is used as it is, whichever package brought it (a node may bring its own npm).
needs=(
  cmake:cmake
  emcc:emscripten
  node:nodejs
  npm:npm
  chromium:chromium
  /usr/include/fast_float/fast_float.h:libfast-float-dev
  /usr/src/googletest/googletest/CMakeLists.txt:googletest
)
missing=()
for need in "${needs[@]}"; do
  what=${need%%:*}
  if [[ $what == /* ]]; then
    [[ -e $what ]] || missing+=("${need##*:}")
  else
    command -v "$what" >/dev/null || missing+=("${need##*:}")
  fi
done
if ((${#missing[@]} > 0)); then
  sudo=()
  if [[ $(id -u) -ne 0 ]]; then
    sudo=(sudo)
  fi
  echo "web.sh: installing ${missing[*]}"
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The web tests' packages, exactly as locked, once (again when the lockfile changes). The browser
# they drive is Debian's: nothing else is downloaded.
for dir in . tests/web; do
  if [[ -f $dir/package-lock.json ]] &&
     [[ ! -f $dir/node_modules/.package-lock.json || $dir/package-lock.json -nt $dir/node_modules/.package-lock.json ]]; then
    (cd "$dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
  fi
done

# Emscripten's JavaScript optimizer needs Debian's acorn, which a node from elsewhere would not
# look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release
cmake --build build-web -j2
echo "web.sh: the page is in build-web/site/index.html"

#!/usr/bin/env bash
# The Debian package made by CPack: exactly the expected files, the libraries and the platform
# plugins in Depends, and no error from lintian.
# Usage: deb_test.sh PACKAGE_DIR   (the folder where make_deb.sh left the package)
set -euo pipefail

dir="$1"
app_id="org.photoelectriclab.PhotoelectricLab"

for tool in dpkg-deb lintian; do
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
deb="${debs[0]}"
echo "package: $deb ($(stat -c %s "$deb") bytes)"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The files, and nothing else: a stray install rule (a library, headers, a test program) shows.
expected="$(
  echo ./usr/bin/photoelectric-lab
  echo "./usr/share/applications/$app_id.desktop"
  for side in 16 22 24 32 48 64 128 256; do
    echo "./usr/share/icons/hicolor/${side}x${side}/apps/$app_id.png"
  done
  echo "./usr/share/icons/hicolor/scalable/apps/$app_id.svg"
  echo "./usr/share/metainfo/$app_id.metainfo.xml"
  echo ./usr/share/man/man1/photoelectric-lab.1.gz
  echo ./usr/share/doc/photoelectric-lab/copyright
  echo ./usr/share/doc/photoelectric-lab/changelog.gz
)"
listing="$(dpkg-deb -c "$deb")"
actual="$(awk '$1 ~ /^-/ {print $6}' <<<"$listing")"
if ! diff <(sort <<<"$expected") <(sort <<<"$actual"); then
  fail "the package's files differ from the expected ones (< expected, > in the package)"
fi

# Depends: found by dpkg-shlibdeps, which CPack skips without a word when it is missing.
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
names="$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')"
for needed in libqt6widgets6 libqt6gui6 libqt6svg6 libxlsxwriter4 libc6; do
  grep -qx "$needed" <<<"$names" || fail "Depends lacks $needed"
done

# lintian: warnings are listed; an error, or lintian failing to look at all, fails.
status=0
report="$(lintian --tag-display-limit 0 "$deb" 2>&1)" || status=$?
[ -n "$report" ] && echo "$report"
if [ "$status" -ne 0 ] || grep -q '^E: ' <<<"$report"; then
  fail "lintian reports errors (status $status)"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "PASS"

#!/usr/bin/env bash
# The build installed into a temporary folder, as a package would lay it out below /usr: the
# desktop entry and the AppStream metainfo pass their validators and agree with each other and
# with the installed files, and every icon size is a PNG of that size.
# Usage: installed_files_test.sh BUILD_DIR
set -euo pipefail

build="$1"
app_id="org.photoelectriclab.PhotoelectricLab"

for tool in cmake desktop-file-validate appstreamcli file; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done

dest="$(mktemp -d)"
trap 'rm -rf "$dest"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

DESTDIR="$dest" cmake --install "$build" --prefix /usr >"$dest.log" 2>&1 || {
  cat "$dest.log"
  rm -f "$dest.log"
  echo "FAIL: cmake --install"
  exit 1
}
rm -f "$dest.log"
share="$dest/usr/share"
desktop="$share/applications/$app_id.desktop"
metainfo="$share/metainfo/$app_id.metainfo.xml"

# The validators: desktop-file-validate's hints are advice (the entry names both Education and
# Science on purpose), its warnings and errors are not.
if [ ! -f "$desktop" ]; then
  fail "no desktop entry at ${desktop#"$dest"}"
else
  report="$(desktop-file-validate "$desktop" 2>&1)" || fail "desktop-file-validate failed"
  [ -n "$report" ] && echo "$report"
  if grep -E ': (warning|error): ' <<<"$report" >/dev/null; then
    fail "desktop-file-validate reports warnings or errors"
  fi
fi
if [ ! -f "$metainfo" ]; then
  fail "no metainfo at ${metainfo#"$dest"}"
else
  appstreamcli validate --no-net --no-color "$metainfo" || fail "appstreamcli validate failed"
fi

# One value of a key in the [Desktop Entry] group.
entry() {
  sed -n '/^\[Desktop Entry\]/,/^\[/{s/^'"$1"'=//p}' "$desktop"
}
if [ -f "$desktop" ]; then
  # What the desktop starts and shows must be what was installed.
  exec_cmd="$(entry Exec)"
  program="${exec_cmd%% *}"
  [ -x "$dest/usr/bin/$program" ] || fail "Exec=$exec_cmd: no /usr/bin/$program installed"
  [ "$exec_cmd" = "$program" ] || fail "Exec=$exec_cmd takes arguments; the program takes no file"
  icon="$(entry Icon)"
  [ "$icon" = "$app_id" ] || fail "Icon=$icon, not the application id"
  wm_class="$(entry StartupWMClass)"
  [ "$wm_class" = "$app_id" ] || fail "StartupWMClass=$wm_class, not the application id"
  # The entry's one action starts the program with the lab notebook open.
  actions="$(entry Actions)"
  [ "$actions" = "notebook;" ] || fail "Actions=$actions, not the notebook alone"
  action_exec="$(sed -n '/^\[Desktop Action notebook\]/,/^\[/{s/^Exec=//p}' "$desktop")"
  [ "$action_exec" = "$program --notebook" ] || fail "the notebook action runs: $action_exec"
fi
if [ -f "$metainfo" ]; then
  grep -q "<id>$app_id</id>" "$metainfo" || fail "the metainfo's id is not $app_id"
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $app_id.desktop"
  binary="$(sed -n 's:.*<binary>\(.*\)</binary>.*:\1:p' "$metainfo")"
  [ -n "$binary" ] && [ -x "$dest/usr/bin/$binary" ] ||
    fail "the metainfo provides binary '$binary', which is not installed"
fi

# Every size of the icon theme, a PNG of that many pixels square, and the scalable picture.
for side in 16 22 24 32 48 64 128 256; do
  png="$share/icons/hicolor/${side}x${side}/apps/$app_id.png"
  if [ ! -f "$png" ]; then
    fail "no ${side} px icon"
    continue
  fi
  kind="$(file -b "$png")"
  case "$kind" in
    "PNG image data, $side x $side, "*) ;;
    *) fail "${side} px icon is: $kind" ;;
  esac
done
svg="$share/icons/hicolor/scalable/apps/$app_id.svg"
if [ -f "$svg" ]; then
  case "$(file -b "$svg")" in
    SVG*) ;;
    *) fail "scalable icon is: $(file -b "$svg")" ;;
  esac
else
  fail "no scalable icon"
fi

# The manual page, compressed.
man_page="$share/man/man1/photoelectric-lab.1.gz"
gzip -t "$man_page" 2>/dev/null || fail "no readable gzip-compressed manual page"

if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "PASS"

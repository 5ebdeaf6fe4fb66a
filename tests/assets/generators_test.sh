#!/usr/bin/env bash
# The drawing scripts write where they are told, and what they write is the art the program
# carries, byte for byte: run each into a folder of its own and compare.
#   generators_test.sh SOURCE_DIR
set -euo pipefail
src="$1"
python=/usr/bin/python3  # Debian's, with its fontTools package
[ -x "$python" ] || { echo "Debian's python3 is missing"; exit 77; }
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

scripts=(draw_bench draw_closeups draw_cursors)
# The knob's lettering is drawn from Debian's Noto CJK faces through fontTools.
if "$python" -c 'import fontTools' 2>/dev/null &&
   [ -e /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc ]; then
  scripts+=(draw_knob)
else
  echo "no fontTools or no Noto CJK faces here: the knob pictures are not redrawn"
fi

status=0
for script in "${scripts[@]}"; do
  mkdir -p "$out/$script"
  "$python" "$src/assets/tools/$script.py" "$out/$script" >/dev/null
  written=("$out/$script"/*.svg)
  [ -e "${written[0]}" ] || { echo "$script wrote nothing into the folder it was given"; status=1; continue; }
  for file in "${written[@]}"; do
    name="$(basename "$file")"
    carried=""
    for folder in pictures cursors; do
      [ -e "$src/assets/$folder/$name" ] && carried="$src/assets/$folder/$name"
    done
    if [ -z "$carried" ]; then
      echo "$script wrote $name, which the program does not carry"; status=1
    elif ! cmp -s "$file" "$carried"; then
      echo "$script draws $name differently from the copy in assets/"; status=1
    fi
  done
done
exit "$status"

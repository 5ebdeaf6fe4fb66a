#!/usr/bin/env bash
# Compares two picture sheets pixel for pixel: every PNG of the first folder must be in the
# second with no pixel different (ImageMagick's compare, absolute error count), and neither
# folder may hold a picture the other lacks.
#   bash tools/compare-picture-sheets.sh BEFORE_DIR AFTER_DIR
set -euo pipefail
before="$1"
after="$2"
if ! command -v compare >/dev/null 2>&1; then
  echo "compare-picture-sheets: ImageMagick's compare is not installed" >&2
  exit 2
fi
differ=0
checked=0
while IFS= read -r -d '' file; do
  rel="${file#"$before"/}"
  if [ ! -f "$after/$rel" ]; then
    echo "missing in $after: $rel"
    differ=$((differ + 1))
    continue
  fi
  # compare prints the count of differing pixels on the error stream; status 1 means they differ.
  pixels="$(compare -metric AE "$file" "$after/$rel" null: 2>&1 || true)"
  checked=$((checked + 1))
  if [ "$pixels" != "0" ]; then
    echo "differs: $rel ($pixels pixels)"
    differ=$((differ + 1))
  fi
done < <(find "$before" -name '*.png' -print0 | sort -z)
while IFS= read -r -d '' file; do
  rel="${file#"$after"/}"
  if [ ! -f "$before/$rel" ]; then
    echo "missing in $before: $rel"
    differ=$((differ + 1))
  fi
done < <(find "$after" -name '*.png' -print0 | sort -z)
if [ "$checked" -eq 0 ]; then
  echo "compare-picture-sheets: no picture to compare in $before" >&2
  exit 2
fi
echo "$checked pictures compared, $differ different or missing"
[ "$differ" -eq 0 ]

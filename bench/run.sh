#!/usr/bin/env bash
# Runs every benchmark side by side with the floor (an empty fixed 731x545 Qt Widgets window
# built the same way) on an X server of its own, and prints the table of docs/performance.md.
#
#   bash bench/run.sh                     full run: a Release build in build/, 9 starts per
#                                         scale, 60 s of idle, instruction counts under valgrind
#   bash bench/run.sh --brief             one of everything, briefly, to keep the benchmarks
#                                         working (CI); times are printed, never judged
#   bash bench/run.sh --build-dir DIR     use (and bring up to date) an existing build folder
#
# Figures are medians; a ratio is the median of the ratios of runs made one after the other.
set -euo pipefail
# The X server is started as the tests start theirs: a display of its own that never resets.
source "$(dirname "$0")/../tests/app/real_program.sh"
enter_own_network "$@"
cd "$(dirname "$0")/.."

brief=0
build_dir=""
while [ $# -gt 0 ]; do
  case "$1" in
    --brief) brief=1 ;;
    --build-dir) build_dir="$2"; shift ;;
    *) echo "usage: bench/run.sh [--brief] [--build-dir DIR]" >&2; exit 2 ;;
  esac
  shift
done

if [ "$brief" -eq 1 ]; then
  starts=1; clicks=1; idle_seconds=2; counts=0
else
  starts=9; clicks=7; idle_seconds=60; counts=1
fi

for tool in Xvfb; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "bench/run.sh: $tool is not installed (bash scripts/setup.sh test)" >&2
    exit 2
  fi
done

if [ -z "$build_dir" ]; then
  build_dir=build
  cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DLAB_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build_dir" -j"$(nproc)" \
  --target photoelectric-lab bench-floor bench-x-driver bench-inside bench-notebook >/dev/null
program="$PWD/$build_dir/app/photoelectric-lab"
floor="$PWD/$build_dir/bench/bench-floor"
driver="$PWD/$build_dir/bench/bench-x-driver"
inside="$PWD/$build_dir/bench/bench-inside"
notebook="$PWD/$build_dir/bench/bench-notebook"

workdir="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$workdir"
}
trap cleanup EXIT

# Large enough for a 200% window with the pointer parked in a corner it does not cover, and for
# the floor beside it at the top right corner, clear of the centred bench.
start_x_server "$workdir" 4600x2400 || { echo "bench/run.sh: Xvfb did not start" >&2; exit 2; }
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

results="$workdir/results.tsv"
# scale<TAB>figure<TAB>program<TAB>floor<TAB>ratio<TAB>unit
record() {
  local scale="$1"
  while IFS=$'\t' read -r name p f r unit _; do
    printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$scale" "$name" "$p" "$f" "$r" "$unit" >>"$results"
  done
}

for scale in 1 1.5 2; do
  QT_SCALE_FACTOR=$scale "$driver" startup --runs "$starts" --program "$program" --floor "$floor" |
    record "$scale"
done
for scale in 1 2; do
  QT_SCALE_FACTOR=$scale "$driver" clicks --runs "$clicks" --program "$program" --floor "$floor" |
    record "$scale"
done
QT_SCALE_FACTOR=1 "$driver" idle --seconds "$idle_seconds" --program "$program" --floor "$floor" |
  record 1
for scale in 1 2; do
  QT_SCALE_FACTOR=$scale "$inside" 2>/dev/null |
    while IFS=$'\t' read -r name value unit; do
      printf '%s\t%s\t%s\t\t\t%s\n' "$scale" "$name" "$value" "$unit" >>"$results"
    done
done

# The lab notebook at 100, 1,000 and 10,000 readings: opening it, a reading, the journal's flush.
notebook_args=()
if [ "$brief" -eq 1 ]; then
  notebook_args=(--brief)
fi
QT_SCALE_FACTOR=1 "$notebook" "${notebook_args[@]}" 2>/dev/null | record 1

# Stripped sizes.
strip -o "$workdir/program" "$program"
strip -o "$workdir/floor" "$floor"
printf '1\tstripped binary\t%s\t%s\t\tbytes\n' "$(stat -c %s "$workdir/program")" \
  "$(stat -c %s "$workdir/floor")" >>"$results"

# Instructions to the settled first frame: the same every run, unlike times.
if [ "$counts" -eq 1 ] && command -v valgrind >/dev/null 2>&1; then
  for scale in 1 2; do
    QT_SCALE_FACTOR=$scale "$driver" settle \
      --program "valgrind --tool=callgrind --callgrind-out-file=$workdir/program.$scale.cg $program" \
      --floor "valgrind --tool=callgrind --callgrind-out-file=$workdir/floor.$scale.cg $floor" \
      >/dev/null
    p="$(sed -n 's/^totals: //p' "$workdir/program.$scale.cg")"
    f="$(sed -n 's/^totals: //p' "$workdir/floor.$scale.cg")"
    printf '%s\tinstructions to the settled first frame\t%s\t%s\t\tcount\n' "$scale" "$p" "$f" \
      >>"$results"
  done
fi

echo "| scale | figure | program | floor | ratio | unit |"
echo "|---|---|---|---|---|---|"
awk -F'\t' '
function shown(v) { return (v ~ /^[0-9.]+$/ && v + 0 < 100000) ? sprintf("%.2f", v) : v }
{
  ratio = ($5 == "" || $5 ~ /nan|inf/) ? "" : sprintf("%.2f×", $5)
  printf "| %d%% | %s | %s | %s | %s | %s |\n", $1 * 100, $2, shown($3), shown($4), ratio, $6
}' "$results"

#!/usr/bin/env bash
# Times the main window filling and showing the item list of a 1,000,000-hit scan, against the
# bare scan of the same tree by kestrix-cli. Warm cache, medians of RUNS runs.
#
#   bench/window_fill.sh [RUNS]        (default 3)
#
# The tree (1,000 folders of 1,000 empty files) is made once under bench/out/million.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
runs=${1:-3}
tree="$repo/bench/out/million"
build="$repo/build"

cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target kestrix-cli kestrix_window_fill >/dev/null

if [ ! -d "$tree" ]; then
  python3 - "$tree.partial" <<'PY'
import os, sys
root = sys.argv[1]
os.makedirs(root, exist_ok=True)
for d in range(1000):
    folder = os.path.join(root, f"folder{d:04d}")
    os.mkdir(folder)
    for f in range(1000):
        os.close(os.open(os.path.join(folder, f"file{f:04d}.dat"), os.O_CREAT | os.O_WRONLY, 0o644))
PY
  mv "$tree.partial" "$tree"
fi

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

"$build/src/app/kestrix-cli" scan "$tree" >/dev/null 2>&1  # warm the cache
bare=() window=()
for ((i = 0; i < runs; i++)); do
  start=$(now_ms)
  "$build/src/app/kestrix-cli" scan "$tree" >/dev/null 2>/dev/null
  bare+=($(( $(now_ms) - start )))
  out=$(QT_QPA_PLATFORM=offscreen "$build/bench/kestrix_window_fill" "$tree" 2>/dev/null)
  window+=($(sed -n 's/^window_ms=\([0-9]*\).*/\1/p' <<<"$out"))
  lines=$(sed -n 's/.*lines=\([0-9]*\).*/\1/p' <<<"$out")
done
b=$(printf '%s\n' "${bare[@]}" | median)
w=$(printf '%s\n' "${window[@]}" | median)
echo "hits:                       $lines"
echo "kestrix-cli scan (bare):    ${b} ms"
echo "window filled and painted:  ${w} ms"
awk -v w="$w" -v b="$b" 'BEGIN {printf "window / bare scan:         %.2f  (target below 3)\n", w / b}'

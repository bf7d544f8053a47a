#!/usr/bin/env bash
# The directory tree and a folder of 200,000 entries (190,000 files and 10,000 folders, each of
# those holding two files and a folder of its own), in the real window offscreen: the time to
# move the tree to the folder (which reads it) and to open it (which reads each of its 10,000
# folders, one level ahead, and no deeper), each until the window has painted, against `ls -f`
# of the folder; the longest time the window goes without running its events; the folders read.
# Warm cache, medians of RUNS runs.
#
#   bench/tree_expand_bench.sh [RUNS]        (default 3)
#
# The tree is made once under bench/out/tree200k.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
runs=${1:-3}
. bench/timing.sh
tree="$repo/bench/out/tree200k"
folder="$tree/big"
build="$repo/build"

cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target kestrix_tree_expand >/dev/null

if [ ! -d "$tree" ]; then
  python3 - "$tree.partial/big" <<'PY'
import os, sys
root = sys.argv[1]
os.makedirs(root)
def touch(path):
    os.close(os.open(path, os.O_CREAT | os.O_WRONLY, 0o644))
for i in range(200000):
    if i % 20 == 0:
        d = os.path.join(root, f"folder{i:06d}")
        os.makedirs(os.path.join(d, "inner"))
        touch(os.path.join(d, "a.txt"))
        touch(os.path.join(d, "b.jpg"))
        touch(os.path.join(d, "inner", "c.txt"))
    else:
        touch(os.path.join(root, f"file{i:06d}" + (".txt", ".jpg", ".pdf", ".mp3")[i % 4]))
PY
  mv "$tree.partial" "$tree"
fi

ls -f "$folder" >/dev/null  # warm the cache
ls_ms=() select_ms=() open_ms=() gap_ms=()
for ((i = 0; i < runs; i++)); do
  start=$(date +%s%N)
  ls -f "$folder" >/dev/null
  ls_ms+=($(( ($(date +%s%N) - start) / 1000000 )))
  out=$(QT_QPA_PLATFORM=offscreen "$build/bench/kestrix_tree_expand" "$folder" 2>/dev/null)
  select_ms+=($(sed -n 's/^select_ms=\([0-9]*\).*/\1/p' <<<"$out"))
  open_ms+=($(sed -n 's/^open_ms=\([0-9]*\).*/\1/p' <<<"$out"))
  gap_ms+=($(sed -n 's/^longest_gap_ms=\([0-9.]*\).*/\1/p' <<<"$out"))
done
l=$(printf '%s\n' "${ls_ms[@]}" | median)
s=$(printf '%s\n' "${select_ms[@]}" | median)
o=$(printf '%s\n' "${open_ms[@]}" | median)
g=$(printf '%s\n' "${gap_ms[@]}" | median)
echo "entries in the folder:          $(ls -f "$folder" | grep -vc '^\.\.\?$')"
echo "ls -f of the folder:            ${l} ms"
echo "tree moved to it (read, shown): ${s} ms   ($(ratio "$s" "$l") x ls -f)"
echo "folder opened (shown):          ${o} ms"
echo "longest time without events:   ${g} ms"
echo "last run: $(tr '\n' ' ' <<<"$out")"

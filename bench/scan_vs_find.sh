#!/usr/bin/env bash
# Times `kestrix-cli scan` side by side with find and bfs on a tree of about 300,000 entries.
# All three read every entry and its size and modification time. Warm cache; the runs are
# interleaved so that a drift of the machine hits every tool alike; medians of wall-clock and of
# CPU time (user + system), and their ratios.
#
#   bench/scan_vs_find.sh [RUNS]        (default 7 runs per command)
#
# KESTRIX_CLI picks the binary (default build/src/app/kestrix-cli, built when missing).
# The tree is made once under bench/out/ and reused.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/timing.sh
repo=$PWD

runs=${1:-7}
out="$repo/bench/out"
tree="$out/tree"
cli=$(kestrix_cli "$repo")
command -v bfs >/dev/null || { echo "bfs is not installed (apt-get install bfs)" >&2; exit 1; }

exts=(txt log c h jpg dat md png)

# `count` files in `dir`, 0 to 199 bytes, eight extensions.
make_files() {
  local dir=$1 count=$2 f
  for ((f = 0; f < count; f++)); do
    printf '%*s' $(((f * 37) % 200)) '' >"$dir/file$f.${exts[f % 8]}"
  done
}

# 30 top folders of 20 files, each with 10 folders of 40 files, each with 10 leaves of 95 files;
# and a chain 60 folders deep with 5 files on each level: 3,391 folders and 297,900 files.
make_tree() {
  local tmp="$tree.partial" i j k level path
  rm -rf "$tmp"
  mkdir -p "$tmp"
  for ((i = 0; i < 30; i++)); do
    mkdir "$tmp/top$i"
    make_files "$tmp/top$i" 20
    for ((j = 0; j < 10; j++)); do
      mkdir "$tmp/top$i/mid$j"
      make_files "$tmp/top$i/mid$j" 40
      for ((k = 0; k < 10; k++)); do
        mkdir "$tmp/top$i/mid$j/leaf$k"
        make_files "$tmp/top$i/mid$j/leaf$k" 95
      done
    done
  done
  path="$tmp/deep"
  mkdir "$path"
  for ((level = 0; level < 60; level++)); do
    path="$path/level$level"
    mkdir "$path"
    make_files "$path" 5
  done
  mv "$tmp" "$tree"
}

if [ ! -d "$tree" ]; then
  echo "making the tree under $tree (once) ..." >&2
  make_tree
fi


declare -A label wall cpu
names=()
add() { names+=("$1"); label[$1]=$2; wall[$1]=""; cpu[$1]=""; }

run_command() {
  case $1 in
    kestrix) "$cli" scan "$tree" ;;
    kestrix_unsorted) "$cli" scan --layout - "$tree" ;;
    find) find "$tree" -printf '%p %s %t\n' ;;
    bfs) bfs "$tree" -printf '%p %s %t\n' ;;
    kestrix_file) "$cli" scan --replace --out "$out/scan-to-file.txt" "$tree" ;;
    find_file) find "$tree" -printf '%p %s %t\n' >"$out/find-to-file.txt" ;;
  esac
}

add kestrix "kestrix-cli scan TREE"
add kestrix_unsorted "kestrix-cli scan --layout - TREE"
add find "find TREE -printf '%p %s %t\\n'"
add bfs "bfs TREE -printf '%p %s %t\\n'"
add kestrix_file "kestrix-cli scan --out FILE TREE"
add find_file "find TREE -printf '%p %s %t\\n' > FILE"

entries=$(find "$tree" | wc -l)
dirs=$(find "$tree" -type d | wc -l)
hits=$("$cli" scan "$tree" 2>/dev/null | wc -l)

declare -A medWall medCpu
time_interleaved "$runs"

echo "corpus: $tree: $entries entries ($dirs folders), warm cache, $runs runs each, $(nproc) cores"
echo "kestrix-cli lists the $hits files (folders are read but are no hits with the defaults)"
echo
printf '%-36s %8s %8s   %s\n' "command" "wall s" "cpu s" "wall times of all runs"
for name in "${names[@]}"; do
  printf '%-36s %8s %8s   %s\n' "${label[$name]}" "${medWall[$name]}" "${medCpu[$name]}" \
    "${wall[$name]}"
done
echo
echo "figure 1, median wall (cpu): kestrix/find = $(ratio "${medWall[kestrix]}" "${medWall[find]}")" \
  "($(ratio "${medCpu[kestrix]}" "${medCpu[find]}")), kestrix/bfs =" \
  "$(ratio "${medWall[kestrix]}" "${medWall[bfs]}") ($(ratio "${medCpu[kestrix]}" "${medCpu[bfs]}"))"
echo "figure 2, median wall (cpu): layout '-'/layout P =" \
  "$(ratio "${medWall[kestrix_unsorted]}" "${medWall[kestrix]}")" \
  "($(ratio "${medCpu[kestrix_unsorted]}" "${medCpu[kestrix]}"))"
echo "figure 3, median wall (cpu): scan to file, kestrix/find =" \
  "$(ratio "${medWall[kestrix_file]}" "${medWall[find_file]}")" \
  "($(ratio "${medCpu[kestrix_file]}" "${medCpu[find_file]}"))"

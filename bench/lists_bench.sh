#!/usr/bin/env bash
# Times what the include and skip lists cost a scan, side by side with find doing the same, on
# the tree of bench/scan_vs_find.sh (about 300,000 entries; made by it, once, when missing):
#
#  - the skip list: 1,000 checked lines, of which 30 bypass top*/mid0/ and the rest match
#    nothing (every folder is tested against every line), against the same scan without a
#    skip list, and against find pruning the same 30 folders with the one pattern a user would
#    type (-path 'TREE/top*/mid0' -prune: find tests its expression on every entry, so 1,000
#    -path tests would cost find minutes);
#  - the include list: the 30 top folders as an include list file, against the same folders
#    given as DIRs, and find over them.
#
# Warm cache, interleaved runs, medians of wall-clock and CPU time (user + system), and ratios.
#
#   bench/lists_bench.sh [RUNS]        (default 7 runs per command)
#
# KESTRIX_CLI picks the binary (default build/src/app/kestrix-cli, built when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/timing.sh
repo=$PWD

runs=${1:-7}
out="$repo/bench/out"
tree="$out/tree"
cli=$(kestrix_cli "$repo")
if [ ! -d "$tree" ]; then
  echo "making the tree with bench/scan_vs_find.sh (once) ..." >&2
  bench/scan_vs_find.sh 1 >/dev/null
fi

# The list files, as the window writes them: UTF-8 with a byte-order mark, a marker, CR LF.
skip="$out/lists-skip.txt"
include="$out/lists-include.txt"
{
  printf '\xEF\xBB\xBF'
  for ((i = 0; i < 970; i++)); do printf '+%s/nowhere%d/\r\n' "$tree" "$i"; done
  for ((i = 0; i < 30; i++)); do printf '+%s/top%d/mid0/\r\n' "$tree" "$i"; done
} >"$skip"
tops=()
{
  printf '\xEF\xBB\xBF'
  for ((i = 0; i < 30; i++)); do
    printf '+%s/top%d/\r\n' "$tree" "$i"
    tops+=("$tree/top$i/")
  done
} >"$include"

declare -A label wall cpu
names=()
add() { names+=("$1"); label[$1]=$2; wall[$1]=""; cpu[$1]=""; }

run_command() {
  case $1 in
    plain) "$cli" scan --no-volume "$tree" ;;
    skip) "$cli" scan --no-volume --skip-list "$skip" "$tree" ;;
    find_prune) find "$tree" -path "$tree/top*/mid0" -prune -o -printf '%p %s %t\n' ;;
    include) "$cli" scan --no-volume --include-list "$include" ;;
    dirs) "$cli" scan --no-volume "${tops[@]}" ;;
    find_tops) find "${tops[@]}" -printf '%p %s %t\n' ;;
  esac
}

add plain "kestrix-cli scan TREE"
add skip "kestrix-cli scan --skip-list SKIP(1,000) TREE"
add find_prune "find TREE -path 'TREE/top*/mid0' -prune -o -printf"
add include "kestrix-cli scan --include-list INC(30)"
add dirs "kestrix-cli scan TOP0/ ... TOP29/"
add find_tops "find TOP0/ ... TOP29/ -printf"

# The same folders are left out by the skip list and by find's prunes.
skipped_hits=$(run_command skip 2>/dev/null | wc -l)
pruned=$(run_command find_prune | wc -l)
declare -A medWall medCpu
time_interleaved "$runs"

echo "corpus: $tree, warm cache, $runs runs each, $(nproc) cores"
echo "with the skip list kestrix-cli lists $skipped_hits files; find prints $pruned lines (folders too)"
echo
printf '%-52s %8s %8s   %s\n' "command" "wall s" "cpu s" "wall times of all runs"
for name in "${names[@]}"; do
  printf '%-52s %8s %8s   %s\n' "${label[$name]}" "${medWall[$name]}" "${medCpu[$name]}" \
    "${wall[$name]}"
done
echo
echo "figure 11, median wall (cpu): skip list/no skip list =" \
  "$(ratio "${medWall[skip]}" "${medWall[plain]}") ($(ratio "${medCpu[skip]}" "${medCpu[plain]}"))," \
  "skip list/find -prune = $(ratio "${medWall[skip]}" "${medWall[find_prune]}")" \
  "($(ratio "${medCpu[skip]}" "${medCpu[find_prune]}"))"
echo "figure 12, median wall (cpu): include list/DIRs =" \
  "$(ratio "${medWall[include]}" "${medWall[dirs]}") ($(ratio "${medCpu[include]}" "${medCpu[dirs]}"))," \
  "include list/find = $(ratio "${medWall[include]}" "${medWall[find_tops]}")" \
  "($(ratio "${medCpu[include]}" "${medCpu[find_tops]}"))"

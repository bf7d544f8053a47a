#!/usr/bin/env bash
# Times `kestrix-cli scan` (sorted, layout P, and unsorted, layout -) side by side with find and
# bfs on trees that look like a user's: bench/make_corpus.py's user/ (about 300,000 entries with
# varied names), wide/ (one folder of 200,000 entries) and chain/ (2,000 nested folders), and
# this machine's /usr as a real tree. Warm cache, interleaved runs, medians of wall-clock and
# CPU time, and the ratios the targets are stated in.
#
#   bench/user_trees.sh [RUNS] [TREE...]     (default 5 runs; default trees: all four)
#
# KESTRIX_CLI picks the binary (default build/src/app/kestrix-cli). The corpus is made once.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/timing.sh
repo=$PWD
runs=${1:-5}
shift || true
out="$repo/bench/out"
cli=${KESTRIX_CLI:-$repo/build/src/app/kestrix-cli}
[ -x "$cli" ] || { echo "build kestrix-cli first (bash scripts/build.sh)" >&2; exit 1; }
command -v bfs >/dev/null || { echo "bfs is not installed (apt-get install bfs)" >&2; exit 1; }
python3 "$repo/bench/make_corpus.py" "$out"

trees=("$@")
[ ${#trees[@]} -gt 0 ] || trees=("$out/user" "$out/wide" "$out/chain" /usr)

# Every tool reads every entry with its type, size and modification time.
run_command() {
  case $1 in
    sorted) "$cli" scan --no-volume "$2" ;;
    unsorted) "$cli" scan --no-volume --layout - "$2" ;;
    find) find "$2" -printf '%p\t%y\t%s\t%T@\n' ;;
    bfs) bfs "$2" -printf '%p\t%y\t%s\t%T@\n' ;;
  esac
}

names=(sorted unsorted find bfs)
printf '%-22s %9s | %-17s %-17s %-17s %-17s | %s\n' tree entries "sorted wall/cpu" \
  "unsorted" "find" "bfs" "sorted/find sorted/unsorted sorted/bfs"
for tree in "${trees[@]}"; do
  declare -A wall=() cpu=()
  for name in "${names[@]}"; do run_once "$name" "$tree" >/dev/null; done  # warm the cache
  for ((r = 0; r < runs; r++)); do
    for name in "${names[@]}"; do
      read -r w c < <(run_once "$name" "$tree")
      wall[$name]+="$w "
      cpu[$name]+="$c "
    done
  done
  declare -A mw=() mc=()
  for name in "${names[@]}"; do
    mw[$name]=$(tr ' ' '\n' <<<"${wall[$name]}" | grep . | median)
    mc[$name]=$(tr ' ' '\n' <<<"${cpu[$name]}" | grep . | median)
  done
  entries=$(find "$tree" 2>/dev/null | wc -l)
  printf '%-22s %9s | %-17s %-17s %-17s %-17s | %s %s %s\n' "$(basename "$tree")" "$entries" \
    "${mw[sorted]}/${mc[sorted]}" "${mw[unsorted]}/${mc[unsorted]}" "${mw[find]}/${mc[find]}" \
    "${mw[bfs]}/${mc[bfs]}" "$(ratio "${mw[sorted]}" "${mw[find]}")" \
    "$(ratio "${mw[sorted]}" "${mw[unsorted]}")" "$(ratio "${mw[sorted]}" "${mw[bfs]}")"
done
echo "($runs interleaved runs each, warm cache, $(nproc) cores; wall and cpu in seconds, medians)"

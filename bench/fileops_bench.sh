#!/usr/bin/env bash
# Times `kestrix-cli copy` side by side with `cp -a` on one file of 1 GiB and on a tree of
# 20,000 small files (bench/make_corpus.py's small/), and `kestrix-cli move` of that tree to
# another file system (a tmpfs this script mounts, or /dev/shm where mounting is not allowed)
# side by side with `mv`. Before each timed run the previous run's output is removed and the disk
# synced, untimed, so that no tool pays for another's write-back; a move's source is copied
# into place first, untimed. Warm cache, interleaved runs, medians of wall-clock and CPU time
# (user + system), the ratios the targets are stated in, and the fastest runs' ratios.
#
#   bench/fileops_bench.sh [RUNS]        (default 5 runs per command)
#
# KESTRIX_CLI picks the binary (default build/src/app/kestrix-cli).
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/timing.sh
repo=$PWD
runs=${1:-5}
dir="$repo/bench/out/fileops"
cli=$(kestrix_cli "$repo")
python3 "$repo/bench/make_corpus.py" "$repo/bench/out" small
tree="$repo/bench/out/small"
mkdir -p "$dir/to" "$dir/stage" "$dir/other"
big="$dir/big.bin"
if [ ! -f "$big" ] || [ "$(stat -c %s "$big")" != $((1 << 30)) ]; then
  head -c $((1 << 30)) /dev/urandom >"$big.tmp"
  mv "$big.tmp" "$big"
fi

# The other file system for the moves.
other="$dir/other"
mounted=0
if mount -t tmpfs -o size=512m tmpfs "$other" 2>/dev/null; then
  mounted=1
else
  other=$(mktemp -d /dev/shm/kestrix-bench-XXXXXX)
fi
cleanup() {
  rm -rf "${dir:?}/to" "${dir:?}/stage" "${other:?}"/* 2>/dev/null || true
  if [ $mounted = 1 ]; then umount "$other"; else rm -rf "$other"; fi
}
trap cleanup EXIT

clean() {
  rm -rf "${dir:?}/to" "${other:?}"/*
  mkdir -p "$dir/to"
  sync
}

# A fresh source for a move, in the ext4 folder beside the tree.
stage() {
  rm -rf "${dir:?}/stage"
  mkdir -p "$dir/stage"
  cp -a "$tree" "$dir/stage/small"
  sync
}

run_command() {
  case $1 in
    kestrix-file) "$cli" copy --to "$dir/to" "$big" ;;
    cp-file) cp -a "$big" "$dir/to/" ;;
    kestrix-tree) "$cli" copy --to "$dir/to" "$tree" ;;
    cp-tree) cp -a "$tree" "$dir/to/" ;;
    kestrix-move) "$cli" move --to "$other" "$dir/stage/small" ;;
    mv-move) mv "$dir/stage/small" "$other/" ;;
  esac
}

declare -A label wall cpu
tools=(kestrix-file cp-file kestrix-tree cp-tree kestrix-move mv-move)
label[kestrix-file]="kestrix-cli copy (1 GiB file)"
label[cp-file]="cp -a (1 GiB file)"
label[kestrix-tree]="kestrix-cli copy (20,000 files)"
label[cp-tree]="cp -a (20,000 files)"
label[kestrix-move]="kestrix-cli move to tmpfs (20,000)"
label[mv-move]="mv to tmpfs (20,000 files)"

# Untimed first runs: they warm the cache and show that the copies hold the same entries.
clean
cat "$big" >/dev/null
run_command kestrix-tree >/dev/null
diff -r "$tree" "$dir/to/small" >/dev/null || { echo "kestrix-cli copy differs" >&2; exit 1; }
files=$(find "$tree" -type f | wc -l)

# Every other round the peer of each pair goes first, so that neither always follows the other.
swapped=(cp-file kestrix-file cp-tree kestrix-tree mv-move kestrix-move)
for ((r = 0; r < runs; r++)); do
  order=("${tools[@]}")
  ((r % 2 == 0)) || order=("${swapped[@]}")
  for tool in "${order[@]}"; do
    clean
    # The moves' memory can push the big file out of the cache: it is read back first, untimed,
    # so that both copies of it start warm.
    case $tool in *move) stage ;; *file) cat "$big" >/dev/null ;; esac
    read -r w c < <(run_once "$tool")
    wall[$tool]+="$w "
    cpu[$tool]+="$c "
  done
done
clean

declare -A medWall medCpu minWall
for tool in "${tools[@]}"; do
  minWall[$tool]=$(tr ' ' '\n' <<<"${wall[$tool]}" | grep . | sort -n | head -1)
  medWall[$tool]=$(tr ' ' '\n' <<<"${wall[$tool]}" | grep . | median)
  medCpu[$tool]=$(tr ' ' '\n' <<<"${cpu[$tool]}" | grep . | median)
done

echo "1 GiB file and $files files of small/, $runs runs each, $(nproc) cores," \
  "$(df -T "$dir" | awk 'NR == 2 { print $2 }') to $(df -T "$other" | awk 'NR == 2 { print $2 }')"
echo
printf '%-38s %8s %8s   %s\n' "command" "wall s" "cpu s" "wall times of all runs"
for tool in "${tools[@]}"; do
  printf '%-38s %8s %8s   %s\n' "${label[$tool]}" "${medWall[$tool]}" "${medCpu[$tool]}" \
    "${wall[$tool]}"
done
echo
for pair in "kestrix-file cp-file" "kestrix-tree cp-tree" "kestrix-move mv-move"; do
  read -r a b <<<"$pair"
  echo "median wall (cpu): ${label[$a]} / ${label[$b]} = $(ratio "${medWall[$a]}" "${medWall[$b]}")" \
    "($(ratio "${medCpu[$a]}" "${medCpu[$b]}")), fastest $(ratio "${minWall[$a]}" "${minWall[$b]}")"
done

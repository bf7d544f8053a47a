#!/usr/bin/env bash
# Times `kestrix-cli split --size 100M` side by side with `split -b 100M`, and `kestrix-cli join`
# side by side with `cat PARTS > FILE`, on one file of 1 GiB (random bytes, made once under
# bench/out/splitjoin, git-ignored). Before each timed run the previous run's output is removed
# and the disk synced, untimed, so that no tool pays for another's write-back. Warm cache,
# interleaved runs, medians of wall-clock and CPU time (user + system), and ratios.
#
#   bench/split_join_bench.sh [RUNS]        (default 5 runs per tool)
#
# KESTRIX_CLI picks the binary (default build/src/app/kestrix-cli).
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/timing.sh
repo=$PWD
runs=${1:-5}
dir="$repo/bench/out/splitjoin"
cli=${KESTRIX_CLI:-$repo/build/src/app/kestrix-cli}
[ -x "$cli" ] || { echo "build kestrix-cli first (bash scripts/build.sh)" >&2; exit 1; }
mkdir -p "$dir"
source_file="$dir/big.bin"
if [ ! -f "$source_file" ] || [ "$(stat -c %s "$source_file")" != $((1 << 30)) ]; then
  head -c $((1 << 30)) /dev/urandom >"$source_file.tmp"
  mv "$source_file.tmp" "$source_file"
fi

# kestrix-cli's parts (big.000001.bin ...) beside the file; split's own (gnu.000000 ...) in a
# folder of their own. Both hold the same bytes; the joins read kestrix-cli's.
clean() {
  rm -f "$dir"/big.0*.bin "$dir"/gnu.* "$dir"/joined.*
  sync
}
parts() { printf '%s\n' "$dir"/big.0*.bin; }

run_command() {
  case $1 in
    kestrix-split) "$cli" split --replace --size 100M "$source_file" ;;
    gnu-split) split -b 100M -a 6 -d "$source_file" "$dir/gnu." ;;
    kestrix-join) mapfile -t p < <(parts) && "$cli" join --replace --out "$dir/joined.k" "${p[@]}" ;;
    cat-join) mapfile -t p < <(parts) && cat "${p[@]}" >"$dir/joined.c" ;;
  esac
}

declare -A label wall cpu
tools=(kestrix-split gnu-split kestrix-join cat-join)
label[kestrix-split]="kestrix-cli split --size 100M"
label[gnu-split]="split -b 100M"
label[kestrix-join]="kestrix-cli join --out FILE PARTS"
label[cat-join]="cat PARTS > FILE"

# Untimed first runs: they warm the cache and show that the parts and the joins give the bytes.
clean
cat "$source_file" >/dev/null
run_command kestrix-split >/dev/null
run_command gnu-split >/dev/null
[ "$(parts | wc -l)" = 11 ] || { echo "kestrix-cli split gave no 11 parts" >&2; exit 1; }
cat "$dir"/gnu.* | cmp -s - "$source_file" || { echo "split -b differs" >&2; exit 1; }
run_command kestrix-join >/dev/null
cmp -s "$dir/joined.k" "$source_file" || { echo "kestrix-cli join differs" >&2; exit 1; }

for ((r = 0; r < runs; r++)); do
  for tool in "${tools[@]}"; do
    # The joins need the parts; each tool's output from the run before goes first.
    rm -f "$dir"/gnu.* "$dir"/joined.*
    [ "$tool" = kestrix-split ] && rm -f "$dir"/big.0*.bin
    sync
    read -r w c < <(run_once "$tool")
    wall[$tool]+="$w "
    cpu[$tool]+="$c "
    [ "$tool" = gnu-split ] || [ -e "$dir/big.000011.bin" ] || run_command kestrix-split >/dev/null
  done
done
clean

declare -A medWall medCpu
for tool in "${tools[@]}"; do
  medWall[$tool]=$(tr ' ' '\n' <<<"${wall[$tool]}" | grep . | median)
  medCpu[$tool]=$(tr ' ' '\n' <<<"${cpu[$tool]}" | grep . | median)
done

echo "file: $source_file, 1 GiB in 100 MiB parts (11), $runs runs each, $(nproc) cores," \
  "$(df -T "$dir" | awk 'NR == 2 { print $2 }')"
echo
printf '%-40s %8s %8s   %s\n' "command" "wall s" "cpu s" "wall times of all runs"
for tool in "${tools[@]}"; do
  printf '%-40s %8s %8s   %s\n' "${label[$tool]}" "${medWall[$tool]}" "${medCpu[$tool]}" \
    "${wall[$tool]}"
done
echo
echo "median wall (cpu): kestrix/split -b = $(ratio "${medWall[kestrix-split]}" "${medWall[gnu-split]}")" \
  "($(ratio "${medCpu[kestrix-split]}" "${medCpu[gnu-split]}")), kestrix/cat =" \
  "$(ratio "${medWall[kestrix-join]}" "${medWall[cat-join]}")" \
  "($(ratio "${medCpu[kestrix-join]}" "${medCpu[cat-join]}"))"

#!/usr/bin/env bash
# Times `kestrix-cli checksum` side by side with the tools a user would pick instead, on one file
# of 1 GiB: CRC-32 against `rhash --crc32`, MD5 against md5sum, SHA-256 against sha256sum. Warm
# cache; the runs are interleaved so that a drift of the machine hits every tool alike; medians
# of wall-clock and of CPU time (user + system), and their ratios.
#
#   bench/checksum_bench.sh [RUNS]        (default 5 runs per command)
#
# KESTRIX_CLI picks the binary (default build/src/app/kestrix-cli, built when missing).
# The file is made once under bench/out/ and reused.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/timing.sh
repo=$PWD

runs=${1:-5}
out="$repo/bench/out"
file="$out/checksum-1GiB.bin"
cli=$(kestrix_cli "$repo")
command -v rhash >/dev/null || { echo "rhash is not installed (apt-get install rhash)" >&2; exit 1; }

if [ ! -f "$file" ]; then
  echo "making $file (once) ..." >&2
  mkdir -p "$out"
  # Bytes that do not repeat in short runs, so that no tool is helped by the content.
  head -c $((1024 * 1024 * 1024)) /dev/urandom >"$file.partial"
  mv "$file.partial" "$file"
fi

declare -A label wall cpu
names=()
add() { names+=("$1"); label[$1]=$2; wall[$1]=""; cpu[$1]=""; }

run_command() {
  case $1 in
    kestrix_crc32) "$cli" checksum --crc32 "$file" ;;
    rhash_crc32) rhash --crc32 "$file" ;;
    kestrix_md5) "$cli" checksum --md5 "$file" ;;
    md5sum) md5sum "$file" ;;
    kestrix_sha256) "$cli" checksum --sha256 "$file" ;;
    sha256sum) sha256sum "$file" ;;
    cat) cat "$file" ;;
  esac
}

add kestrix_crc32 "kestrix-cli checksum --crc32 FILE"
add rhash_crc32 "rhash --crc32 FILE"
add kestrix_md5 "kestrix-cli checksum --md5 FILE"
add md5sum "md5sum FILE"
add kestrix_sha256 "kestrix-cli checksum --sha256 FILE"
add sha256sum "sha256sum FILE"
add cat "cat FILE (reading alone)"

# The same checksums, or the comparison means nothing.
crc=$("$cli" checksum --crc32 "$file" 2>/dev/null | cut -d= -f1)
[ "$crc" = "$(rhash --crc32 --printf '%C' "$file")" ] || { echo "CRC-32 differs from rhash" >&2; exit 1; }
md5=$("$cli" checksum --md5 "$file" 2>/dev/null | cut -d= -f1)
[ "${md5,,}" = "$(md5sum "$file" | cut -d' ' -f1)" ] || { echo "MD5 differs from md5sum" >&2; exit 1; }

declare -A medWall medCpu
time_interleaved "$runs"

echo "file: $file (1 GiB of random bytes), warm cache, $runs runs each, $(nproc) cores"
echo
printf '%-36s %8s %8s   %s\n' "command" "wall s" "cpu s" "wall times of all runs"
for name in "${names[@]}"; do
  printf '%-36s %8s %8s   %s\n' "${label[$name]}" "${medWall[$name]}" "${medCpu[$name]}" \
    "${wall[$name]}"
done
echo
for pair in "kestrix_crc32 rhash_crc32 0.3" "kestrix_md5 md5sum 1.05" "kestrix_sha256 sha256sum 1.05"; do
  read -r ours theirs target <<<"$pair"
  echo "median wall (cpu): ${label[$ours]%% FILE} / ${label[$theirs]%% FILE} =" \
    "$(ratio "${medWall[$ours]}" "${medWall[$theirs]}")" \
    "($(ratio "${medCpu[$ours]}" "${medCpu[$theirs]}")), target at most $target"
done
echo "median wall: reading alone / rhash --crc32 = $(ratio "${medWall[cat]}" "${medWall[rhash_crc32]}")" \
  "(the floor of any CRC-32 that reads the file through the page cache)"

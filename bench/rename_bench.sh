#!/usr/bin/env bash
# Times `kestrix-cli rename --apply` side by side with perl's rename (file-rename, Debian package
# "rename") and a shell loop of `mv -n`: one folder of 50,000 files whose names look like a
# user's (mixed case, UTF-8, spaces; bench/make_corpus.py's rename/), each renamed to IMG_#####
# with its extension kept. Every tool gets the same names in the same order (so the same
# numbers), and every run works on a fresh copy of the folder, made before the clock starts.
# Warm cache, interleaved runs, medians of wall-clock and CPU time (user + system), and ratios.
#
#   bench/rename_bench.sh [RUNS]        (default 3 runs per tool)
#   RENAME_TOOLS="kestrix perl" bench/rename_bench.sh 5
#
# KESTRIX_CLI picks the binary (default build/src/app/kestrix-cli). The folder is made once.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/timing.sh
repo=$PWD
runs=${1:-3}
out="$repo/bench/out"
cli=${KESTRIX_CLI:-$repo/build/src/app/kestrix-cli}
[ -x "$cli" ] || { echo "build kestrix-cli first (bash scripts/build.sh)" >&2; exit 1; }
command -v file-rename >/dev/null || { echo "perl rename is not installed (apt-get install rename)" >&2; exit 1; }
python3 "$repo/bench/make_corpus.py" "$out" rename
master="$out/rename"
work="$out/rename-work"

# The names, in the order every tool numbers them.
mapfile -d '' names < <(find "$master" -mindepth 1 -maxdepth 1 -printf '%P\0' | LC_ALL=C sort -z)
# All of them on one command line: more than the 2 MB the arguments may take by default (a
# quarter of the stack limit).
ulimit -s unlimited 2>/dev/null || ulimit -s 65536

# IMG_ and the number, then the extension: the name's text from its last '.' on.
target_of() {
  local number=$1 name=$2 ext=""
  [[ $name == *.* ]] && ext=".${name##*.}"
  printf -v target 'IMG_%05d%s' "$number" "$ext"
}

mv_loop() {
  local n=0 name
  for name in "${names[@]}"; do
    target_of $((++n)) "$name"
    mv -n -- "$name" "$target"
  done
}

perl_code='my ($ext) = /(\.[^.]*)\z/; $_ = sprintf("IMG_%05d%s", ++$::n, $ext // "")'

run_command() {
  cd "$work"
  case $1 in
    kestrix) "$cli" rename --apply --template 'IMG_#####' -- "${names[@]}" ;;
    perl) file-rename -- "$perl_code" "${names[@]}" ;;
    mv) mv_loop ;;
  esac
  cd "$repo"
}

fresh_copy() {
  rm -rf "$work"
  cp -a "$master" "$work"
}

# The folder every tool must leave behind.
expected=$(
  n=0
  for name in "${names[@]}"; do
    target_of $((++n)) "$name"
    printf '%s\n' "$target"
  done | LC_ALL=C sort
)

declare -A label wall cpu
# RENAME_TOOLS="kestrix perl" leaves out the mv loop, which takes minutes a run.
read -ra tools <<<"${RENAME_TOOLS:-kestrix perl mv}"
label[kestrix]="kestrix-cli rename --apply --template IMG_#####"
label[perl]="file-rename 's/.../IMG_%05d.../'"
label[mv]="bash loop of mv -n"

# A first run of each, untimed: it warms the cache and shows that all three rename alike.
for tool in "${tools[@]}"; do
  fresh_copy
  run_command "$tool" >/dev/null 2>&1
  if [ "$(find "$work" -mindepth 1 -printf '%P\n' | LC_ALL=C sort)" != "$expected" ]; then
    echo "$tool did not give the expected names" >&2
    exit 1
  fi
done
for ((r = 0; r < runs; r++)); do
  for tool in "${tools[@]}"; do
    fresh_copy
    read -r w c < <(run_once "$tool")
    wall[$tool]+="$w "
    cpu[$tool]+="$c "
  done
done
rm -rf "$work"

declare -A medWall medCpu
for tool in "${tools[@]}"; do
  medWall[$tool]=$(tr ' ' '\n' <<<"${wall[$tool]}" | grep . | median)
  medCpu[$tool]=$(tr ' ' '\n' <<<"${cpu[$tool]}" | grep . | median)
done

echo "corpus: $master: ${#names[@]} files in one folder, fresh copy per run, $runs runs each," \
  "$(nproc) cores; all three give the same names"
echo
printf '%-50s %8s %8s   %s\n' "command" "wall s" "cpu s" "wall times of all runs"
for tool in "${tools[@]}"; do
  printf '%-50s %8s %8s   %s\n' "${label[$tool]}" "${medWall[$tool]}" "${medCpu[$tool]}" \
    "${wall[$tool]}"
done
echo
summary="median wall (cpu): kestrix/perl rename = $(ratio "${medWall[kestrix]}" "${medWall[perl]}")"
summary+=" ($(ratio "${medCpu[kestrix]}" "${medCpu[perl]}"))"
if [ -n "${medWall[mv]:-}" ]; then
  summary+=", kestrix/mv loop = $(ratio "${medWall[kestrix]}" "${medWall[mv]}")"
  summary+=" ($(ratio "${medCpu[kestrix]}" "${medCpu[mv]}"))"
fi
echo "$summary"

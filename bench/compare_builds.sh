#!/usr/bin/env bash
# Times two builds of kestrix-cli, interleaved in one run, on the trees of bench/user_trees.sh:
# sorted (layout P) and unsorted (layout -), each against find on the same tree. For a change
# to the walk or the list, build the commit before it elsewhere and give its kestrix-cli.
#
#   bench/compare_builds.sh OTHER_KESTRIX_CLI [RUNS] [TREE...]      (default 7 runs)
set -euo pipefail
cd "$(dirname "$0")/.."
other=$1
runs=${2:-7}
shift 2 || shift $#
this=${KESTRIX_CLI:-build/src/app/kestrix-cli}
python3 bench/make_corpus.py bench/out
trees=("$@")
[ ${#trees[@]} -gt 0 ] || trees=(bench/out/user bench/out/wide bench/out/chain /usr)

seconds() { local s e; s=$(date +%s.%N); "$@" >/dev/null 2>&1 || true; e=$(date +%s.%N); awk -v s="$s" -v e="$e" 'BEGIN { printf "%.3f\n", e - s }'; }
for tree in "${trees[@]}"; do
  for ((r = 0; r < runs; r++)); do
    echo "other_sorted $(seconds "$other" scan --no-volume "$tree")"
    echo "this_sorted $(seconds "$this" scan --no-volume "$tree")"
    echo "other_unsorted $(seconds "$other" scan --no-volume --layout - "$tree")"
    echo "this_unsorted $(seconds "$this" scan --no-volume --layout - "$tree")"
    echo "find $(seconds find "$tree" -printf '%p\t%y\t%s\t%T@\n')"
  done | awk -v tree="$tree" '
    { v[$1] = v[$1] " " $2 }
    function median(list,   n, a, i, j, t) {
      n = split(list, a, " ")
      for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
      return (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    END {
      f = median(v["find"]); os = median(v["other_sorted"]); ou = median(v["other_unsorted"])
      ts = median(v["this_sorted"]); tu = median(v["this_unsorted"])
      printf "%-16s find %.3f s | other: sorted %.3f (%.2fx find, %.2fx unsorted) | this: sorted %.3f (%.2fx find, %.2fx unsorted)\n",
        tree, f, os, os / f, os / ou, ts, ts / f, ts / tu
    }'
done

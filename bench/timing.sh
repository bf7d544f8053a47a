# Shared by the side-by-side scripts of bench/ (sourced, not run).

# Median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The kestrix-cli to time: $KESTRIX_CLI, or the build's, built when it is missing.
kestrix_cli() {
  local repo=$1 cli=${KESTRIX_CLI:-$1/build/src/app/kestrix-cli}
  if [ ! -x "$cli" ]; then
    cmake -S "$repo" -B "$repo/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$repo/build" --target kestrix-cli >&2
    cli="$repo/build/src/app/kestrix-cli"
  fi
  echo "$cli"
}

# $1 / $2 with two decimals.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# One run of the script's `run_command` with the given arguments, output thrown away:
# "wall-seconds cpu-seconds" (cpu = user + system).
run_once() {
  local TIMEFORMAT='%R %U %S'
  { time run_command "$@" >/dev/null 2>&1; } 2>&1 | awk '{ printf "%s %.3f\n", $1, $2 + $3 }'
}

# Times each of the script's `names` (through `run_command`) RUNS times after one warming run
# each, interleaved: every round runs each name once, so a busy moment of the machine hits all
# alike. Appends every run's times to wall[NAME] and cpu[NAME] and puts their medians in
# medWall[NAME] and medCpu[NAME]; the script declares those associative arrays.
time_interleaved() {
  local runs=$1 name w c r
  for name in "${names[@]}"; do run_once "$name" >/dev/null; done  # warm the cache
  for ((r = 0; r < runs; r++)); do
    for name in "${names[@]}"; do
      read -r w c < <(run_once "$name")
      wall[$name]+="$w "
      cpu[$name]+="$c "
    done
  done
  for name in "${names[@]}"; do
    medWall[$name]=$(tr ' ' '\n' <<<"${wall[$name]}" | grep . | median)
    medCpu[$name]=$(tr ' ' '\n' <<<"${cpu[$name]}" | grep . | median)
  done
}

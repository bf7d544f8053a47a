# Shared by the side-by-side scripts of bench/ (sourced, not run).

# Median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# $1 / $2 with two decimals.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# One run of the script's `run_command` with the given arguments, output thrown away:
# "wall-seconds cpu-seconds" (cpu = user + system).
run_once() {
  local TIMEFORMAT='%R %U %S'
  { time run_command "$@" >/dev/null 2>&1; } 2>&1 | awk '{ printf "%s %.3f\n", $1, $2 + $3 }'
}

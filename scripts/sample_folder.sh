# Sourced by the screenshot scripts: make_sample_folder DIR [FILE...] fills DIR with the small
# sample folder the README's pictures show (the files given, or the usual dozen), each of a
# size of its own and all of one time, so that the pictures come out the same every time.
# new_sample_folder [FILE...] first installs and builds what the pictures need, then makes the
# sample folder in a temporary folder, removed when the script ends, whose path it puts in $sample.
make_sample_folder() {
  local dir=$1 f
  shift
  local files=("$@")
  [ ${#files[@]} -gt 0 ] || files=(Projects/kestrix/README.md Projects/kestrix/plan.txt
    Projects/budget.ods Photos/2026/beach.jpg Photos/2026/hills.jpg Photos/2026/lake.png
    Photos/cover.png Music/evening.flac Music/morning.mp3 Notes/ideas.txt Notes/shopping.txt
    report.pdf)
  mkdir -p "$dir/Projects/kestrix" "$dir/Photos/2026" "$dir/Music" "$dir/Notes"
  for f in "${files[@]}"; do
    head -c $(( (${#f} * 7919) % 300000 )) /dev/zero > "$dir/$f"
  done
  find "$dir" -exec touch -d '2026-11-28 16:42' {} +
}

new_sample_folder() {
  scripts/setup.sh --tests
  scripts/build.sh >/dev/null
  sample=$(mktemp -d /tmp/kestrix-sample-XXXXXX)
  trap 'rm -rf "$sample"' EXIT
  make_sample_folder "$sample" "$@"
}

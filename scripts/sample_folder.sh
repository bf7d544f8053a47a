# Sourced by the screenshot scripts: make_sample_folder DIR [FILE...] fills DIR with the small
# sample folder the README's pictures show (the files given, or the usual dozen), each of a
# size of its own and all of one time, so that the pictures come out the same every time.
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

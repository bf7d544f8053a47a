#!/usr/bin/env bash
# Takes the README's pictures of the styles and of the configuration dialog under Xvfb:
# docs/theme-windows.png, docs/theme-cobalt.png, docs/theme-charcoal.png (the main window after a
# scan of a small sample folder in each style) and docs/configuration.png.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh >/dev/null

sample=$(mktemp -d /tmp/kestrix-sample-XXXXXX)
trap 'rm -rf "$sample"' EXIT
mkdir -p "$sample/Projects/kestrix" "$sample/Photos/2026" "$sample/Music" "$sample/Notes"
for f in Projects/kestrix/README.md Projects/kestrix/plan.txt Projects/budget.ods \
         Photos/2026/beach.jpg Photos/2026/hills.jpg Photos/2026/lake.png Photos/cover.png \
         Music/evening.flac Music/morning.mp3 Notes/ideas.txt Notes/shopping.txt report.pdf; do
  head -c $(( (${#f} * 7919) % 300000 )) /dev/zero > "$sample/$f"
done
find "$sample" -exec touch -d '2026-11-28 16:42' {} +

shoot() {
  xvfb-run -a -s "-screen 0 1280x800x24" build/tools/kestrix_screenshot "$@"
}
shoot --theme "Windows" "$sample" docs/theme-windows.png
shoot --theme "Cobalt XEMedia" "$sample" docs/theme-cobalt.png
shoot --theme "Charcoal Dark Slate" "$sample" docs/theme-charcoal.png
shoot --configuration "$sample" docs/configuration.png
echo "docs/theme-windows.png, docs/theme-cobalt.png, docs/theme-charcoal.png, docs/configuration.png written"

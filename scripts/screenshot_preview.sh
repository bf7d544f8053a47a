#!/usr/bin/env bash
# Takes docs/preview.png: the main window after a scan of a small sample folder, with a picture
# of it shown in the preview below the directory tree, under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
scripts/build.sh >/dev/null

sample=$(mktemp -d /tmp/kestrix-sample-XXXXXX)
trap 'rm -rf "$sample"' EXIT
mkdir -p "$sample/Projects/kestrix" "$sample/Photos/2026" "$sample/Music" "$sample/Notes"
for f in Projects/kestrix/README.md Projects/kestrix/plan.txt Projects/budget.ods \
         Photos/2026/beach.jpg Photos/2026/hills.jpg Music/morning.mp3 Notes/ideas.txt \
         report.pdf; do
  head -c $(( (${#f} * 7919) % 300000 )) /dev/zero > "$sample/$f"
done
find "$sample" -exec touch -d '2026-11-28 16:42' {} +

QT_MEDIA_BACKEND=${QT_MEDIA_BACKEND:-gstreamer} xvfb-run -a -s "-screen 0 1280x800x24" \
  build/tools/kestrix_screenshot --preview "$sample" docs/preview.png
echo "docs/preview.png written"

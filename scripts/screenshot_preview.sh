#!/usr/bin/env bash
# Takes docs/preview.png: the main window after a scan of a small sample folder, with a picture
# of it shown in the preview below the directory tree, under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/sample_folder.sh
new_sample_folder Projects/kestrix/README.md Projects/kestrix/plan.txt \
  Projects/budget.ods Photos/2026/beach.jpg Photos/2026/hills.jpg Music/morning.mp3 \
  Notes/ideas.txt report.pdf

QT_MEDIA_BACKEND=${QT_MEDIA_BACKEND:-gstreamer} xvfb-run -a -s "-screen 0 1280x800x24" \
  build/tools/kestrix_screenshot --preview "$sample" docs/preview.png
echo "docs/preview.png written"

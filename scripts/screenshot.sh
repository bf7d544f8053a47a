#!/usr/bin/env bash
# Takes docs/screenshot.png: the main window after a scan of a small sample folder, its
# directory tree opened on that folder alone, under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/sample_folder.sh
new_sample_folder

xvfb-run -a -s "-screen 0 1280x800x24" build/tools/kestrix_screenshot "$sample" docs/screenshot.png
echo "docs/screenshot.png written"

#!/usr/bin/env bash
# Takes the README's pictures of the styles and of the configuration dialog under Xvfb:
# docs/theme-windows.png, docs/theme-cobalt.png, docs/theme-charcoal.png (the main window after a
# scan of a small sample folder in each style) and docs/configuration.png.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/sample_folder.sh
new_sample_folder

shoot() {
  xvfb-run -a -s "-screen 0 1280x800x24" build/tools/kestrix_screenshot "$@"
}
shoot --theme "Windows" "$sample" docs/theme-windows.png
shoot --theme "Cobalt XEMedia" "$sample" docs/theme-cobalt.png
shoot --theme "Charcoal Dark Slate" "$sample" docs/theme-charcoal.png
shoot --configuration "$sample" docs/configuration.png
echo "docs/theme-windows.png, docs/theme-cobalt.png, docs/theme-charcoal.png, docs/configuration.png written"

#!/usr/bin/env bash
# Takes docs/print-report.png: the first page of the item list of a small sample folder printed
# as a report, through the window's own print path into a PDF file, rasterised at 60 dpi.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
scripts/build.sh >/dev/null

sample=$(mktemp -d /tmp/kestrix-sample-XXXXXX)
pdf=$(mktemp /tmp/kestrix-report-XXXXXX.pdf)
trap 'rm -rf "$sample" "$pdf"' EXIT
mkdir -p "$sample/Projects/kestrix" "$sample/Photos/2026" "$sample/Music" "$sample/Notes"
for f in Projects/kestrix/README.md Projects/kestrix/plan.txt Projects/budget.ods \
         Photos/2026/beach.jpg Photos/2026/hills.jpg Photos/2026/lake.png Photos/cover.png \
         Music/evening.flac Music/morning.mp3 Notes/ideas.txt Notes/shopping.txt report.pdf; do
  head -c $(( (${#f} * 7919) % 300000 )) /dev/zero > "$sample/$f"
done
find "$sample" -exec touch -d '2026-11-28 16:42' {} +

QT_QPA_PLATFORM=offscreen build/tools/kestrix_print_sample "$sample" "$pdf"
pdftoppm -png -r 60 -singlefile "$pdf" docs/print-report
echo "docs/print-report.png written"

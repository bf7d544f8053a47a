#!/usr/bin/env bash
# Takes docs/print-report.png: the first page of the item list of a small sample folder printed
# as a report, through the window's own print path into a PDF file, rasterised at 60 dpi.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/sample_folder.sh
new_sample_folder
pdf=$(mktemp /tmp/kestrix-report-XXXXXX.pdf)
trap 'rm -rf "$sample" "$pdf"' EXIT

QT_QPA_PLATFORM=offscreen build/tools/kestrix_print_sample "$sample" "$pdf"
pdftoppm -png -r 60 -singlefile "$pdf" docs/print-report
echo "docs/print-report.png written"

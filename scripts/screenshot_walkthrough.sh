#!/usr/bin/env bash
# Takes the README walk-through's pictures (docs/walkthrough-*.png): the real window under Xvfb
# finds the large video files of a sample folder, renames them by a template with the preview,
# and saves the list. The large files are sparse: they take no room on the disk.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
scripts/build.sh >/dev/null

sample=$(mktemp -d /tmp/kestrix-walkthrough-XXXXXX)
trap 'rm -rf "$sample"' EXIT
mkdir -p "$sample/Camera/2026-08 Coast" "$sample/Camera/clips"
make_file() {  # SIZE PATH
  truncate -s "$1" "$sample/$2"
}
make_file 812M "Camera/2026-08 Coast/VID_20260812_101544.mp4"
make_file 455M "Camera/2026-08 Coast/VID_20260813_183002.mp4"
make_file 1300M "Camera/2026-08 Coast/drone flight.mov"
make_file 38M "Camera/2026-08 Coast/VID_20260814_072211.mp4"
make_file 240M "Camera/clips/sunset timelapse.mkv"
make_file 12M "Camera/clips/boat.mp4"
make_file 4M "Camera/2026-08 Coast/IMG_20260812_101500.jpg"
make_file 3M "Camera/2026-08 Coast/IMG_20260813_183100.jpg"
make_file 2K "Camera/notes.txt"
find "$sample" -exec touch -d '2026-08-20 19:05' {} +

xvfb-run -a -s "-screen 0 1280x800x24" build/tools/kestrix_walkthrough "$sample" docs
echo "docs/walkthrough-*.png written"

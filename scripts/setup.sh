#!/usr/bin/env bash
# Installs the Debian 12 packages Kestrix needs to build, run and test; skips what is already there.
set -euo pipefail

build_pkgs=(g++ cmake ninja-build pkg-config ccache qt6-base-dev libpcre2-dev libglib2.0-dev
            libssl-dev zlib1g-dev libdeflate-dev libgtest-dev libgmock-dev libbenchmark-dev
            libcli11-dev clang-format qt6-multimedia-dev)
# What the program uses while it runs: media playback, picture formats, opening files.
run_pkgs=(gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-plugins-ugly
          gstreamer1.0-libav qt6-image-formats-plugins libqt6svg6 xdg-utils)
test_pkgs=(xvfb xauth dbus bfs findutils xdotool locales rename rhash poppler-utils
           desktop-file-utils appstream)

wanted=("${build_pkgs[@]}" "${run_pkgs[@]}")
if [ "${1:-}" = "--tests" ]; then wanted+=("${test_pkgs[@]}"); fi

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

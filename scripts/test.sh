#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless (unit, ui, e2e).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure "$@"

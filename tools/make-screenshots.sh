#!/usr/bin/env bash
# Remakes docs/*.png, the README's screenshots, from the running program under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
cmake --build "$build" --target make_screenshots
unset QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 1024x768x24" "$build/tools/screenshots/make_screenshots" docs

#!/usr/bin/env bash
# Remakes docs/credits.gif, the README's animated roll, with the program's own export
# from docs/export-sample.json (no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
cmake --build "$build" --target rollvane
"$build/app/rollvane" --export docs/export-sample.json docs/credits.gif --size 400x226 --fps 25

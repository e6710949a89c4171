#!/usr/bin/env bash
# Installs what is missing, builds Rollvane and starts it (arguments go to the program).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
build=${BUILD:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"${JOBS:-$(nproc)}"
exec "$build/app/rollvane" "$@"

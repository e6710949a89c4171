#!/usr/bin/env bash
# Runs bench_present under an X server of its own with one 1920x1080 screen.
# usage: bench/present/run.sh [BUILD] [SECONDS] [--first-frame PAIRS] [--strict]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-${BUILD:-build}}
# A session bus as a desktop has (without one every program started spawns dbus-launch).
ROLLVANE_XVFB_SCREEN=1920x1080x24 bash tests/present/xvfb.sh dbus-run-session -- \
  "$build/bench/present/bench_present" "${2:-20}" "${@:3}"

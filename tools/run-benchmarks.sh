#!/usr/bin/env bash
# Runs every benchmark once and prints their tables (figures go into the README).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
for b in "$build"/bench/*/bench_*; do
  case "$(basename "$b")" in
    bench_bare_window|bench_bare_label|bench_rollvane_start) continue ;;
  esac
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b"
  echo
done

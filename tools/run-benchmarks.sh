#!/usr/bin/env bash
# Runs every benchmark once and prints their tables (figures go into the README).
#   tools/run-benchmarks.sh           full runs
#   tools/run-benchmarks.sh --quick   a few iterations each: the test command runs this so
#                                     that a benchmark that no longer runs is seen at once
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
quick=0
if [ "${1:-}" = "--quick" ]; then quick=1; fi
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  # A private runtime folder, as Qt wants one (mode 700), removed at the end.
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

ran=0
for b in "$build"/bench/*/bench_*; do
  # Only the programs: the build also leaves bench_*_autogen folders here.
  [ -f "$b" ] && [ -x "$b" ] || continue
  name=$(basename "$b")
  args=()
  case "$name" in
    # Helpers that bench_startup and bench_present start and time.
    bench_bare_window|bench_bare_label|bench_bare_widgets|bench_bare_present) continue ;;
    bench_fileio|bench_startup|bench_play) [ "$quick" = 1 ] && args=(3) ;;
    bench_idle) [ "$quick" = 1 ] && args=(1 --no-settle) ;;
    bench_roll) [ "$quick" = 1 ] && args=(-iterations 3) ;;
    bench_framepacing|bench_present) [ "$quick" = 1 ] && args=(1) ;;
    bench_export) [ "$quick" = 1 ] && args=(--quick) ;;
    bench_textbox) [ "$quick" = 1 ] && args=(1) ;;
    bench_sound) [ "$quick" = 1 ] && args=(8) ;;
  esac
  echo "== $name ${args[*]}"
  # A benchmark that hangs (a helper waiting for a window nobody closes) fails the run
  # with its name instead of holding it until the CI's own limit.
  if ! timeout --kill-after=10 900 "$b" "${args[@]}"; then
    echo "run-benchmarks: $name failed or ran over 15 minutes" >&2
    exit 1
  fi
  echo
  ran=$((ran + 1))
done
if [ "$ran" -eq 0 ]; then
  echo "run-benchmarks: no benchmark found under $build/bench (built with -DROLLVANE_BENCH=ON?)" >&2
  exit 1
fi
echo "== $ran benchmarks ran"

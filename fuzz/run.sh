#!/usr/bin/env bash
# A bounded fuzz run of the script file reader: bash fuzz/run.sh BUILD_DIR
# Exits non-zero when the target finds a crash or a broken round trip.
set -euo pipefail
build=$(cd "${1:?usage: fuzz/run.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
target="$build/fuzz/fuzz_scriptfile"
[ -x "$target" ] || { echo "no fuzz target at $target" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus"
cp "$here"/corpus/* "$work/corpus/"
cd "$work" # crash files land here, not in the source tree
"$target" -runs=200000 -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$work/" "$work/corpus" "$here/corpus" || {
  status=$?
  echo "fuzz_scriptfile failed (exit $status); the input that failed:" >&2
  for f in "$work"/crash-* "$work"/timeout-* "$work"/oom-* "$work"/leak-*; do
    [ -e "$f" ] && { echo "$f" >&2; od -c "$f" | head -40 >&2; cp "$f" "$build/" || true; }
  done
  exit "$status"
}

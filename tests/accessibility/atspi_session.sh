#!/usr/bin/env bash
# atspi_session.sh PROGRAM SCRIPT: starts Xvfb, a session bus and the AT-SPI bus, then
# the program with SCRIPT, and runs atspi_tree.py against it.
set -euo pipefail
program=$1 script=$2
here=$(dirname "$0")
fail() { echo "FAIL: $*" >&2; exit 1; }
missing() {
  if [ "${CI:-}" = true ]; then fail "missing under CI: $*"; fi
  echo "SKIP: missing: $*"; exit 77
}
for tool in Xvfb dbus-daemon xwd; do command -v "$tool" > /dev/null || missing "$tool"; done
[ -x /usr/libexec/at-spi-bus-launcher ] || missing "at-spi2-core"
/usr/bin/python3 -c 'import pyatspi' 2> /dev/null || missing "python3-pyatspi"

work=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2> /dev/null || true; done
  wait 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$work/runtime HOME=$work
mkdir -m 700 "$XDG_RUNTIME_DIR"

exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
export DISPLAY=:$(cat "$work/display")

dbus-daemon --session --nofork --print-address=4 4> "$work/bus" > /dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/bus" ] && break; sleep 0.1; done
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
[ -n "$DBUS_SESSION_BUS_ADDRESS" ] || fail "the session bus did not start"
/usr/libexec/at-spi-bus-launcher --launch-immediately > "$work/atspi.log" 2>&1 &
pids+=($!)

# As a desktop with a screen reader running asks it: the program exposes its tree (in
# English, the names the checks use).
LANG=C.UTF-8 LANGUAGE= LC_ALL= QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" "$script" > "$work/program.log" 2>&1 &
pids+=($!)
if ! /usr/bin/python3 "$here/atspi_tree.py" "${pids[-1]}" "$("$program" --version | cut -d' ' -f2)"; then
  echo "--- program output"; cat "$work/program.log"
  exit 1
fi

#!/usr/bin/env bash
# Runs a test program under an X server of its own: Xvfb on a free display (-displayfd),
# Mesa's software OpenGL, a private runtime folder; stops it afterwards. One X screen:
# Mesa's GLX crashes when a window on a second X screen is destroyed.
# Under CI=true a missing Xvfb fails; elsewhere the test is skipped (exit 77).
set -u
if ! command -v Xvfb >/dev/null 2>&1; then
  if [ "${CI:-}" = true ]; then
    echo "FAIL: Xvfb is not installed (tools/install-deps.sh installs it)" >&2
    exit 1
  fi
  echo "SKIP: Xvfb is not installed"
  exit 77
fi
rt=$(mktemp -d "${TMPDIR:-/tmp}/rollvane-x-XXXXXX")
chmod 700 "$rt"
exec {displayfd}>"$rt/display"
screen=${ROLLVANE_XVFB_SCREEN:-1280x720x24}
Xvfb -displayfd "$displayfd" -screen 0 "$screen" -nolisten tcp \
  +extension GLX >"$rt/xvfb.log" 2>&1 &
xvfb=$!
exec {displayfd}>&-
for _ in $(seq 200); do
  [ -s "$rt/display" ] && break
  sleep 0.05
done
if [ ! -s "$rt/display" ]; then
  echo "FAIL: Xvfb did not start" >&2
  cat "$rt/xvfb.log" >&2
  kill "$xvfb" 2>/dev/null
  rm -rf "$rt"
  exit 1
fi
display=":$(head -n1 "$rt/display")"
DISPLAY=$display XDG_RUNTIME_DIR=$rt QT_QPA_PLATFORM=xcb "$@"
rc=$?
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
rm -rf "$rt"
exit $rc

#!/usr/bin/env bash
# rollvane --present SCRIPT under a real X server (run by xvfb.sh): the presentation
# covers the screen, Escape (real X input from xdotool) ends it and the program, exit 0.
set -u
exe=$1
script=$2
if ! command -v xdotool >/dev/null 2>&1; then
  if [ "${CI:-}" = true ]; then
    echo "FAIL: xdotool is not installed (tools/install-deps.sh installs it)" >&2
    exit 1
  fi
  echo "SKIP: xdotool is not installed"
  exit 77
fi
"$exe" --present "$script" 2>"$XDG_RUNTIME_DIR/stderr" &
pid=$!
fail() {
  echo "FAIL: $*" >&2
  cat "$XDG_RUNTIME_DIR/stderr" >&2
  kill "$pid" 2>/dev/null
  exit 1
}
window=$(xdotool search --sync --onlyvisible --name '^Rollvane$' | head -n1)
[ -n "$window" ] || fail "no presentation window"
geometry=$(xdotool getwindowgeometry "$window" | tr -d ' ')
screen=$(xdotool getdisplaygeometry | tr ' ' x)
case "$geometry" in
  *"Geometry:$screen"*) ;;
  *) fail "the window does not cover the screen ($screen): $geometry" ;;
esac
xdotool windowfocus --sync "$window"
xdotool key Escape
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "Escape did not end the program"
wait "$pid"
rc=$?
[ "$rc" -eq 0 ] || fail "exit code $rc"
# The delivery check for this screen went to standard error as the roll started.
grep -q '^area 1: ' "$XDG_RUNTIME_DIR/stderr" || fail "no delivery check on standard error"
echo "PASS: presented full screen, Escape ended the program with exit 0"

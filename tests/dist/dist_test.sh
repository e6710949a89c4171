#!/usr/bin/env bash
# dist_test.sh PROGRAM DIST_BUILD_FOLDER VERSION
set -euo pipefail
program=$1 dist=$2 version=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
missing() {
  if [ "${CI:-}" = true ]; then fail "missing under CI: $*"; fi
  echo "SKIP: missing: $*"; exit 77
}
for tool in appstreamcli groff; do command -v "$tool" > /dev/null || missing "$tool"; done
[ -f /usr/share/bash-completion/bash_completion ] || missing "bash-completion"

echo "== AppStream"
metainfo=$dist/io.github.rollvane.Rollvane.metainfo.xml
# --no-net: the screenshots and the home page are checked as written, not fetched.
appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli validate"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the release is not $version"
grep -q '<launchable type="desktop-id">io.github.rollvane.Rollvane.desktop</launchable>' "$metainfo" ||
  fail "the launchable is not the desktop file"
for shot in editor player settings; do
  grep -q "/docs/$shot.png</image>" "$metainfo" || fail "no screenshot $shot"
  [ -f "${ROLLVANE_SOURCE_DIR:-$(dirname "$0")/../..}/docs/$shot.png" ] || fail "docs/$shot.png is missing"
done

echo "== the manual page"
page=$dist/rollvane.1
warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
[ -z "$warnings" ] || fail "groff warns: $warnings"
rendered=$(groff -man -Tutf8 -P-cbou -rLL=200n -rHY=0 "$page" 2> /dev/null | sed 's/‐/-/g')
help=$("$program" --help)
# Every option --help names, with its text, is in the page, and the page names no other.
help_options=$(grep -o -- '--[a-z][a-z-]*' <<< "$help" | sort -u)
page_options=$(grep -o -- '--[a-z][a-z-]*' <<< "$rendered" | sort -u)
[ "$help_options" = "$page_options" ] ||
  fail "options differ: $(diff <(echo "$help_options") <(echo "$page_options") | grep '^[<>]' | tr '\n' ' ')"
squeeze() { tr -s ' \n' '  ' | sed 's/^ //; s/ $//'; }
rendered_flat=$(squeeze <<< "$rendered")
while IFS= read -r text; do
  [[ $rendered_flat == *"$text"* ]] || fail "the page lacks the help text: $text"
done < <(printf '%s\n' "$help" | awk '
  /^Options:$/ { on = 1; next } /^$/ { on = 0 } !on { next }
  /^  [^ ]/ { if (t != "") print t; line = substr($0, 3); match(line, /   */); t = substr(line, RSTART + RLENGTH); next }
  { sub(/^ */, ""); t = t " " $0 } END { if (t != "") print t }')
grep -q "Rollvane $version" <<< "$rendered" || fail "the page does not carry version $version"
for section in "EXIT STATUS" ENVIRONMENT EXAMPLES; do
  grep -q "^$section" <<< "$rendered" || fail "the page has no $section"
done
[ "$(gzip -dc "$page.gz")" = "$(cat "$page")" ] || fail "rollvane.1.gz is not rollvane.1"

echo "== bash completion"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/folder"
touch "$work/credits.rvs" "$work/other.json" "$work/notes.txt"
complete_line() {
  (cd "$work" && bash --norc -c '
    source /usr/share/bash-completion/bash_completion
    source "$1"
    shift
    COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
    read -ra COMP_WORDS <<< "$COMP_LINE"
    [[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _rollvane rollvane "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "' bash "$dist/rollvane.bash" "$@")
}
check() {
  local line=$1 expected=$2 got
  got=$(complete_line "$line")
  [ "${got% }" = "$expected" ] || fail "completing '$line': got '${got% }', expected '$expected'"
}
check "rollvane --ex" "--export"
check "rollvane --fi" "--fit-sound"
check "rollvane --s" "--screen --size"
check "rollvane " "credits.rvs folder other.json"
check "rollvane --present " "credits.rvs folder other.json"
check "rollvane --convert credits.rvs " "credits.rvs folder notes.txt other.json"
check "rollvane --export credits.rvs --size 1920x1080 " "credits.rvs folder notes.txt other.json"
check "rollvane --export " "credits.rvs folder other.json"
check "rollvane --background " "black transparent"
check "rollvane --export credits.rvs out.mp4 --size 1920x" "1920x1080"
echo "dist ok"

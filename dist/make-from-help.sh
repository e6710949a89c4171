#!/usr/bin/env bash
# Writes the manual page and the bash completion from the program's own --help, so that
# neither can list an option the program does not take or miss one it does.
# make-from-help.sh PROGRAM MAN_TEMPLATE COMPLETION_TEMPLATE DATE MAN_OUT COMPLETION_OUT
set -euo pipefail
program=$1 man_in=$2 bash_in=$3 date=$4 man_out=$5 bash_out=$6

# The page is English: the program's --help follows the locale, and C is the original.
help=$(LC_ALL=C LANGUAGE= "$program" --help)
version=$(LC_ALL=C LANGUAGE= "$program" --version | awk '{ print $2 }')
[ -n "$version" ] || { echo "make-from-help: $program --version printed no version" >&2; exit 1; }

# The "Options:" section: an entry starts two spaces in with its names, then two or more
# spaces and its description; its further lines are indented to the description.
options=$(printf '%s\n' "$help" | awk '
  function roman(s) { gsub(/\\/, "\\e", s); gsub(/-/, "\\-", s); return s }
  function names(s,   out, n, i, parts, word) {
    n = split(s, parts, /, /)
    for (i = 1; i <= n; i++) {
      word = parts[i]
      if (match(word, / <[^>]*>$/)) {
        word = "\\fB" roman(substr(word, 1, RSTART - 1)) "\\fR \\fI" \
               roman(substr(word, RSTART + 2, RLENGTH - 3)) "\\fR"
      } else {
        word = "\\fB" roman(word) "\\fR"
      }
      out = out (i > 1 ? ", " : "") word
    }
    return out
  }
  function text(s) { s = roman(s); if (s ~ /^[.'"'"']/) s = "\\&" s; return s }
  /^Options:$/ { inside = 1; next }
  /^$/ { inside = 0 }
  !inside { next }
  /^  [^ ]/ {
    line = substr($0, 3)
    if (!match(line, /   */)) { print "make-from-help: cannot read: " $0 > "/dev/stderr"; exit 1 }
    start = RSTART; length_ = RLENGTH
    print ".TP"
    print names(substr(line, 1, start - 1))
    print text(substr(line, start + length_))
    next
  }
  /^     *[^ ]/ { sub(/^ */, ""); print text($0) }
')
[ -n "$options" ] || { echo "make-from-help: no options found in --help" >&2; exit 1; }
# Every long option --help names, the export's own included.
long_options=$(printf '%s\n' "$help" | grep -o -- '--[a-z][a-z-]*' | sort -u | tr '\n' ' ')

# Through the environment: awk -v would read the backslashes as escapes.
OPTIONS=$options VERSION=$version DATE=$date awk '
  $0 == "@OPTIONS@" { print ENVIRON["OPTIONS"]; next }
  { gsub(/@VERSION@/, ENVIRON["VERSION"]); gsub(/@DATE@/, ENVIRON["DATE"]); print }
' "$man_in" > "$man_out.tmp"
mv "$man_out.tmp" "$man_out"
sed -e "s/@OPTIONS@/${long_options% }/" "$bash_in" > "$bash_out.tmp"
mv "$bash_out.tmp" "$bash_out"

#!/usr/bin/env bash
# Runs lupdate over the sources into copies of the .ts files: a text the program shows that
# no translation covers, or a translation of a text it no longer shows, fails.
set -euo pipefail
source_dir=$1
lupdate=$(command -v lupdate || true)
[ -n "$lupdate" ] || lupdate=/usr/lib/qt6/bin/lupdate
if [ ! -x "$lupdate" ]; then
  echo "FAIL: lupdate is missing (qt6-l10n-tools)"; exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$source_dir"
sources=$(find core editor player settings help app -name '*.cpp' -o -name '*.h' | sort
  echo present/presentation.cpp present/presenter.cpp present/screenchoice.cpp \
    export/exportplan.cpp export/deliverycheck.cpp export/exportsettings.cpp \
    export/exportcheck.cpp export/temporaryoutput.cpp export/mediawriter.cpp \
    export/exporter.cpp export/soundreader.cpp \
    platform/soundmodule_pulse.cpp platform/modulelibrary.cpp platform/modules.cpp \
    platform/soundmodule.cpp)
status=0
for ts in translations/rollvane_*.ts; do
  cp "$ts" "$work/"
  copy=$work/$(basename "$ts")
  # shellcheck disable=SC2086
  if ! "$lupdate" -silent -no-obsolete -locations none -I . $sources -ts "$copy" > "$work/log" 2>&1; then
    cat "$work/log"; echo "FAIL: lupdate failed"; exit 1
  fi
  unfinished=$(grep -c 'type="unfinished"' "$copy" || true)
  if ! cmp -s "$ts" "$copy"; then
    echo "FAIL: $ts is not what lupdate makes of the sources ($unfinished untranslated):"
    diff "$ts" "$copy" | head -n 40
    status=1
  elif [ "$unfinished" != 0 ]; then
    echo "FAIL: $ts has $unfinished untranslated texts"; status=1
  fi
done
[ "$status" = 0 ] && echo "translations current"
exit "$status"

#!/usr/bin/env bash
# Installs into a scratch folder and checks that a desktop finds the program, its icon and
# the script file type, and that the installed program runs.
set -euo pipefail
build=$1
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
DESTDIR="$dest" cmake --install "$build" --prefix /usr > /dev/null
root="$dest/usr"
for f in bin/rollvane lib/rollvane/librollvane_sound.so share/applications/io.github.rollvane.Rollvane.desktop \
         share/mime/packages/rollvane.xml share/icons/hicolor/32x32/apps/rollvane.png \
         share/icons/hicolor/256x256/apps/rollvane.png \
         share/metainfo/io.github.rollvane.Rollvane.metainfo.xml share/man/man1/rollvane.1.gz \
         share/bash-completion/completions/rollvane; do
  [ -e "$root/$f" ] || { echo "missing after install: $f"; exit 1; }
done
grep -qx 'MimeType=application/x-rollvane-script;' "$root/share/applications/io.github.rollvane.Rollvane.desktop"
grep -q 'Exec=rollvane %f' "$root/share/applications/io.github.rollvane.Rollvane.desktop"
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$root/share/applications/io.github.rollvane.Rollvane.desktop"
fi
if command -v update-mime-database > /dev/null; then
  update-mime-database "$root/share/mime" > /dev/null 2>&1
  grep -q '^application/x-rollvane-script:\*\.rvs$' "$root/share/mime/globs"
fi
# The installed program loads its sound module from its install only: a build folder may
# be anyone's to write to.
# (Qt keeps string literals as UTF-16: both spellings are looked for.)
if perl -0777 -ne 'BEGIN { $p = shift; $u = join("\0", split(//, $p)) . "\0" }
      exit(index($_, $p) >= 0 || index($_, $u) >= 0 ? 0 : 1)' \
    "$build/lib/rollvane/librollvane_sound.so" "$root/bin/rollvane"; then
  echo "the installed program would load its sound module from the build tree"; exit 1
fi
# Without a display: --version needs none.
env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY "$root/bin/rollvane" --version | grep -q '^rollvane '
echo "install ok"

#!/usr/bin/env bash
# Builds the Debian package from BUILD and tries it as a user would: lintian, then an
# install with apt-get into a fresh Debian 12 root (debootstrap --variant=minbase), the
# command line and an export there, the editor on an X server in that root, and a purge
# that must leave nothing behind. Needs root (chroot, mount), debootstrap and lintian;
# without them it fails under CI=true and is skipped elsewhere.
#
# The debootstrap root and the downloaded .debs are cached under BUILD/package-test, so
# that a second run takes well under a minute.
# tools/test-package.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-${BUILD:-build}}")
source_dir=$PWD
cache=$build/package-test
# Lintian warnings that are kept on purpose (the README says why).
kept_warnings='maintscript-calls-ldconfig'

fail() { echo "package test: FAIL: $*" >&2; exit 1; }
missing() {
  if [ "${CI:-}" = true ]; then fail "missing under CI: $*"; fi
  echo "package test: SKIP: missing: $*"; exit 0
}
[ "$(id -u)" -eq 0 ] || missing "root (for debootstrap, chroot and mount)"
for tool in cpack debootstrap lintian dpkg-deb chroot unshare; do
  command -v "$tool" > /dev/null || missing "$tool"
done

echo "== the package"
rm -rf "$build/package"
(cd "$build" && cpack -G DEB -B "$build/package" > "$build/package.log" 2>&1) ||
  { cat "$build/package.log"; fail "cpack -G DEB failed"; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
deb=$build/package/rollvane_${version}_${arch}.deb
[ -f "$deb" ] || fail "no $(basename "$deb") made (found: $(ls "$build/package"))"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for dep in fonts-liberation2 libqt6widgets6 libavcodec59 libc6; do
  [[ $depends == *"$dep"* ]] || fail "Depends lacks $dep: $depends"
done
[[ $(dpkg-deb -f "$deb" Recommends) == *fonts-wqy-microhei* ]] || fail "Recommends lacks the fallback fonts"

contents=$(mktemp -d)
root=
cleanup() {
  if [ -n "$root" ]; then
    umount -l "$root/proc" 2> /dev/null || true
    umount -l "$root/var/cache/apt/archives" 2> /dev/null || true
    rm -rf --one-file-system "$root"
  fi
  rm -rf "$contents"
}
trap cleanup EXIT
dpkg-deb -x "$deb" "$contents"
files=$(cd "$contents" && find . -type f -printf '/%P\n' | sort)
# Every module the build made is in the package's library folder, and nothing else of
# the build is: no file names the build or the source folder.
for module in "$build"/lib/rollvane/*.so; do
  grep -qx "/usr/lib/rollvane/$(basename "$module")" <<< "$files" ||
    fail "the package lacks the module $(basename "$module")"
done
for needed in /usr/bin/rollvane /usr/share/metainfo/io.github.rollvane.Rollvane.metainfo.xml \
              /usr/share/applications/io.github.rollvane.Rollvane.desktop \
              /usr/share/man/man1/rollvane.1.gz /usr/share/bash-completion/completions/rollvane \
              /usr/share/doc/rollvane/copyright /usr/share/doc/rollvane/changelog.gz; do
  grep -qx "$needed" <<< "$files" || fail "the package lacks $needed"
done
if stray=$(grep -rlF -e "$build" -e "$source_dir" "$contents"); then
  fail "files in the package name the build or source folder: ${stray//$contents/}"
fi

echo "== lintian"
lintian_out=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' || true)
printf '%s\n' "$lintian_out" | sed '/^$/d'
if grep -E '^E: ' <<< "$lintian_out"; then fail "lintian reports errors"; fi
if grep -E '^W: ' <<< "$lintian_out" | grep -vE " ($kept_warnings) "; then
  fail "lintian reports a warning the README does not list"
fi

echo "== a fresh Debian 12 root"
mkdir -p "$cache/archives/partial" "$cache/lists/partial"
base=$cache/bookworm-minbase.tar
if [ ! -f "$base" ]; then
  # The mirror this machine's apt uses (deb822 or one-line sources), else Debian's own.
  # (Either file may be missing: no pipefail here.)
  mirror=${ROLLVANE_DEBIAN_MIRROR:-$(sed -n -e 's/^URIs: *\([^ ]*\/debian\)\/\?$/\1/p' \
    -e 's/^deb \(\[[^]]*\] \)\?\([^ ]*\/debian\)\/\? .*/\2/p' \
    /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2> /dev/null | head -n 1 || true)}
  mirror=${mirror:-http://deb.debian.org/debian}
  staging=$cache/bootstrap
  rm -rf --one-file-system "$staging"
  echo "debootstrap from $mirror (once; the root is kept in $base)"
  debootstrap --variant=minbase bookworm "$staging" "$mirror" > "$cache/debootstrap.log" 2>&1 ||
    { tail -n 20 "$cache/debootstrap.log"; fail "debootstrap failed"; }
  rm -f "$staging"/var/cache/apt/archives/*.deb
  tar -C "$staging" -cf "$base.part" . && mv "$base.part" "$base"
  rm -rf --one-file-system "$staging"
fi
root=$(mktemp -d "$cache/root.XXXXXX")
tar -C "$root" -xf "$base"
chmod 755 "$root"
mount -t proc proc "$root/proc"
mount --bind "$cache/archives" "$root/var/cache/apt/archives"
cp /etc/resolv.conf "$root/etc/resolv.conf"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
  DEBIAN_FRONTEND=noninteractive "$@"; }
before=$(in_root find / -xdev -path /proc -prune -o -path /tmp -prune -o -print | sort)

echo "== apt-get install ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
in_root apt-get update -q > "$cache/apt.log" 2>&1 || { tail "$cache/apt.log"; fail "apt-get update failed"; }
in_root apt-get install -y -q "/tmp/$(basename "$deb")" >> "$cache/apt.log" 2>&1 ||
  { tail -n 30 "$cache/apt.log"; fail "apt-get install of the package failed"; }
in_root dpkg-query -W -f='${Status}\n' rollvane | grep -qx 'install ok installed' ||
  fail "rollvane is not installed"

echo "== the command line in the root"
got=$(in_root rollvane --version)
[ "$got" = "rollvane $version" ] || fail "rollvane --version printed '$got', not 'rollvane $version'"
cp "$source_dir/tests/app/fixtures/the-end.json" "$root/tmp/the-end.json"
in_root rollvane --convert /tmp/the-end.json /tmp/the-end.rvs || fail "--convert to a script file failed"
in_root rollvane --convert /tmp/the-end.rvs /tmp/back.json || fail "--convert back to JSON failed"
cmp -s "$root/tmp/the-end.rvs" "$source_dir/tests/app/fixtures/the-end.rvs" ||
  fail "--convert made a script file other than the fixture's"
in_root rollvane --export /tmp/the-end.rvs /tmp/roll.mp4 --size 320x240 --fps 25 --duration 2 \
  > "$cache/export.log" 2>&1 || { cat "$cache/export.log"; fail "--export failed in the root"; }
if command -v ffprobe > /dev/null; then
  frames=$(ffprobe -v error -select_streams v:0 -count_frames -show_entries stream=nb_read_frames,width,height \
    -of csv=p=0 "$root/tmp/roll.mp4")
  [ "$frames" = "320,240,50" ] || fail "the export holds '$frames' (width,height,frames), not 320,240,50"
else
  [ -s "$root/tmp/roll.mp4" ] || fail "the export wrote nothing"
fi

echo "== the editor on an X server in the root"
in_root apt-get install -y -q --no-install-recommends xvfb xauth x11-utils >> "$cache/apt.log" 2>&1 ||
  { tail -n 30 "$cache/apt.log"; fail "apt-get install xvfb x11-utils failed"; }
cat > "$root/tmp/editor.sh" << 'EOF'
set -eu
exec 3> /tmp/display
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp > /tmp/xvfb.log 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s /tmp/display ] && break; sleep 0.1; done
export DISPLAY=:$(cat /tmp/display)
rollvane > /tmp/rollvane.log 2>&1 &
program=$!
# The editor is the window captioned Set-Up; wait for it to be mapped.
status=1
for _ in $(seq 200); do
  id=$(xwininfo -root -tree 2> /dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "Set-Up".*/\1/p' | head -n 1)
  if [ -n "$id" ] && xwininfo -id "$id" | grep -q 'Map State: IsViewable'; then
    xprop -id "$id" WM_CLASS _NET_WM_PID
    xwininfo -id "$id" | grep -E 'Width|Height'
    status=0
    break
  fi
  kill -0 "$program" 2> /dev/null || break
  sleep 0.1
done
kill "$program" "$xvfb" 2> /dev/null || true
wait "$program" 2> /dev/null || true
[ "$status" -eq 0 ] || cat /tmp/rollvane.log
exit "$status"
EOF
# A network namespace of its own: X servers listen on abstract sockets, which a chroot
# does not separate from the host's displays.
in_root unshare --net bash /tmp/editor.sh || fail "the editor did not appear on the X server"

echo "== apt-get purge rollvane"
in_root apt-get purge -y -q rollvane >> "$cache/apt.log" 2>&1 || fail "apt-get purge rollvane failed"
left=$(while read -r f; do [ -e "$root$f" ] && echo "$f"; done <<< "$files" || true)
[ -z "$left" ] || fail "files of the package left after purge: $left"
if strays=$(in_root find / -xdev \( -path /proc -o -path /tmp -o -path /var/lib/dpkg -o -path /var/log \
    -o -path /var/cache/apt -o -path /var/lib/apt \) -prune -o -iname '*rollvane*' -print) && [ -n "$strays" ]; then
  fail "left after purge: $strays"
fi
if in_root grep -rl rollvane /usr/share/mime /usr/share/applications /etc 2> /dev/null; then
  fail "caches still name rollvane after purge"
fi
# What the purge leaves is what was there before the package, its dependencies aside.
after=$(in_root find / -xdev -path /proc -prune -o -path /tmp -prune -o -print | sort)
gone=$(comm -23 <(printf '%s\n' "$before") <(printf '%s\n' "$after") | grep -v '^/var/cache/apt\|^/var/lib/apt' || true)
[ -z "$gone" ] || fail "the install and purge removed files that were there before: $gone"
echo "package test: ok ($(basename "$deb"), $(du -k "$deb" | cut -f1) KiB)"

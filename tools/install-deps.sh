#!/usr/bin/env bash
# Installs what Rollvane needs to build, run and test on Debian 12 / Ubuntu.
# Does nothing when every package is already present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-14 libclang-rt-14-dev
  qt6-base-dev libxkbcommon-dev
  libxcb1-dev libfontconfig-dev fonts-liberation2 xvfb xauth pulseaudio pulseaudio-utils
  # The sound module plays through PulseAudio's own client library.
  libpulse-dev
  openbox xdotool x11-utils
  # The desktop tests' other window managers, the two-output compositor (sway's headless
  # backend with XWayland), xhost to let the tests' user on its XWayland display, grim for
  # its screenshots, and Qt's Wayland platform for native Wayland sessions.
  icewm xfwm4 fluxbox metacity sway xwayland x11-xserver-utils grim qt6-wayland
  # Fallbacks that fontconfig picks for letters Liberation Sans (Arial) lacks: Arabic and
  # more, Chinese, Japanese and Korean, Devanagari; KacstOne for italic Arabic, which
  # DejaVu's oblique faces lack.
  fonts-dejavu-core fonts-wqy-microhei fonts-lohit-deva fonts-kacst-one
  # The export's encoders and containers.
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  shared-mime-info desktop-file-utils valgrind
  # setfacl and setfattr: the tests of what a save keeps of the old file.
  acl attr
  # The presentation's OpenGL window, and Mesa for OpenGL under Xvfb in the tests.
  libqt6opengl6-dev libgl1-mesa-dri libglx-mesa0 libegl-mesa0
  # The Debian package and its test in a fresh Debian root; the AppStream data, the
  # manual page and the bash completion checked as a desktop and a shell read them.
  debootstrap lintian appstream groff-base bash-completion ffmpeg
  # The translations: lupdate and lrelease, and Qt's own words for its dialogs.
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  # The accessibility test: the AT-SPI bus and its Python client; xwd reads the screen.
  at-spi2-core python3-pyatspi dbus-x11 x11-apps
  # The German and French locales (generated below) that the command line is tested in.
  locales
)
locales_wanted=(de_DE fr_FR)
missing_locales() {
  local have
  have=$(locale -a 2>/dev/null || true)
  for l in "${locales_wanted[@]}"; do
    grep -qx "$l.utf8" <<< "$have" || echo "$l"
  done
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && [ -z "$(missing_locales)" ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
locales_missing=$(missing_locales)
if [ -n "$locales_missing" ]; then
  echo "Generating the locales:" $locales_missing
  for l in $locales_missing; do
    # Debian's list names each locale once, commented out until chosen.
    "${sudo_cmd[@]}" sed -i "s/^# *\($l\.UTF-8 UTF-8\)/\1/" /etc/locale.gen
    grep -q "^$l\.UTF-8 UTF-8" /etc/locale.gen ||
      echo "$l.UTF-8 UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen > /dev/null
  done
  "${sudo_cmd[@]}" locale-gen
fi

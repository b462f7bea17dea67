#!/usr/bin/env bash
# Installs everything the build and the tests need on a fresh Debian machine.
# Safe to run again: it only calls apt when something is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
  wine64 fonts-wine
  xvfb xdotool x11-apps x11-utils x11-xserver-utils imagemagick openbox
  libx11-dev libxext-dev libxrandr-dev libxinerama-dev libxft-dev libfontconfig-dev libxfixes-dev libpng-dev
  fonts-liberation fonts-dejavu-core
  procps psmisc ccache
  wixl lintian xscreensaver python3-pefile zip unzip dpkg-dev zlib1g-dev
  mate-screensaver dbus libglib2.0-bin desktop-file-utils
  clang libclang-rt-14-dev
  libwayland-dev libwayland-bin wayland-protocols libxkbcommon-dev
  sway grim wtype swayidle weston jq
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing gridpath need; only the
# missing ones, so a machine that has them all is left alone.
set -euo pipefail

packages=(
  cmake g++ make
  qt6-base-dev libgl-dev fonts-arphic-uming fonts-dejavu-core
  libgtest-dev libbenchmark-dev
  xvfb xdotool libx11-dev
  desktop-file-utils appstream dpkg-dev lintian hicolor-icon-theme qt6-svg-dev
  sway grim wtype qt6-wayland libwayland-dev libwayland-bin pkg-config
  valgrind
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi
  clang-14 libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"

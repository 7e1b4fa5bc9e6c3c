#!/usr/bin/env bash
# Installs the Debian 12 packages gridpath needs; only the missing ones, so a machine that has
# them all is left alone.
#
#     install-deps.sh run    what building and running the program need
#     install-deps.sh        that, and what the tests, the benchmark, the package and the
#                            guide's pictures need
#     install-deps.sh GROUP --list
#                            prints the packages of GROUP (run, test or all), one a line,
#                            and installs nothing
set -euo pipefail

# Building and running: the compiler, CMake, Qt's base, zlib and libpng (the scene file's PNG
# reading), libxcb (a close asked for while a message box blocks the window, on X11) and the font
# of the window's label.
run_packages=(
  cmake g++ make
  qt6-base-dev libgl-dev zlib1g-dev libpng-dev libxcb1-dev fonts-arphic-uming
)
# Testing, benchmarking, packaging and drawing the guide's pictures; Qt's SVG, TIFF and WebP
# plug-ins, so that files of those formats are refused by the loader's own list of formats;
# poppler's tools, which read the worksheets back.
test_packages=(
  fonts-dejavu-core
  libgtest-dev libbenchmark-dev
  xvfb xdotool libx11-dev
  desktop-file-utils appstream dpkg-dev file lintian hicolor-icon-theme qt6-svg-dev
  qt6-image-formats-plugins
  sway grim wtype qt6-wayland libwayland-dev libwayland-bin pkg-config
  valgrind
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi
  clang-14 libclang-rt-14-dev
  poppler-utils
)

case "${1:-all}" in
run) packages=("${run_packages[@]}") ;;
test) packages=("${test_packages[@]}") ;;
all) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
*)
  echo "usage: install-deps.sh [run|test|all] [--list]" >&2
  exit 2
  ;;
esac
if [ "${2:-}" = --list ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"

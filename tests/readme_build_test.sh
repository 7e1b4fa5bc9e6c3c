#!/usr/bin/env bash
# The README's lines on building beyond Debian 12 name what the build files require: the oldest
# CMake, the C++ standard, and the oldest Qt 6 with the modules the program links.
# Usage: readme_build_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
status=0
readme=$(tr -s ' \n' '  ' <"$source_dir/README.md")
top=$(tr -s ' \n' '  ' <"$source_dir/CMakeLists.txt")

cmake_version=$(grep -oP 'cmake_minimum_required\(VERSION \K[0-9.]+' <<<"$top")
standard=$(grep -oP 'set\(CMAKE_CXX_STANDARD \K[0-9]+' <<<"$top")
qt=$(grep -oP 'find_package\(Qt6 \K[0-9.]+ REQUIRED COMPONENTS [A-Za-z ]+' <<<"$top")
qt_version=${qt%% *}
modules=$(sed -E 's/^[0-9.]+ REQUIRED COMPONENTS //; s/ /, /g; s/(.*), /\1 and /' <<<"$qt")

for claim in "CMake $cmake_version or newer" "a C++$standard compiler" \
  "Qt $qt_version or newer with its $modules modules"; do
  if [ -z "${claim//[^0-9]/}" ] || [[ $readme != *"$claim"* ]]; then
    echo "FAIL: the README does not say \"$claim\", as the build files require"
    status=1
  fi
done
[ "$status" -ne 0 ] || echo "PASS: the README names the CMake, C++ and Qt the build requires"
exit "$status"

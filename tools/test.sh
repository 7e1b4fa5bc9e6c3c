#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test through ctest,
# twice: in build as it ships, and in build-asan with AddressSanitizer and
# UndefinedBehaviorSanitizer, where the first report fails the test that made it.
set -euo pipefail
cd "$(dirname "$0")/.."

# Configures, builds and tests the build directory $1 with the CMake options that follow.
build_and_test() {
  local dir=$1
  shift
  echo "== $dir: $*"
  cmake -S . -B "$dir" -DGRIDPATH_WERROR=ON "$@"
  cmake --build "$dir" -j "$(nproc)"
  ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
}

bash tools/install-deps.sh
build_and_test build -DGRIDPATH_SANITIZE=OFF
build_and_test build-asan -DGRIDPATH_SANITIZE=ON

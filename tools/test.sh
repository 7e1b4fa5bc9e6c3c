#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test through ctest,
# twice: in build as it ships, and in build-asan with AddressSanitizer and
# UndefinedBehaviorSanitizer, where the first report fails the test that made it. Then runs the
# surface's tests once more in build-plain, on the four-pixel form that needs no compiler
# extension, and builds the libFuzzer targets with clang in build-fuzz and lets each hunt from
# its corpus for a minute.
# A package missing for any test or the benchmark stops the configure (GRIDPATH_REQUIRE_ALL).
set -euo pipefail
cd "$(dirname "$0")/.."

# Configures the build directory $1 with the CMake options that follow.
configure() {
  local dir=$1
  shift
  echo "== $dir: $*"
  cmake -S . -B "$dir" -DGRIDPATH_WERROR=ON -DGRIDPATH_REQUIRE_ALL=ON "$@"
}

# Configures, builds and tests the build directory $1 with the CMake options that follow.
build_and_test() {
  configure "$@"
  cmake --build "$1" -j "$(nproc)"
  ctest --test-dir "$1" --output-on-failure -j "$(nproc)"
}

bash tools/install-deps.sh
build_and_test build -DGRIDPATH_SANITIZE=OFF
build_and_test build-asan -DGRIDPATH_SANITIZE=ON
canvas_tests=(canvas_test raster_search_test canvas_matches_reference_test canvas_cache_test)
configure build-plain -DGRIDPATH_PLAIN_PIXELS=ON
cmake --build build-plain -j "$(nproc)" --target "${canvas_tests[@]}"
ctest --test-dir build-plain --output-on-failure -j "$(nproc)" \
  -R "^($(IFS='|'; echo "${canvas_tests[*]}"))\$"
CC=clang-14 CXX=clang++-14 configure build-fuzz -DGRIDPATH_FUZZ=ON -DGRIDPATH_SANITIZE=ON
cmake --build build-fuzz -j "$(nproc)" --target search_fuzzer scene_fuzzer
ctest --test-dir build-fuzz --output-on-failure -R '^(search|scene)_fuzzer_'

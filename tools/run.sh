#!/usr/bin/env bash
# Installs what building and running need, if missing (not the test tools), builds gridpath and
# starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh run
cmake -S . -B build
cmake --build build -j "$(nproc)" --target gridpath
exec build/ui/gridpath

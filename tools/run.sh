#!/usr/bin/env bash
# Installs what is missing, builds gridpath and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake -S . -B build
cmake --build build -j "$(nproc)" --target gridpath
exec build/ui/gridpath

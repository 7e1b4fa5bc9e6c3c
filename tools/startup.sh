#!/usr/bin/env bash
# Times gridpath and an empty Qt window from process start to first frame under Xvfb, reads
# their peak resident memory, and prints both side by side with the ratios.
#   tools/startup.sh [RUNS]    (default 21 starts each; needs a build in build/)
set -euo pipefail
export XDG_RUNTIME_DIR=$(mktemp -d)
cd "$(dirname "$0")/.."
runs=${1:-21}

cmake --build build -j "$(nproc)" --target gridpath empty_window startup_probe >/dev/null

coproc XVFB { exec Xvfb -displayfd 1 -br -nolisten tcp -screen 0 1024x768x24 2>/dev/null; }
trap 'kill "$XVFB_PID" 2>/dev/null || true' EXIT
read -r display <&"${XVFB[0]}"
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb

read -r floor_ms floor_kib < <(build/bench/startup/startup_probe "$runs" build/bench/startup/empty_window)
read -r app_ms app_kib < <(build/bench/startup/startup_probe "$runs" build/ui/gridpath)

printf '%-14s %12s %14s\n' program 'first frame' 'peak memory'
printf '%-14s %9.1f ms %10d KiB\n' 'empty window' "$floor_ms" "$floor_kib"
printf '%-14s %9.1f ms %10d KiB\n' gridpath "$app_ms" "$app_kib"
awk -v a="$app_ms" -v f="$floor_ms" -v am="$app_kib" -v fm="$floor_kib" \
  'BEGIN { printf "%-14s %12.2f %14.2f\n", "ratio", a / f, am / fm }'

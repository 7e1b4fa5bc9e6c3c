#!/usr/bin/env bash
# Times gridpath and two floors from process start to first frame under Xvfb, reads their peak
# resident memory, and prints them side by side with gridpath's ratios to each floor: an empty Qt
# window (what any Qt widget program pays), and a window holding the form's three controls with
# their captions in the window font (what the form definition alone costs).
#   tools/startup.sh [RUNS]    (default 21 starts each; needs a build in build/)
# The last line reads "against the controls floor: time R1, memory R2".
set -euo pipefail
export XDG_RUNTIME_DIR=$(mktemp -d)
cd "$(dirname "$0")/.."
runs=${1:-21}

cmake --build build -j "$(nproc)" --target gridpath empty_window controls_window startup_probe \
  >/dev/null

coproc XVFB { exec Xvfb -displayfd 1 -br -nolisten tcp -screen 0 1024x768x24 2>/dev/null; }
trap 'kill "$XVFB_PID" 2>/dev/null || true' EXIT
read -r display <&"${XVFB[0]}"
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb

probe=build/bench/startup/startup_probe
read -r empty_ms empty_kib < <("$probe" "$runs" build/bench/startup/empty_window)
read -r controls_ms controls_kib < <("$probe" "$runs" build/bench/startup/controls_window)
read -r app_ms app_kib < <("$probe" "$runs" build/ui/gridpath)

printf '%-16s %12s %14s\n' program 'first frame' 'peak memory'
printf '%-16s %9.1f ms %10d KiB\n' 'empty window' "$empty_ms" "$empty_kib"
printf '%-16s %9.1f ms %10d KiB\n' 'controls window' "$controls_ms" "$controls_kib"
printf '%-16s %9.1f ms %10d KiB\n' gridpath "$app_ms" "$app_kib"
awk -v a="$app_ms" -v am="$app_kib" -v e="$empty_ms" -v em="$empty_kib" \
  -v c="$controls_ms" -v cm="$controls_kib" 'BEGIN {
    printf "against the empty floor: time %.2f, memory %.2f\n", a / e, am / em
    printf "against the controls floor: time %.2f, memory %.2f\n", a / c, am / cm
  }'

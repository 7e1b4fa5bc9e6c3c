#!/usr/bin/env bash
# The real program as a screen reader meets it: under Xvfb, with a private session bus and the
# accessibility bus on it, tests/atspi_tree.py reads the window's tree through AT-SPI and presses
# Tab with xdotool.
#
#   bash tests/atspi_test.sh GRIDPATH
#
# Exits 77 (skipped) only where the buses cannot start.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
gridpath=$(realpath "$1")

command -v dbus-run-session >/dev/null || {
  echo "atspi_test.sh: no dbus-run-session (Debian package dbus-daemon): no session bus" >&2
  exit 77
}

work=$(mktemp -d)
server=
cleanup() {
  [ -z "$server" ] || kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# -noreset: the accessibility bus's launcher connects to the display and leaves it again before
# the program starts, and a server that resets as its last client goes can refuse the program.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
for ((i = 0; i < 10; ++i)); do
  [ -s "$work/display" ] && break
  sleep 1
done
[ -s "$work/display" ] || {
  echo "atspi_test.sh: Xvfb did not start: $(cat "$work/xvfb.log")" >&2
  exit 1
}
export DISPLAY=:$(head -n 1 "$work/display")
export QT_QPA_PLATFORM=xcb
# Qt otherwise asks the desktop whether a screen reader is running before it offers its tree.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# Debian's own Python, the one python3-pyatspi installs into.
status=0
dbus-run-session -- /usr/bin/python3 "$here/atspi_tree.py" "$gridpath" || status=$?
if [ "$status" -eq 127 ]; then
  echo "atspi_test.sh: the session bus did not start" >&2
  exit 77
fi
exit "$status"

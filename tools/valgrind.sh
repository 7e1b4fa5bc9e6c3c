#!/usr/bin/env bash
# Runs the real program under Valgrind's memcheck in an Xvfb server: places a start and an end
# marker, draws a wall, presses "Search", waits for the route, closes the window and fails if
# memcheck saw an invalid access or a definite leak that tools/valgrind.supp does not put down to
# Qt or the system libraries.
#
#   bash tools/valgrind.sh [GRIDPATH [X11_PROBE]]    (defaults: build/ui/gridpath,
#                                                     build/tests/x11_probe)
#
# Memcheck's report goes to valgrind-gridpath.log in the current directory. Exits 77 without
# running when GRIDPATH is built with a sanitizer, which cannot run under Valgrind.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
gridpath=$(realpath "${1:-$root/build/ui/gridpath}")
probe=$(realpath "${2:-$root/build/tests/x11_probe}")
log=$PWD/valgrind-gridpath.log

if grep -qa -e __asan_init -e __tsan_init -e __msan_init "$gridpath"; then
  echo "valgrind.sh: $gridpath is built with a sanitizer; Valgrind cannot run it" >&2
  exit 77
fi

work=$(mktemp -d)
server=
program=
cleanup() {
  [ -z "$program" ] || kill "$program" 2>/dev/null || true
  [ -z "$server" ] || kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "valgrind.sh: $*" >&2
  exit 1
}

# Runs "$@" until it succeeds, once a second, for at most $1 seconds.
retry() {
  local seconds=$1
  shift
  for ((i = 0; i < seconds; ++i)); do
    "$@" && return 0
    sleep 1
  done
  return 1
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
retry 10 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$(head -n 1 "$work/display")
export QT_QPA_PLATFORM=xcb
# No session bus, wherever this runs: Qt then goes without one at once, where it would otherwise
# reach the desktop's bus on one machine and fork a bus launcher on another.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus

valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
  --errors-for-leak-kinds=definite --error-exitcode=99 --num-callers=40 \
  --child-silent-after-fork=yes --suppressions="$root/tools/valgrind.supp" --log-file="$log" \
  "$gridpath" &
program=$!

window=$(timeout 120 xdotool search --sync --onlyvisible --name '^Form1$') ||
  fail "no window named Form1 appeared"
window=${window%%$'\n'*}
eval "$(xdotool getwindowgeometry --shell "$window")" # sets X and Y, the client's corner

# Client position to screen position, then the pointer there.
move() { xdotool mousemove $((X + $1)) $((Y + $2)) sleep 0.2; }
click() { move "$1" "$2" && xdotool click 1 sleep 0.2; }
# Chooses a mode by typing into the combo box's text field, as a user would.
mode() { click 588 305 && xdotool key ctrl+a type --delay 50 "$1" && sleep 0.2; }
# The screen's colour at a client position.
pixel() { "$probe" pixel $((X + $1)) $((Y + $2)); }

click 93 214 # "Start Pointer" is the mode at start: the start disc at (90, 210)
mode end
click 506 207 # the end disc at (510, 210)
mode Li
move 302 58
xdotool mousedown 1
for y in 90 120 150 180 210 240 270 300 330 360 390; do
  move 298 $((y + 3))
done
xdotool mouseup 1
click 605 348 # "Search"

# The route ends in a red disc on the end point once the search has returned.
route_drawn() { [ "$(pixel 510 210)" = "255 0 0" ]; }
retry 120 route_drawn || fail "the search drew no route: the end point shows $(pixel 510 210)"
[ "$(pixel 300 200)" = "0 0 0" ] || fail "the wall is missing: $(pixel 300 200) at (300, 200)"

"$probe" close "$window"
status=0
timeout 120 tail --pid="$program" -f /dev/null ||
  fail "gridpath did not exit after its window closed"
wait "$program" || status=$?
program=
case $status in
  0) grep -E 'ERROR SUMMARY|definitely lost' "$log" ;;
  99) cat "$log" >&2; fail "memcheck found errors: see above, or $log" ;;
  *) cat "$log" >&2; fail "gridpath exited with status $status" ;;
esac

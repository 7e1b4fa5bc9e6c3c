#!/usr/bin/env bash
# Every user text says "taken" for a point the search has closed, and "window size" or "drawing
# field" where a programmer would say "client area": the README, the guide (but for its list of
# words, which names the other books' words), the manual page, the AppStream file, the Debian
# changelog and description, and the texts the windows show.
# Usage: one_word_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"
status=0
taken='expand(s|ed|ing)?\b|closed points?\b|already closed|search closed|closes (a|the|each) point'
field='client area'
other="$taken|$field"

report() {
  echo "FAIL: $1 says a point is closed or expanded, not taken, or says client area:"
  echo "$2"
  status=1
}

for doc in README.md desktop/gridpath.1 desktop/io.github.gridpath.metainfo.xml \
  desktop/debian/changelog CMakeLists.txt; do
  found=$(grep -nEi "$other" "$doc" || true)
  [ -z "$found" ] || report "$doc" "$found"
done
# The guide up to its list of words.
found=$(awk '/^## The words of this guide/ { exit } { print FNR ": " $0 }' docs/guide.md |
  grep -Ei "$other" || true)
[ -z "$found" ] || report docs/guide.md "$found"
# The windows' texts: the string literals of the code that writes them.
for code in ui/*.cpp replay/*.cpp compare/*.cpp scene/*.cpp record/*.cpp stepwindow/*.cpp \
  lesson/*.cpp docs/GuidePictures.cpp; do
  found=$(grep -nEi "\"[^\"]*($other)" "$code" || true)
  [ -z "$found" ] || report "$code" "$found"
done
[ "$status" -ne 0 ] || echo "PASS: every user text says taken and drawing field"
exit "$status"

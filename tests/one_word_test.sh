#!/usr/bin/env bash
# Every user text says one word for each idea: "taken" for a point the search has closed, "wall"
# where some said "obstacle line", "start" and "end" where some said "start point", "end point" or
# "marker", "stroke" for a drag from press to release, "the route back from the last point taken"
# for the red discs (not a route "back to the start", which it reaches only with the end), and
# "window size" or "drawing field" where a programmer would say "client area": the README, the
# guide (but for its list of words, which names the other books' words), the manual page, the
# AppStream file, the menu entry, the Debian changelog and description, and the texts the windows
# show.
# Usage: one_word_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"
status=0
# Each idea: its word, and the words it is not to be said in.
declare -A variants=(
  [taken]='expand(s|ed|ing)?\b|closed points?\b|already closed|search closed|closes (a|the|each) point'
  [wall]='obstacle (line|wall|map)s?\b'
  [start and end]='\b(start|end) points?\b|\bmarkers?\b'
  [stroke]='wall (from press to release|being drawn)'
  [route]='route back to the start'
  [drawing field]='client.area'
)

check() { # FILE TEXT: TEXT is the file's lines to read, each "N: line" or as grep -n gives them
  local file=$1 text=$2 word found
  for word in "${!variants[@]}"; do
    found=$(grep -Ei "${variants[$word]}" <<<"$text" || true)
    if [ -n "$found" ]; then
      echo "FAIL: $file does not say \"$word\" where it means it:"
      echo "$found"
      status=1
    fi
  done
}

for doc in README.md desktop/gridpath.1 desktop/io.github.gridpath.metainfo.xml \
  desktop/gridpath.desktop desktop/debian/changelog CMakeLists.txt; do
  check "$doc" "$(grep -n '' "$doc")"
done
# The guide up to its list of words.
check docs/guide.md "$(awk '/^## The words of this guide/ { exit } { print FNR ": " $0 }' docs/guide.md)"
# The windows' texts: the string literals of the code that writes them, the key table's too.
for code in ui/*.cpp replay/*.cpp compare/*.cpp scene/*.cpp record/*.cpp stepwindow/*.cpp \
  keys/*.cpp keyswindow/*.cpp maze/*.cpp lesson/*.cpp worksheet/*.cpp docs/GuidePictures.cpp; do
  check "$code" "$(grep -nEo '"[^"]*"' "$code" || true)"
done
[ "$status" -ne 0 ] || echo "PASS: every user text says one word for each idea"
exit "$status"

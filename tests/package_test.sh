#!/usr/bin/env bash
# Builds the Debian package, checks its contents and that lintian finds nothing in it, installs it
# with apt, checks that the installed guide shows all its pictures and that the manual page names
# the version built, starts the installed program in an Xvfb server of its own, waits for its
# window and closes it as a user would, then removes the package. It installs nothing but
# gridpath, and the exit trap removes that again whatever happened, so the machine's packages are
# left as they were. Each step has a time limit well inside ctest's, so that the trap runs before
# ctest would kill the script.
# Usage: package_test.sh BUILD_DIR X11_PROBE ICON_SIZES
set -euo pipefail
build=$1
x11_probe=$2
icon_sizes=$3
expected=()

# ctest's SKIP_RETURN_CODE for this test.
skip() {
  echo "SKIPPED: $*"
  exit 77
}
[ "$(id -u)" -eq 0 ] || skip "installing a package needs root (CI runs as root)"
command -v apt-get >/dev/null || skip "apt-get is not available"

# Whether dpkg knows gridpath in any state but not-installed, half-installed ones included.
present() {
  dpkg-query -W -f='${db:Status-Abbrev}' gridpath 2>/dev/null | grep -q '^.[^n]'
}
present && skip "gridpath is already installed; this test removes only what it installed itself"

apt=(apt-get -q -o DPkg::Lock::Timeout=60)
tmp=$(mktemp -d)
server=
program=
cleanup() {
  local status=$?
  set +e
  [ -z "$program" ] || { kill "$program" 2>/dev/null; wait "$program" 2>/dev/null; }
  [ -z "$server" ] || { kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; }
  if present; then
    echo "== removing gridpath"
    DEBIAN_FRONTEND=noninteractive timeout 120 "${apt[@]}" -y purge gridpath || status=1
    present && { echo "FAIL: gridpath is still installed"; status=1; }
  fi
  rm -rf "$tmp"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() {
  echo "FAIL: $*"
  exit 1
}

echo "== cpack -G DEB"
timeout 120 cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/package" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; fail "cpack did not make a package"; }
debs=("$tmp"/package/gridpath_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no gridpath_*.deb"
deb=${debs[0]}
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# shlibdeps names the Qt library the program links, and the label's font is added by hand.
[[ $depends == *libqt6widgets6* ]] || fail "the package does not depend on the Qt it links"
[[ $depends == *fonts-arphic-uming* ]] || fail "the package does not depend on the label's font"
[ "$(dpkg-deb -f "$deb" Recommends)" = qt6-wayland ] ||
  fail "the package does not recommend Qt's Wayland platform"

# Every menu icon, the documents Debian asks for and the manual page are in the package.
contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for size in $icon_sizes; do
  expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/gridpath.png")
done
expected+=(./usr/share/icons/hicolor/scalable/apps/gridpath.svg
  ./usr/share/doc/gridpath/copyright ./usr/share/doc/gridpath/changelog.Debian.gz
  ./usr/share/man/man1/gridpath.1.gz ./usr/share/doc/gridpath/guide/guide.md)
for file in "${expected[@]}"; do
  grep -qxF "$file" <<<"$contents" || fail "the package has no $file"
done

# Nothing from lintian, pedantic tags included; the package overrides none of its tags. Its
# report is read rather than its exit code, which ignores the milder tags. Tags go to standard
# output; standard error holds only its remarks on how it was run.
echo "== lintian"
report=$(timeout 120 lintian --pedantic --fail-on none "$deb" 2>"$tmp/lintian.log") ||
  { cat "$tmp/lintian.log"; fail "lintian did not run"; }
[ -z "$report" ] || fail "lintian reports:"$'\n'"$report"

# Everything the package needs must already be here (tools/install-deps.sh installs it all), so
# that removing gridpath alone restores the machine: --trivial-only makes apt refuse, rather
# than install, anything beyond the package itself.
echo "== apt-get install $deb"
DEBIAN_FRONTEND=noninteractive timeout 120 "${apt[@]}" --trivial-only --no-install-recommends \
  install "$deb" || fail "apt-get did not install the package alone (run tools/install-deps.sh)"
[ "$(dpkg-query -S /usr/bin/gridpath 2>/dev/null)" = "gridpath: /usr/bin/gridpath" ] ||
  fail "/usr/bin/gridpath does not come from the package"

# The installed guide shows every picture installed beside it, and each picture it shows is there.
echo "== the installed guide"
guide=/usr/share/doc/gridpath/guide
shown=$(grep -o '!\[[^]]*\]([^)]*)' "$guide/guide.md" | sed 's/.*(\(.*\))/\1/' | sort -u)
installed=$(cd "$guide" && ls guide-*.png | sort)
[ -n "$shown" ] || fail "the installed guide shows no pictures"
for picture in $shown; do
  [ -f "$guide/$picture" ] || fail "the installed guide shows $picture, which is not installed"
done
[ "$shown" = "$installed" ] ||
  fail "the installed guide shows"$'\n'"$shown"$'\n'"but the package installs"$'\n'"$installed"

# The manual page names the version that was built, not a placeholder.
version=$(dpkg-query -W -f='${Version}' gridpath)
title=$(zcat /usr/share/man/man1/gridpath.1.gz | grep '^\.TH ')
[[ $title == *"\"gridpath ${version%-*}\""* ]] ||
  fail "the manual page's title line does not name gridpath ${version%-*}: $title"

echo "== starting /usr/bin/gridpath under Xvfb"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
server=$!
for _ in $(seq 100); do
  [ -s "$tmp/display" ] && break
  sleep 0.1
done
[ -s "$tmp/display" ] || { cat "$tmp/xvfb.log"; fail "Xvfb gave no display"; }
export DISPLAY=":$(head -n 1 "$tmp/display")" QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
/usr/bin/gridpath &
program=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1) || true
[ -n "$window" ] || fail "no window named Form1 appeared"
echo "window Form1: $window"

echo "== closing the window"
"$x11_probe" close "$window" || fail "could not ask the window to close"
for _ in $(seq 100); do
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$program" 2>/dev/null && fail "gridpath still runs 10 s after its window was closed"
code=0
wait "$program" || code=$?
program=
[ "$code" -eq 0 ] || fail "gridpath exited with $code after its window was closed"
echo "PASS: the installed gridpath showed its window and ended when it was closed"

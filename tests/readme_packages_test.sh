#!/usr/bin/env bash
# The README names exactly the packages tools/install-deps.sh installs for running and for
# testing, so that a reader knows what each script puts on the machine.
# Usage: readme_packages_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
status=0

# The words of the indented block that follows the README line containing $1, sorted, one a line.
readme_block() {
  awk -v marker="$1" '
    found && /^    / { print; seen = 1; next }
    found && seen { exit }
    index($0, marker) { found = 1 }
  ' "$source_dir/README.md" | tr -s ' ' '\n' | sed '/^$/d' | sort
}

for pair in "run:\`tools/run.sh\` installs" "test:\`tools/test.sh\` installs those"; do
  group=${pair%%:*}
  marker=${pair#*:}
  listed=$(readme_block "$marker")
  installed=$(bash "$source_dir/tools/install-deps.sh" "$group" --list | sort)
  if [ -z "$listed" ]; then
    echo "FAIL: the README has no package list after \"$marker\""
    status=1
  elif [ "$listed" != "$installed" ]; then
    echo "FAIL: the README's $group packages differ from tools/install-deps.sh $group:"
    diff <(echo "$listed") <(echo "$installed") || true
    status=1
  fi
done
[ "$status" -ne 0 ] || echo "PASS: the README lists the packages of both scripts"
exit "$status"

#!/usr/bin/env bash
# As root, runs again as the unprivileged user nobody the GoogleTest tests that skip as root (the
# tests of the folders a user cannot read or change, which root reads and changes): each must
# pass as nobody. Each test program runs once as root to find them; those it skipped run from a
# copy of the program in a folder of nobody's (a build tree under root's home is out of that
# user's reach), with that folder as HOME and TMPDIR. Prints "passed as nobody: NAME" for each;
# a test that skips as nobody too is said, and left to the run's list of skipped tests.
#
#   tests/as_nobody.sh PROGRAM...
#
# Run by ctest (the check Suite.as_nobody); other users than root skip it, exit status 77.
set -euo pipefail

(($# > 0)) || { echo "usage: $0 PROGRAM..." >&2; exit 2; }
if ((EUID != 0)); then
  echo "skipped: not run as root: the suites ran as this user, and skipped no test for root"
  exit 77
fi
nobody=65534
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
chown "$nobody:$nobody" "$home"

failed=0
for program; do
  name=${program##*/}
  # The names (SUITE.TEST) of its "[  SKIPPED ]" lines, as a --gtest_filter.
  skipped=$("$program" --gtest_color=no 2>&1 |
    sed -n 's/^\[  SKIPPED \] \([^ ]*\.[^ ]*\).*$/\1/p' | sort -u | paste -sd: -) || true
  [[ -n $skipped ]] || { echo "$name: no test skips as root"; continue; }
  cp "$program" "$home/$name"
  chown "$nobody:$nobody" "$home/$name"
  echo "+ as nobody: $name --gtest_filter=$skipped"
  status=0
  output=$(cd "$home" && setpriv --reuid=$nobody --regid=$nobody --clear-groups \
    env HOME="$home" TMPDIR="$home" "./$name" --gtest_color=no --gtest_filter="$skipped" 2>&1) ||
    status=$?
  if ((status != 0)); then
    echo "$output"
    echo "FAIL: $name: the tests that skip as root failed as nobody"
    failed=1
    continue
  fi
  sed -n 's/^\[       OK \] \([^ ]*\) (.*$/passed as nobody: \1/p' <<<"$output"
  sed -n 's/^\[  SKIPPED \] \([^ ]*\) (.*$/skipped as nobody too: \1/p' <<<"$output"
done
exit "$failed"

#!/bin/sh
# Run by ctest when its tests have run (the build tree's CTestCustom.cmake): ctest names the tests
# that skipped but not why, so this says it, from ctest's log of the run, one line each:
#
#   skipped: NAME: REASON
#
# A GoogleTest test gives its reason after its "Skipped"; another test says it in its lines that
# begin with "skipped". Nothing is printed when no test skipped, and this never fails the run.
#
#   skip_reasons.sh BUILD_DIR
log=$(ls -t "$1"/Testing/Temporary/LastTest*.log.tmp 2>/dev/null | head -n 1)
[ -n "$log" ] || exit 0
awk '
  function said() {
    if (skipped) print "skipped: " name ": " (reason == "" ? "(no reason given)" : reason)
  }
  /^[0-9]+\/[0-9]+ Testing: / {
    name = substr($0, index($0, ": ") + 2)
    gtest = 0; output = 0; skipped = 0; after_skip = 0; reason = ""
    next
  }
  /^Command: .*--gtest_filter=/ { gtest = 1 }
  /^Output:$/ { output = 1; getline; next }
  /^<end of output>$/ { said(); output = 0; next }
  !output { next }
  gtest && /: Skipped$/ { after_skip = 1; next }
  gtest && /^\[  SKIPPED \] / { skipped = 1; after_skip = 0; next }
  gtest && after_skip && NF { reason = reason (reason == "" ? "" : " ") $0; next }
  !gtest && tolower($0) ~ /^skipped/ {
    skipped = 1
    line = $0
    sub(/^[A-Za-z]+:? */, "", line)
    reason = reason (reason == "" ? "" : " ") line
  }
' "$log"
exit 0

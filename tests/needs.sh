#!/bin/sh
# Runs a check of the tests when the programs it needs are installed; when one is not, says which
# and exits 77, which ctest takes as a skip (SKIP_RETURN_CODE of tests/CMakeLists.txt's checks):
#
#   needs.sh PROGRAM... -- COMMAND [ARG...]
#
# A PROGRAM is a command on the PATH or a file's full path; python3:MODULE is a module of Debian's
# python3 (/usr/bin/python3, which the tests' python scripts run under).
missing=
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  case $1 in
    python3:*)
      /usr/bin/python3 -c "import ${1#python3:}" 2>/dev/null ||
        missing="$missing /usr/bin/python3's module ${1#python3:}," ;;
    /*) [ -x "$1" ] || missing="$missing $1," ;;
    *) command -v "$1" >/dev/null 2>&1 || missing="$missing $1," ;;
  esac
  shift
done
if [ "${1:-}" != -- ] || [ $# -lt 2 ]; then
  echo "usage: $0 PROGRAM... -- COMMAND [ARG...]" >&2
  exit 2
fi
shift
if [ -n "$missing" ]; then
  missing=${missing%,}
  echo "skipped: not installed:$missing (.ci/run installs them)"
  exit 77
fi
exec "$@"

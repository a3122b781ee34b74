#!/usr/bin/env bash
# Prints the first command of README.md's Quick start that holds TEXT, with its build tree build/
# put at DIR, for CI to run it as the README gives it in a tree of its own:
#
#   tests/readme_command.sh TEXT DIR
#
# Fails, saying so, when the Quick start holds no such command.
set -euo pipefail
(($# == 2)) || { echo "usage: $0 TEXT DIR" >&2; exit 2; }
cd "$(dirname "$0")/.."
command=$(sed -n '/^## Quick start/,/^## /p' README.md | grep -m1 -F -- "$1") ||
  { echo "README.md's Quick start holds no command with $1" >&2; exit 1; }
read -ra words <<<"$command"
moved=()
for word in "${words[@]}"; do
  case $word in
    build) word=$2 ;;
    build/*) word=$2/${word#build/} ;;
  esac
  moved+=("$word")
done
echo "${moved[*]}"

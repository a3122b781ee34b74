#!/usr/bin/env bash
# The release files (tools/dist.sh, which builds with warnings as errors), built in two clean
# clones of the last commit of SOURCE, at different paths, under different umasks, locales and
# clocks (the second 400 days ahead), must be the same: three checks, each a ctest test.
#
#   tests/release_test.sh first SOURCE WORK SAMPLE_SAVE
#   tests/release_test.sh second SOURCE WORK
#   tests/release_test.sh compared WORK
#   tests/release_test.sh page_size WORK
#
# first    builds dist/ in WORK/one/quorvel (kept: the page and the exe that the browser and wine
#          suites run come from there); its checksums hold, its package passes lintian, every
#          archive holds the README, the license and the changelog, the Linux archive's tool runs
#          where it is unpacked (on SAMPLE_SAVE, the build's sample save)
# second   builds dist/ in "WORK/the second clone/quorvel-again", yielding the processors to the
#          tests beside it
# compared the two SHA256SUMS are the same; on a difference diffoscope shows where, and both
#          clones stay in WORK; else the second clone is removed
# page_size the first build's page, one self-contained file, is at most 180 KiB
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }
usage() { sed -n 's/^#   \(tests\/release_test.sh .*\)$/usage: \1/p' "$0" >&2; exit 2; }

page_limit=$((180 * 1024))

(($# >= 2)) || usage
case $1 in
  first) (($# == 4)) || usage; source=$2 work=$3 sample=$4 ;;
  second) (($# == 3)) || usage; source=$2 work=$3 ;;
  compared | page_size) (($# == 2)) || usage; work=$2 ;;
  *) usage ;;
esac
one=$work/one/quorvel
two="$work/the second clone/quorvel-again"
# Where the first build's Linux archive is unpacked.
linux=
trap '[[ -z $linux ]] || rm -rf "$linux"' EXIT

# Clones SOURCE afresh into DIR.
fresh_clone() {
  rm -rf "$1"
  mkdir -p "${1%/*}"
  git clone --quiet "$source" "$1"
}

first() {
  fresh_clone "$one"
  (cd "$one" && umask 022 && LANG=C.UTF-8 LC_ALL=C.UTF-8 bash tools/dist.sh)
  (cd "$one/dist" && sha256sum -c SHA256SUMS)
  lintian --fail-on error,warning "$one"/dist/*.deb
  local archive listing doc
  for archive in "$one"/dist/*.tar.gz "$one"/dist/*.zip "$one"/dist/*.deb; do
    case $archive in
      *.zip) listing=$(unzip -Z1 "$archive") ;;
      *.deb) listing=$(dpkg-deb -c "$archive") ;;
      *) listing=$(tar -tzf "$archive") ;;
    esac
    for doc in README.md LICENSE CHANGELOG.md; do
      grep -q "/$doc\$" <<<"$listing" || fail "$archive holds no $doc"
    done
  done
  local output
  linux=$(mktemp -d)
  tar -xzf "$one"/dist/quorvel-*-linux-x86_64.tar.gz -C "$linux"
  output=$("$linux"/*/bin/quorvel -e "$sample" </dev/null)
  grep -q '^The Pokemon in box .* has a matching PID!$' <<<"$output" ||
    { echo "$output"; fail "the tool of the Linux archive shows no match"; }
  echo "release files passed: $one/dist"
}

page_size() {
  local page page_bytes
  page=$(ls "$one"/dist/quorvel-*.html)
  page_bytes=$(stat -c %s "$page")
  ((page_bytes <= page_limit)) || fail "$page is $page_bytes bytes, more than $page_limit"
  echo "the page is $page_bytes bytes, at most $page_limit"
}

# The second build yields: nice lowers its processes, and where the kernel shares the processors
# fairly between sessions first (autogroup), whatever the nice value of a process in them, its
# session, one of its own (setsid), is lowered as well.
second() {
  fresh_clone "$two"
  (cd "$two" && umask 077 && LANG=C LC_ALL=C setsid --wait nice -n 19 bash -c \
    'echo 19 2>/dev/null >/proc/self/autogroup; exec faketime -f +400d bash tools/dist.sh')
}

compared() {
  if ! cmp -s "$one/dist/SHA256SUMS" "$two/dist/SHA256SUMS"; then
    diff "$one/dist/SHA256SUMS" "$two/dist/SHA256SUMS" || true
    local file
    if command -v diffoscope >/dev/null; then
      for file in $(awk '{print $2}' "$one/dist/SHA256SUMS"); do
        cmp -s "$one/dist/$file" "$two/dist/$file" ||
          diffoscope "$one/dist/$file" "$two/dist/$file" || true
      done
    else
      echo "diffoscope is not installed (diffoscope-minimal): no account of the difference"
    fi
    fail "two builds of dist/ from the same commit differ; they are in $work"
  fi
  rm -rf "$work/the second clone"
  echo "release files passed: two clean builds gave the same SHA256SUMS"
}

"$1"

#!/usr/bin/env bash
# The tool as shipped, from the build tree TREE of the source tree SOURCE (a git checkout):
#   - the README's first Quick start command (build, then run the tool on the sample save that the
#     build makes), with its build/ put at TREE, shows a match;
#   - `cmake --install` and `cpack -G TGZ` hold exactly the tool, its gzipped man page, the
#     README, the license, the changelog and docs/, at the version of project(), and the
#     installed tool runs;
#   - the tool links no iostreams, its man page is one of section 1 that names every option of
#     the table, and its --version states the license's copyright line;
#   - `cpack -G DEB` makes a package with those and Debian's own files that lintian passes
#     without an error or a warning, that dpkg installs and removes again, and whose tool answers
#     --version.
# dpkg works in a root and a database of its own (dpkg --root): the machine's packages, a quorvel
# installed as the README says among them, are not touched, nor is dpkg's lock, which another apt
# may hold.
#
#   tests/shipping_test.sh SOURCE TREE
#
# Run by ctest (the check Shipping of the gcc preset's tree).
set -euo pipefail

(($# == 2)) || { echo "usage: $0 SOURCE TREE" >&2; exit 2; }
cd "$1"
build=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# grep, for a line that may be missing: finding none is not an error (the caller says what is
# missing), but a grep that cannot run is.
lines_matching() { grep "$@" || (($? == 1)); }

# The README's sample run.
sample_command=$(bash tests/readme_command.sh build/samples/emerald.sav "$build")
echo "+ $sample_command"
sample_output=$(eval "$sample_command" </dev/null)
grep -q '^The Pokemon in box .* has a matching PID!$' <<<"$sample_output" ||
  { echo "$sample_output"; fail "the sample run shows no match"; }

# The install and the archive: the tool, its man page, the README, the license, the changelog and
# the guides the README links.
version=$(sed -n 's/^project(quorvel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
docs=$(git ls-files docs)
expected_files=$({
  printf '%s\n' bin/quorvel share/man/man1/quorvel.1.gz
  printf 'share/doc/quorvel/%s\n' README.md LICENSE CHANGELOG.md $docs
} | sort)
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix"
installed=$(cd "$prefix" && find . -type f -printf '%P\n' | sort)
[[ "$installed" == "$expected_files" ]] || fail "cmake --install put in: $installed"
installed_output=$("$prefix/bin/quorvel" -e "$build/samples/emerald.sav" </dev/null)
[[ "$installed_output" == *"has a matching PID!"* ]] ||
  { echo "$installed_output"; fail "the installed tool shows no match"; }
(cd "$build" && cpack -G TGZ)
archive=$build/quorvel-$version-linux-x86_64.tar.gz
packed=$(tar -tzf "$archive" | grep -v '/$' | sed 's|^[^/]*/||' | sort)
[[ "$packed" == "$expected_files" ]] || fail "$archive holds: $packed"

# The tool prints through stdio; iostreams would add their start-up to every run.
symbols=$(nm -C "$build/quorvel")
[[ "$symbols" != *"std::ios_base::Init"* ]] || fail "quorvel links iostreams"
# The man page is made from --help: a page of section 1 that names every option of the table.
grep -q '^\.TH QUORVEL "1"' "$build/quorvel.1" || fail "$build/quorvel.1 is no man page"
options=$("$build/tests/quorvel_option_names")
[[ -n "$options" ]] || fail "the table of options names no option"
for option in $options; do
  grep -qF "\\fB${option//-/\\-}\\fR" "$build/quorvel.1" ||
    fail "the man page does not name $option"
done
version_output=$("$build/quorvel" --version </dev/null)
copyright_line=$(lines_matching '^Copyright' <<<"$version_output")
[[ -n "$copyright_line" ]] && grep -qxF "$copyright_line" LICENSE ||
  fail "quorvel --version does not state the copyright line of LICENSE"

# The Debian package.
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/quorvel_"$version"_*.deb)
deb_files=$(dpkg-deb -c "$deb" | awk '{print $NF}' | grep -v '/$' | sed 's|^\./usr/||' | sort)
debian_files=$'share/doc/quorvel/changelog.gz\nshare/doc/quorvel/copyright'
debian_files+=$'\nshare/lintian/overrides/quorvel'
[[ "$deb_files" == "$(sort <<<"$expected_files"$'\n'"$debian_files")" ]] ||
  fail "$deb holds: $deb_files"
lintian --fail-on error,warning "$deb" || fail "lintian rejects $deb"
# dpkg in a root of its own, logging there too; a user other than root may do that, as long as
# dpkg finds the programs it asks for (in sbin).
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: >"$root/var/lib/dpkg/status"
dpkg=(env PATH="$PATH:/usr/sbin:/sbin" dpkg --root="$root" --log="$root/dpkg.log")
((EUID == 0)) || dpkg+=(--force-not-root)
"${dpkg[@]}" -i "$deb"
installed_version=$("$root/usr/bin/quorvel" --version </dev/null | sed -n 1p)
[[ "$installed_version" == "quorvel $version" ]] ||
  fail "the installed package's quorvel --version is wrong"
[[ -f $root/usr/share/man/man1/quorvel.1.gz && -f $root/usr/share/doc/quorvel/README.md ]] ||
  fail "the package did not install the man page and the README"
"${dpkg[@]}" -r quorvel
left=$(find "$root" -path "$root/var" -prune -o -type f ! -name dpkg.log -print)
[[ -z $left ]] || fail "dpkg -r quorvel left: $left"
echo "shipping checks passed: $archive $deb"

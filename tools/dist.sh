#!/usr/bin/env bash
# Builds every release file into dist/, from the project's root:
#
#   tools/dist.sh
#
#   quorvel-VERSION-linux-x86_64.tar.gz    the tool, linked statically, with its man page and docs
#   quorvel_VERSION_amd64.deb              the same tool as a Debian package
#   quorvel-VERSION-windows-x86_64.zip     quorvel.exe with the README, the license, changelog and docs/
#   quorvel-VERSION.html                   the page, one self-contained file
#   SHA256SUMS                             the checksums of the four, for `sha256sum -c`
#
# VERSION is that of project(). The same commit gives the same bytes, wherever it is checked out,
# whenever, under any umask and locale: every time stamp is that of the last commit
# (SOURCE_DATE_EPOCH), the source's path is mapped out of the binaries, the exe carries no link
# time, and the archives hold their files sorted, owned by root, with fixed modes and times.
# The build trees, those of the presets release, windows and page (CMakePresets.json), are made
# afresh in build-dist/; dist/ is replaced.
#
# Needs: git (for the time stamp of the last commit; outside a git checkout, set SOURCE_DATE_EPOCH),
# g++, make, cmake, help2man, g++-mingw-w64-x86-64, emscripten and zip.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

export LC_ALL=C TZ=UTC
# CPack gives the package's folders and its own members the modes of the umask.
umask 022
if [[ -z "${SOURCE_DATE_EPOCH:-}" ]]; then
  command -v git >/dev/null ||
    { echo "git is not installed and SOURCE_DATE_EPOCH is not set: install git" \
        "(sudo apt-get install -y git) or set SOURCE_DATE_EPOCH to the time of the release" >&2
      exit 1; }
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct) ||
    { echo "no git history here: set SOURCE_DATE_EPOCH to the time of the release" >&2; exit 1; }
fi
export SOURCE_DATE_EPOCH
if [[ -n "$(git status --porcelain 2>/dev/null)" ]]; then
  echo "warning: the tree has uncommitted changes; dist/ will not be that of the last commit" >&2
fi
# Debian's emscripten finds its JavaScript modules through NODE_PATH and runs Debian's python3.
export NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3

jobs=$(nproc)
((jobs <= 8)) || jobs=8
work=build-dist
rm -rf "$work" dist
mkdir -p "$work/stage" dist

# build NAME: configures and builds the build tree $work/NAME with the preset NAME of
# CMakePresets.json (release, windows, page), which builds with warnings as errors: a release is
# built clean or not at all.
build() {
  echo "=== $1"
  CMAKE_BUILD_PARALLEL_LEVEL=$jobs cmake --workflow --preset "$1"
}

# stage NAME: installs the build tree $work/NAME, stripped, into $work/stage/PACKAGE (the name of
# its CPack archive) with fixed modes and times, and prints PACKAGE.
stage() {
  local package
  package=$(sed -n 's/^set(CPACK_PACKAGE_FILE_NAME "\(.*\)")$/\1/p' "$work/$1/CPackConfig.cmake")
  cmake --install "$work/$1" --strip --prefix "$work/stage/$package" >&2
  chmod -R u=rwX,go=rX "$work/stage/$package"
  find "$work/stage/$package" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
  echo "$package"
}

build release
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$work/release/CMakeCache.txt")
linux=$(stage release)
tar --sort=name --format=gnu --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
  -C "$work/stage" -cf - "$linux" | gzip -9 --no-name >"dist/$linux.tar.gz"
# CPack writes the package sorted, with times of SOURCE_DATE_EPOCH.
(cd "$work/release" && cpack -G DEB)
deb=$(cd "$work/release" && echo quorvel_"$version"_*.deb)
cp "$work/release/$deb" dist/

build windows
windows=$(stage windows)
(cd "$work/stage" && find "$windows" -type f | sort |
  zip -q -9 -X -@ "$root/dist/$windows.zip")

build page
cp "$work/page/quorvel.html" "dist/quorvel-$version.html"

(cd dist && sha256sum "$linux.tar.gz" "$deb" "$windows.zip" "quorvel-$version.html" >SHA256SUMS)
echo "=== dist/"
cat dist/SHA256SUMS

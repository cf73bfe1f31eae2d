#!/usr/bin/env bash
# Checks that the build is reproducible: builds the last commit twice, one build after the other,
# in two folders of different names and depths, the second with its files dated now, another time
# zone, locale and umask; then compares the stripped Linux program, the Debian package, the
# 64-bit and 32-bit Windows programs, their zips and the downloads' checksums byte for byte.
# Usage: scripts/reproducible.sh   (work folder: build-repro/; uncommitted changes are not built)
set -euo pipefail
cd "$(dirname "$0")/.."

started=$SECONDS
commit=$(git rev-parse HEAD)
export SOURCE_DATE_EPOCH=$(git log -1 --format=%ct "$commit")
work=$PWD/build-repro
trees=("$work/first/kestrova" "$work/second/somewhere/else/kestrova-${commit:0:12}")
rm -rf "$work"

# Builds the commit in `tree`; further arguments go to tar (--touch: the files dated now).
build() {
    local tree=$1
    shift
    mkdir -p "$tree"
    git archive "$commit" | tar -x -C "$tree" "$@"
    (cd "$tree" && scripts/package.sh --no-checks && scripts/package-windows.sh)
}

echo "== first build: ${trees[0]}"
build "${trees[0]}"
echo "== second build: ${trees[1]}"
(
    umask 0002
    export TZ=Asia/Kolkata LC_ALL=de_DE.UTF-8
    build "${trees[1]}" --touch
)

version=$(sed -n 's/^project(Kestrova VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
architecture=$(dpkg --print-architecture)
outputs=(
    build-package/debian-package/debian/kestrova/usr/bin/kestrova
    "dist/kestrova_${version}_${architecture}.deb"
    build-win32-package/ui/win32/kestrova.exe
    "dist/kestrova-${version}-windows-x64.zip"
    build-win32-x86-package/ui/win32/kestrova.exe
    "dist/kestrova-${version}-windows-x86.zip"
    dist/SHA256SUMS
)
different=0
echo
echo "Commit ${commit:0:12}, SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH:"
for output in "${outputs[@]}"; do
    first=$(sha256sum <"${trees[0]}/$output" | cut -c1-64)
    second=$(sha256sum <"${trees[1]}/$output" | cut -c1-64)
    verdict=identical
    if [[ $first != "$second" ]]; then
        verdict="DIFFERENT ($(cmp "${trees[0]}/$output" "${trees[1]}/$output" | head -n 1))"
        different=1
    fi
    printf '  %-56s %s  %s\n' "$output" "${first:0:16}" "$verdict"
done
echo "Both builds took $((SECONDS - started)) s."
exit $different

#!/usr/bin/env bash
# Makes the Windows downloads dist/kestrova-<version>-windows-x64.zip and
# dist/kestrova-<version>-windows-x86.zip: kestrova.exe cross-built in Release for 64-bit and for
# 32-bit Windows, the Windows user's guide README.txt (made by the build from
# packaging/windows/README.txt.in) and the licence as a Windows text file, all in a folder of
# the zip's name; then lists their checksums, and the Debian package's, in dist/SHA256SUMS
# (scripts/checksums.sh).
# Usage: scripts/package-windows.sh
#   (build trees: build-win32-package/ and build-win32-x86-package/, or
#    $KESTROVA_WIN32_PACKAGE_BUILD_DIR and $KESTROVA_WIN32_X86_PACKAGE_BUILD_DIR)
# Every file is dated SOURCE_DATE_EPOCH, else the time of the last commit (else now), so that two
# builds of one commit give the same zips (scripts/reproducible.sh checks it).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh zip
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}

# Builds kestrova.exe for `architecture` (x64 or x86) in `build` and zips it with its texts.
package() {
    local architecture=$1 build=$2
    local build_options=()
    [[ $architecture == x86 ]] && build_options=(--x86)
    KESTROVA_WIN32_BUILD_DIR=$build scripts/build-windows.sh "${build_options[@]}" >/dev/null

    local version name
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
    name=kestrova-$version-windows-$architecture
    local files=("$name/kestrova.exe" "$name/README.txt" "$name/LICENSE.txt")
    rm -rf "$build/zip"
    mkdir -p "$build/zip/$name"
    cp "$build/ui/win32/kestrova.exe" "$build/zip/$name/"
    cp "$build/packaging/windows/README.txt" "$build/zip/$name/"
    sed 's/$/\r/' LICENSE >"$build/zip/$name/LICENSE.txt"
    chmod 0644 "$build/zip/$name/"*
    touch --date="@$SOURCE_DATE_EPOCH" "$build/zip/$name/"*

    # zip keeps local times: in UTC, with no extra fields (owners, second time stamps), in a
    # fixed order, so that the bytes depend on the files alone.
    mkdir -p dist
    local zip=$PWD/dist/$name.zip
    rm -f "$zip"
    (cd "$build/zip" && TZ=UTC zip -q -X -9 "$zip" "${files[@]}")
    echo "Built dist/$name.zip"
    version_built=$version
}

package x64 "${KESTROVA_WIN32_PACKAGE_BUILD_DIR:-build-win32-package}"
package x86 "${KESTROVA_WIN32_X86_PACKAGE_BUILD_DIR:-build-win32-x86-package}"
scripts/checksums.sh "$version_built"

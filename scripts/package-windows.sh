#!/usr/bin/env bash
# Makes the Windows download dist/kestrova-<version>-windows-x64.zip: kestrova.exe cross-built in
# Release, the Windows user's guide README.txt (made by the build from
# packaging/windows/README.txt.in) and the licence as a Windows text file, all in a folder of the
# zip's name.
# Usage: scripts/package-windows.sh
#   (build tree: build-win32-package/, or $KESTROVA_WIN32_PACKAGE_BUILD_DIR)
# Every file is dated SOURCE_DATE_EPOCH, else the time of the last commit (else now), so that two
# builds of one commit give the same zip (scripts/reproducible.sh checks it).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh zip
build=${KESTROVA_WIN32_PACKAGE_BUILD_DIR:-build-win32-package}
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}
KESTROVA_WIN32_BUILD_DIR=$build scripts/build-windows.sh >/dev/null

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=kestrova-$version-windows-x64
files=("$name/kestrova.exe" "$name/README.txt" "$name/LICENSE.txt")
rm -rf "$build/zip"
mkdir -p "$build/zip/$name"
cp "$build/ui/win32/kestrova.exe" "$build/zip/$name/"
cp "$build/packaging/windows/README.txt" "$build/zip/$name/"
sed 's/$/\r/' LICENSE >"$build/zip/$name/LICENSE.txt"
chmod 0644 "$build/zip/$name/"*
touch --date="@$SOURCE_DATE_EPOCH" "$build/zip/$name/"*

# zip keeps local times: in UTC, with no extra fields (owners, second time stamps), in a fixed
# order, so that the bytes depend on the files alone.
mkdir -p dist
zip=$PWD/dist/$name.zip
rm -f "$zip"
(cd "$build/zip" && TZ=UTC zip -q -X -9 "$zip" "${files[@]}")
echo "Built dist/$name.zip"

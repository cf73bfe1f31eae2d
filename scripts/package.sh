#!/usr/bin/env bash
# Builds the Debian package dist/kestrova_<version>_<architecture>.deb in Release: the stripped
# program, its menu entry, its icons in every size, the AppStream metadata, the manual page, the
# desktop search service with its D-Bus, GNOME Shell and KRunner files, the copyright and the
# changelog, with the dependencies dpkg-shlibdeps finds from the programs, and lists its checksum
# in dist/SHA256SUMS (scripts/checksums.sh). Then checks it with lintian (no error allowed),
# appstreamcli and desktop-file-validate.
# Usage: scripts/package.sh [--no-checks]
#   (build tree: build-package/, or $KESTROVA_PACKAGE_BUILD_DIR)
# Every file is dated SOURCE_DATE_EPOCH, else the time of the last commit (else now), so that two
# builds of one commit give the same package (scripts/reproducible.sh checks it).
set -euo pipefail
cd "$(dirname "$0")/.."

checks=1
[[ ${1:-} == --no-checks ]] && checks=0

scripts/install-deps.sh dpkg-dev lintian appstream desktop-file-utils
build=${KESTROVA_PACKAGE_BUILD_DIR:-build-package}
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}

# Debian's hardening flags, without its debug information and path mapping: the build maps the
# paths itself, and no debug information is shipped. The program finds Qt where the system keeps
# it: no run path.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all reproducible=-fixfilepath,-fixdebugpath"
export DEB_CFLAGS_MAINT_STRIP="-g -O2" DEB_CXXFLAGS_MAINT_STRIP="-g -O2"
cmake --preset package -B "$build" \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" --parallel 2

# The package's tree is debian/kestrova/ under a folder of its own, with the debian/control that
# dpkg-shlibdeps reads the package's name from.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
architecture=$(dpkg --print-architecture)
work=$PWD/$build/debian-package
root=$work/debian/kestrova
rm -rf "$work"
mkdir -p "$root/DEBIAN"
printf 'Source: kestrova\n\nPackage: kestrova\nArchitecture: any\n' >"$work/debian/control"
DESTDIR=$root cmake --install "$build" >/dev/null

# The programs without symbols or the compiler's notes; the manual pages and the changelog
# compressed as Debian keeps them, without a name or time in the gzip header.
programs=("$root/usr/bin/kestrova" "$root/usr/libexec/kestrova-search-provider")
strip --remove-section=.comment --remove-section=.note "${programs[@]}"
gzip -9n "$root/usr/share/man/man1/kestrova.1" "$root/usr/share/man/man8/kestrova-search-provider.8"
doc=$root/usr/share/doc/kestrova
mkdir -p "$doc"
cp "$build/packaging/debian/copyright" "$doc/copyright"
sed "s/\${Date}/$(LC_ALL=C date -u -R -d "@$SOURCE_DATE_EPOCH")/" \
    "$build/packaging/debian/changelog" | gzip -9n >"$doc/changelog.gz"

# The control file: the libraries the programs link, as dpkg-shlibdeps finds them, and the
# installed size in KiB as dpkg counts it (each file rounded up, each folder one).
depends=$(cd "$work" && dpkg-shlibdeps -O "${programs[@]/#/-e}" | sed -n 's/^shlibs:Depends=//p')
size=$(find "$root" -path "$root/DEBIAN" -prune -o \( -type f -printf '%s\n' \) -o \
    \( -type d -printf '1024\n' \) | awk '{ kib += int(($1 + 1023) / 1024) } END { print kib }')
sed -e "s/\${Architecture}/$architecture/" -e "s/\${Installed-Size}/$size/" \
    -e "s/\${shlibs:Depends}/$depends/" "$build/packaging/debian/control" >"$root/DEBIAN/control"

# Owner root, plain modes whatever the umask, every file dated the commit, and their checksums.
find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -exec chmod 0644 {} +
chmod 0755 "${programs[@]}"
(cd "$root" && find usr -type f | LC_ALL=C sort | xargs md5sum >DEBIAN/md5sums)
find "$root" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +

mkdir -p dist
deb=dist/kestrova_${version}_${architecture}.deb
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "Built $deb"
scripts/checksums.sh "$version"

if ((checks)); then
    echo "== lintian"
    lintian --fail-on error --display-info --tag-display-limit 0 "$deb" || exit 1
    echo "== appstreamcli validate"
    appstreamcli validate --no-net "$root/usr/share/metainfo/"*.metainfo.xml
    echo "== desktop-file-validate"
    desktop-file-validate "$root/usr/share/applications/"*.desktop
    echo "Checked $deb"
fi

#!/usr/bin/env bash
# Makes Wine's 32-bit side runnable where the kernel runs no 32-bit Linux program: Debian's
# wine32:i386 and the i386 libraries it needs, downloaded (apt-get download) and unpacked
# (dpkg -x) into FOLDER, not installed, so the 64-bit wine keeps working; its loader replaced by
# a script that runs it under qemu-i386 from Debian 12's backports (bookworm-backports), also
# unpacked there. Unpacked once: a FOLDER that holds a finished tree is kept as it is.
#
# The emulator is the backported qemu (10.0), not the release's qemu-user-static (7.2): under
# 7.2 every new thread of Wine's 32-bit side crashes as it starts and each Wine process takes
# about a minute to start; under 10.0 threads run and a process starts in under a second. Its
# package list is read into FOLDER with a source list of its own, so the machine's package
# sources stay as they are.
# The 32-bit loader runs in a guest address space of its own size (qemu's -R): without one, qemu
# gives the guest all 4 GB and Wine, reserving the space above 2 GB for itself, takes minutes.
# WINELOADERNOEXEC keeps it from starting itself again through the preloader, which Debian does
# not ship. Wine starts another process with the loader its own was started as (argv[0], which
# qemu's -0 gives as the script): a 32-bit one with FOLDER/usr/lib/wine/wine, the script, a 64-bit
# one with FOLDER/usr/lib/wine/wine64, the installed 64-bit loader.
# Usage: scripts/unpack-wine32.sh FOLDER   (then FOLDER/usr/lib/wine/wine runs 32-bit programs)
set -euo pipefail

root=$(realpath -m "$1")
# The tree is made again when this script has changed since it was made.
made_by=$(sha256sum <"$0")
[[ -f $root/.unpacked && $(<"$root/.unpacked") == "$made_by" ]] && exit 0
scripts_dir=$(dirname "$0")
"$scripts_dir/install-deps.sh" wine64 libz-mingw-w64

# The same version as the installed 64-bit Wine: both talk to one wineserver.
version=$(dpkg-query -W -f='${Version}' wine64)
# Wine's X11 driver opens these X libraries when it starts, and shows no window without them;
# libwine only recommends them, so they are asked for by name.
x_libraries="libxrender1:i386 libxrandr2:i386 libxi6:i386 libxcursor1:i386 libxinerama1:i386
    libxcomposite1:i386 libxfixes3:i386 libxxf86vm1:i386"
packages=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts \
    --no-breaks --no-replaces --no-enhances --no-pre-depends "wine32:i386=$version" \
    $x_libraries | grep -v '^ ' | grep ':i386$' | sort -u)
rm -rf "$root"
mkdir -p "$root/debs"
echo "Unpacking Wine's 32-bit side ($(wc -w <<<"$packages") packages) into $root"
(cd "$root/debs" && apt-get download -q "wine32:i386=$version" \
    $(grep -vx 'wine32:i386' <<<"$packages") >/dev/null)
for deb in "$root"/debs/*.deb; do
    dpkg -x "$deb" "$root"
done
rm -rf "$root/debs"
# qemu looks for a file in FOLDER first and in / only when it is not there, so these folders,
# which the i386 packages bring (nearly empty), would hide the machine's fonts and their
# settings from Wine's 32-bit side: gone, the machine's are seen.
rm -rf "$root/usr/share/fonts" "$root/etc/fonts"
# Wine's own Windows libraries (user32 among them) load zlib as a Windows DLL, which Debian
# keeps apart (in libz-mingw-w64) and copies beside them when it installs them. Wine loads a DLL
# from its own folder only when it is marked as one of Wine's: the text "Wine builtin DLL" and 16
# zero bytes right after the 64-byte DOS header. Unmarked, user32 does not load, and no program
# that imports it starts.
zlib=$root/usr/lib/i386-linux-gnu/wine/i386-windows/zlib1.dll
cp /usr/i686-w64-mingw32/lib/zlib1.dll "$zlib"
printf 'Wine builtin DLL' | dd of="$zlib" bs=1 seek=64 conv=notrunc status=none
dd if=/dev/zero of="$zlib" bs=1 seek=80 count=16 conv=notrunc status=none

# The emulator: qemu-user from bookworm-backports, found through a package list read for it
# alone and unpacked into FOLDER/emulator.
unpack_emulator() {
    local apt_state=$root/apt
    mkdir -p "$apt_state/sources.d" "$apt_state/lists/partial" "$apt_state/cache"
    printf '%s\n' 'Types: deb' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm-backports' \
        'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' \
        >"$apt_state/sources.d/backports.sources"
    local options=(-q -o Dir::Etc::SourceList=/dev/null
        -o "Dir::Etc::SourceParts=$apt_state/sources.d" -o "Dir::State::Lists=$apt_state/lists"
        -o "Dir::Cache=$apt_state/cache" -o APT::Architectures=amd64)
    apt-get "${options[@]}" update >/dev/null
    (cd "$apt_state" && apt-get "${options[@]}" download qemu-user/bookworm-backports >/dev/null)
    dpkg -x "$apt_state"/qemu-user_*.deb "$root/emulator"
    rm -rf "$apt_state"
}
unpack_emulator
qemu=$root/emulator/usr/bin/qemu-i386
echo "Emulator: $("$qemu" --version | head -n 1)"

loader=$root/usr/lib/wine
mv "$loader/wine" "$loader/wine.i386"
cat >"$loader/wine" <<SCRIPT
#!/bin/sh
WINELOADERNOEXEC=1 exec '$qemu' -0 '$loader/wine' -L '$root' -R 0x90000000 \\
    '$loader/wine.i386' "\$@"
SCRIPT
chmod +x "$loader/wine"
ln -s /usr/lib/wine/wine64 "$loader/wine64"
echo "$made_by" >"$root/.unpacked"

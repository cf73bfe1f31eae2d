#!/usr/bin/env bash
# Installs, from Debian's packages, what the Windows build and its tests need: the MinGW-w64
# cross compilers for 64-bit (x86_64) and 32-bit (i686) Windows, GoogleTest's sources, Wine to
# run the tests, Xvfb for the window test, and fonts that Wine can pick for the users' scripts
# (Chinese, Japanese and Korean from WenQuanYi Micro Hei, Arabic and Hebrew from DejaVu Sans).
#
# Wine's 32-bit side, which runs the 32-bit program's tests, is Debian's wine32 from the i386
# architecture (added here once): a 32-bit Linux program. It is installed only where the kernel
# runs 32-bit programs (some kernels are built or booted without, ia32_emulation=off): with it
# installed, the wine command starts every program through it, and where the kernel cannot run
# it no Windows program starts at all, the 64-bit ones neither. There, scripts/unpack-wine32.sh
# unpacks it into the build tree instead, with an emulator to run it.
# Usage: scripts/install-windows-deps.sh
set -euo pipefail
cd "$(dirname "$0")/.."

sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "Adding the i386 architecture for Wine's 32-bit side"
    "${sudo_cmd[@]}" dpkg --add-architecture i386
    # install-deps.sh updates the package lists whenever something is missing, as here.
fi

scripts/install-deps.sh g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine wine64 \
    libc6:i386 googletest locales-all xvfb xauth fonts-wqy-microhei fonts-dejavu-core \
    libz-mingw-w64

if scripts/runs-32bit-linux.sh; then
    scripts/install-deps.sh wine32:i386
elif dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q 'install ok installed'; then
    echo "wine32:i386 is installed, but this kernel runs no 32-bit program: no Windows program" \
        "starts under Wine. Remove it (apt-get remove wine32:i386)." >&2
    exit 1
fi

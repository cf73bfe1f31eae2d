#!/usr/bin/env bash
# Installs, from Debian's packages, what the Windows build and its tests need: the MinGW-w64
# cross compiler, GoogleTest's sources, Wine to run the tests, Xvfb for the window test, and
# fonts that Wine can pick for the users' scripts (Chinese, Japanese and Korean from WenQuanYi
# Micro Hei, Arabic and Hebrew from DejaVu Sans).
# Usage: scripts/install-windows-deps.sh
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh g++-mingw-w64-x86-64-posix wine wine64 googletest locales-all xvfb xauth \
    fonts-wqy-microhei fonts-dejavu-core

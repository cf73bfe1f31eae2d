#!/usr/bin/env bash
# Cross-builds the Windows program kestrova.exe with MinGW-w64, for 64-bit Windows (x64, into
# build-win32/ui/win32/kestrova.exe) or 32-bit Windows (x86, into build-win32-x86/...).
# Usage: scripts/build-windows.sh [--tests] [--x86]
#   --tests  also builds the tests (GoogleTest is cross-built from Debian's sources first);
#            building the 64-bit ones lists them under Wine: in the Wine session of the script
#            that calls this one (WINEPREFIX set), else in one of its own
#            (scripts/lib/wine-session.sh)
#   --x86    the 32-bit program (preset windows-x86, toolchain cmake/mingw-w64-i686.cmake)
#            instead of the 64-bit one (windows-x64, cmake/mingw-w64-x86_64.cmake)
# Build tree: build-win32/ or build-win32-x86/, or $KESTROVA_WIN32_BUILD_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."

tests=OFF
architecture=x64
for argument in "$@"; do
    case $argument in
        --tests) tests=ON ;;
        --x86) architecture=x86 ;;
        *) echo "usage: scripts/build-windows.sh [--tests] [--x86]" >&2; exit 2 ;;
    esac
done

scripts/install-windows-deps.sh
if [[ $tests == ON && $architecture == x64 && -z ${WINEPREFIX:-} ]]; then
    source scripts/lib/wine-session.sh
    wine_session_begin
fi
if [[ $architecture == x86 ]]; then
    build=${KESTROVA_WIN32_BUILD_DIR:-build-win32-x86}
    toolchain=$PWD/cmake/mingw-w64-i686.cmake
else
    build=${KESTROVA_WIN32_BUILD_DIR:-build-win32}
    toolchain=$PWD/cmake/mingw-w64-x86_64.cmake
fi
jobs=$(($(nproc) < 2 ? $(nproc) : 2))

gtest_args=()
if [[ $tests == ON ]]; then
    # GoogleTest for Windows, static, from /usr/src/googletest; installed inside the build tree.
    deps=$PWD/$build/deps
    if [[ ! -f $deps/lib/cmake/GTest/GTestConfig.cmake ]]; then
        cmake -S /usr/src/googletest -B "$build/googletest" --toolchain "$toolchain" \
            -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps" \
            -DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=OFF >/dev/null
        cmake --build "$build/googletest" --parallel "$jobs" >/dev/null
        cmake --install "$build/googletest" >/dev/null
    fi
    gtest_args=(-DGTest_DIR="$deps/lib/cmake/GTest")
    # The 64-bit build lists the tests for CTest as it builds them, under Wine. The 32-bit one
    # lists them only when CTest runs: building needs no Wine with a 32-bit side, which many
    # machines lack, so the 32-bit tests are built, and their compile errors seen, everywhere.
    [[ $architecture == x86 ]] && gtest_args+=(-DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST)
fi

cmake --preset "windows-$architecture" -B "$build" -DBUILD_TESTING="$tests" "${gtest_args[@]}"
cmake --build "$build" --parallel "$jobs"

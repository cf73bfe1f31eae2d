# Cross-builds for 32-bit Windows (x86) with Debian's MinGW-w64 (g++-mingw-w64-i686-posix).
#
#   cmake -S . -B build-win32-x86 --toolchain cmake/mingw-w64-i686.cmake
#
# Programs are linked statically: the .exe needs no DLL but Windows' own. Where Wine is
# installed with its 32-bit side (wine32:i386, scripts/install-windows-deps.sh), CTest runs the
# tests through it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(KESTROVA_MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/MingwCommon.cmake)

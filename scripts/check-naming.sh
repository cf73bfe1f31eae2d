#!/usr/bin/env bash
# Checks that every name of our C++ code follows docs/architecture.md's "Names": clang-tidy's
# readability-identifier-naming, set up by the root .clang-tidy, over every translation unit of
# the Linux build (build/, whose compile_commands.json lists them and whose generated headers
# the window's files include), of the benchmarks' and the fuzz targets' (build-bench/,
# build-fuzz/, configured if they are not), then over the Win32-only ones of the 64-bit Windows
# build (build-win32/), read as MinGW-w64 reads them. Fails on any finding; prints the time it
# took.
# To rename what it finds: the same clang-tidy command with -fix (run-clang-tidy -fix ...).
# Usage: scripts/check-naming.sh   (after scripts/test.sh and scripts/build-windows.sh --tests,
#                                   or scripts/test-windows.sh: reads build/ and build-win32/)
set -euo pipefail
cd "$(dirname "$0")/.."

# clang-tidy; the fuzz targets' compiler and the benchmarks' libraries, for configuring their builds.
scripts/install-deps.sh clang-tidy clang libclang-rt-14-dev libbenchmark-dev libicu-dev
root=$PWD
linux_build=build
windows_build=${KESTROVA_WIN32_BUILD_DIR:-build-win32}
jobs=$(($(nproc) < 2 ? $(nproc) : 2))
started=$SECONDS

# Our sources only: not the files moc and uic write into the build tree.
[[ -f $linux_build/compile_commands.json ]] || cmake --preset linux
CMAKE_BUILD_PARALLEL_LEVEL=$(nproc) cmake --build --preset linux
failed=0
run-clang-tidy -quiet -j "$jobs" -p "$linux_build" \
    "^$root/(conversion|platform|ui|search|tests)/" || failed=1
# The benchmarks and the fuzz targets are in builds of their own; configuring them lists their
# compile commands, and they include no generated header.
for preset in bench fuzz; do
    [[ -f build-$preset/compile_commands.json ]] || cmake --preset "$preset" >/dev/null
    run-clang-tidy -quiet -j "$jobs" -p "build-$preset" "^$root/$preset/" || failed=1
done

if [[ ! -f $windows_build/compile_commands.json ]]; then
    echo "FAIL  no $windows_build/compile_commands.json: scripts/build-windows.sh --tests first"
    exit 1
fi
# clang finds no MinGW-w64 C++ library of its own: the cross compiler's headers, named.
cxx_headers=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")/include/c++
windows_args=(--target=x86_64-w64-mingw32 -nostdinc++ "-isystem$cxx_headers"
    "-isystem$cxx_headers/x86_64-w64-mingw32" "-isystem$cxx_headers/backward")
run-clang-tidy -quiet -j "$jobs" -p "$windows_build" "${windows_args[@]/#/-extra-arg=}" \
    "^$root/(platform|ui|tests/platform|tests/ui)/win32/" || failed=1

if ((failed)); then
    echo "FAIL  names against docs/architecture.md's \"Names\" above, in $((SECONDS - started)) s"
    exit 1
fi
echo "ok    every name as docs/architecture.md says, in $((SECONDS - started)) s"

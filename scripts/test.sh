#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the workflow preset "linux"
# of CMakePresets.json (configure, build, test), with as many jobs as the machine has cores.
# Under CI (KESTROVA_WERROR=ON in the environment) any warning fails the build.
# Usage: scripts/test.sh   (build tree: build/)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
CMAKE_BUILD_PARALLEL_LEVEL=$(nproc) CTEST_PARALLEL_LEVEL=$(nproc) cmake --workflow --preset linux

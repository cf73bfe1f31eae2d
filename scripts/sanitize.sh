#!/usr/bin/env bash
# Builds everything with AddressSanitizer, UndefinedBehaviorSanitizer and the standard library's
# bounds checks (-D_GLIBCXX_ASSERTIONS; KESTROVA_SANITIZE) and runs every test; any report or
# failed check fails the run: the workflow preset "asan" of CMakePresets.json, two jobs at a time.
# Usage: scripts/sanitize.sh   (build tree: build-asan/)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
CMAKE_BUILD_PARALLEL_LEVEL=2 CTEST_PARALLEL_LEVEL=2 cmake --workflow --preset asan

#!/usr/bin/env bash
# Builds everything with AddressSanitizer, UndefinedBehaviorSanitizer and the standard library's
# bounds checks (-D_GLIBCXX_ASSERTIONS; KESTROVA_SANITIZE) and runs every test; any report or
# failed check fails the run.
# Usage: scripts/sanitize.sh   (build tree: build-asan/)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
build=build-asan
cmake --preset asan >/dev/null
cmake --build "$build" --parallel 2
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure --parallel 2

#!/usr/bin/env bash
# Builds the sweep in Release and reads every 32-bit stamp (or every n-th) against std::chrono.
# Usage: scripts/sweep.sh [stride]   (build tree: build-bench/; the full sweep takes minutes)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh libbenchmark-dev libicu-dev qt6-base-dev
cmake --preset bench >/dev/null
cmake --build build-bench --parallel 2 --target kestrova_sweep
build-bench/bench/tools/kestrova_sweep "$@"

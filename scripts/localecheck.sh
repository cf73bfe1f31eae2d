#!/usr/bin/env bash
# Builds the locale check in Release and compares the short date of every installed locale (or
# of those named), and its order of day, month and year, with strftime("%x"). Fails when any
# locale's order differs.
# Usage: scripts/localecheck.sh [locale ...]   (build tree: build-bench/)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh libbenchmark-dev libicu-dev qt6-base-dev locales-all
cmake --preset bench >/dev/null
cmake --build build-bench --parallel 2 --target kestrova_localecheck
build-bench/bench/tools/kestrova_localecheck "$@"

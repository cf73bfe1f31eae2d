#!/usr/bin/env bash
# One desktop search timed (bench/SearchBench.cpp): the matcher in the process, then the round
# trip to kestrova-search-provider on a private session bus that starts it by D-Bus activation,
# in US English and UTC+5:30.
# Usage: scripts/searchbench.sh [benchmark options]   (build tree: build-bench/)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/private-bus.sh

scripts/install-deps.sh libbenchmark-dev libicu-dev qt6-base-dev dbus-daemon
build=build-bench
cmake --preset bench >/dev/null
cmake --build "$build" --parallel 2 --target kestrova_search_bench kestrova-search-provider >/dev/null

app_id=$(sed -n 's/^set(KESTROVA_APP_ID "\(.*\)")$/\1/p' CMakeLists.txt)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/services"
printf '[D-BUS Service]\nName=%s.SearchProvider\nExec=%s\n' "$app_id" \
    "$(realpath "$build/search/kestrova-search-provider")" >"$work/services/$app_id.SearchProvider.service"
private_bus_config "$work/bus.conf" "$work" "$work/services"
LC_ALL=en_US.UTF-8 TZ=Asia/Kolkata dbus-run-session --config-file="$work/bus.conf" -- \
    "$build/bench/kestrova_search_bench" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true "$@" 2>&1 | grep -v 'Failed to set fd limit'

#!/usr/bin/env bash
# Builds the fuzz targets with clang and replays each one's seed corpus (the workflow preset
# "fuzz": its tests), then fuzzes each for the given time and prints how many inputs each
# survived.
# Usage: scripts/fuzz.sh [seconds-per-target]   (default 30; build tree: build-fuzz/)
# Inputs found along the way are kept in build-fuzz/corpus/<target>/, so a later run starts
# from them; a failing input is written to build-fuzz/crashes/ and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
targets=(UnixStampToSerial RenderPattern LoadRegionalFormats)

scripts/install-deps.sh clang libclang-rt-14-dev
build=build-fuzz
CMAKE_BUILD_PARALLEL_LEVEL=2 cmake --workflow --preset fuzz

summary=()
for target in "${targets[@]}"; do
    binary=$build/fuzz/${target}Fuzz
    seeds=fuzz/corpus/$target
    found=$build/corpus/$target
    mkdir -p "$found"
    echo "== $target: fuzzing for ${seconds}s"
    log=$build/$target.log
    if ! "$binary" -max_total_time="$seconds" -max_len=4096 -dict="fuzz/$target.dict" \
        -print_final_stats=1 -artifact_prefix="$build/crashes/$target-" \
        "$found" "$seeds" >"$log" 2>&1; then
        tail -n 40 "$log"
        echo "$target: FAILED; the input is in $build/crashes/" >&2
        exit 1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    summary+=("$(printf '%-22s %12s runs  %5s inputs in corpus' "$target" "$runs" \
        "$(ls "$found" | wc -l)")")
done

echo
echo "Fuzzing survived, ${seconds}s per target:"
printf '  %s\n' "${summary[@]}"

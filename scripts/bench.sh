#!/usr/bin/env bash
# Every performance figure of docs/performance.md in one run: builds the benchmarks in Release,
# runs them once (each case repeated in shuffled order, the median CPU time kept), then measures the
# window's start-up beside a bare window (scripts/startup.sh, 21 starts of each), and prints one
# table: for every peer, the time of ours over the peer's, with the targets.
# Usage: scripts/bench.sh [benchmark options]   (build tree: build-bench/)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh libbenchmark-dev libicu-dev qt6-base-dev python3
build=build-bench
cmake --preset bench >/dev/null
cmake --build "$build" --parallel 2 --target kestrova_bench kestrova_box_limit_bench

results=$build/bench.json
"$build/bench/kestrova_bench" --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$results" --benchmark_out_format=json "$@"
startup=$build/startup.json
scripts/startup.sh 21 "$startup"

python3 - "$results" "$startup" <<'PYTHON'
import json
import sys

# Ours, by the group its name begins with; the targets, as (group, peer, case): ratio.
OURS = {"Parse": "UnixStampToSerial", "Render": "SerialToText", "Convert": "ConvertStamp"}
TARGETS = {("Parse", "from_chars", "Decimal"): 1.5,
           ("Convert", "from_chars+gmtime_r+strftime", "Local"): 0.5}
TARGETS.update({("Convert", "from_chars+localtime_r+strftime", zone): 2.0
                for zone in ("GmtSystemZone", "GmtNewYork", "GmtBerlin", "GmtKolkata", "GmtUtc")})

with open(sys.argv[1]) as results:
    runs = json.load(results)["benchmarks"]
with open(sys.argv[2]) as figures:
    startup = json.load(figures)
cpu = {run["run_name"]: run["cpu_time"] for run in runs if run.get("aggregate_name") == "median"}

print()
print("| Case | Ours | time | Peer | time | Ours / peer | Target |")
print("|---|---|--:|---|--:|--:|---|")
peers = [name.split("/") for name in cpu if name.split("/")[1] not in OURS.values()]
peers.sort(key=lambda peer: (list(OURS).index(peer[0]), peer[2], cpu["/".join(peer)]))
for group, who, case in peers:
    peerTime = cpu[f"{group}/{who}/{case}"]
    ours = f"{group}/{OURS[group]}/{case}"
    target = TARGETS.get((group, who, case))
    ratio = cpu[ours] / peerTime
    verdict = "" if target is None else f"<= {target} {'met' if ratio <= target else 'MISSED'}"
    print(f"| {group} {case} | {OURS[group]} | {cpu[ours]:.0f} ns | {who} | {peerTime:.0f} ns "
          f"| {ratio:.2f} | {verdict} |")
for what, key, unit, target in (("first paint", "paint_ms", "ms", 1.1),
                                ("peak memory", "peak_mib", "MiB", 1.1)):
    ours, bare = startup["kestrova"][key], startup["bare"][key]
    verdict = "" if target is None else f"<= {target} {'met' if ours / bare <= target else 'MISSED'}"
    print(f"| Start-up {what} | kestrova | {ours:.1f} {unit} | bare window "
          f"| {bare:.1f} {unit} | {ours / bare:.2f} | {verdict} |")
PYTHON

# The boxes' limit: for each candidate length and text (digits, a mix of scripts), a paste that
# fills the box and its paint, two keys in the full box each handled and painted (median CPU time
# of 3), and the process's growth (one process a case). Goals: 100 ms, 16 ms a key, 50 MiB; the
# largest length meeting them all is the limit, never less than 32,767 (ui/Edit.h).
limits=$build/limits.json
"$build/bench/kestrova_box_limit_bench" --benchmark_filter='^(Paste|KeysInAFullBox)/' \
    --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_out="$limits" --benchmark_out_format=json >/dev/null 2>&1
growth=()
for case in $("$build/bench/kestrova_box_limit_bench" --benchmark_list_tests --benchmark_filter='^Growth/'); do
    "$build/bench/kestrova_box_limit_bench" --benchmark_filter="^$case\$" \
        --benchmark_out="$build/growth-${#growth[@]}.json" --benchmark_out_format=json >/dev/null 2>&1
    growth+=("$build/growth-${#growth[@]}.json")
done
python3 - "$limits" "${growth[@]}" <<'PYTHON'
import json
import re
import sys

with open(sys.argv[1]) as results:
    runs = json.load(results)["benchmarks"]
median = {run["run_name"]: run["cpu_time"] for run in runs if run.get("aggregate_name") == "median"}
growth = {}
for path in sys.argv[2:]:
    with open(path) as results:
        for run in json.load(results)["benchmarks"]:
            growth[run["run_name"].replace("Growth/", "").replace("/iterations:1", "")] = run["growth_mib"]

def case(name):
    found = re.match(r"\w+/text:(\d)/length:(\d+)/", name)
    return int(found[1]), int(found[2])

lengths = sorted({case(name)[1] for name in median})
print()
print("| Box length | text | paste painted (ms) | a key (ms) | growth (MiB) | goals 100 ms, 16 ms, 50 MiB |")
print("|--:|---|--:|--:|--:|---|")
passing = set(lengths)
for length in lengths:
    for kind, label in ((0, "digits"), (1, "mixed scripts")):
        key = f"text:{kind}/length:{length}/real_time"
        paste = median[f"Paste/{key}"]
        perKey = median[f"KeysInAFullBox/{key}"] / 2
        grown = growth.get(key, float("nan"))
        met = paste <= 100 and perKey <= 16 and grown <= 50
        if not met:
            passing.discard(length)
        print(f"| {length:,} | {label} | {paste:.0f} | {perKey:.1f} | {grown:.1f} | {'met' if met else 'MISSED'} |")
print()
largest = max(passing, default=None)
print(f"The largest length meeting the goals: {'none' if largest is None else f'{largest:,}'}; "
      f"the limit: {max(largest or 0, 32767):,}")
PYTHON

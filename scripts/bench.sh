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
cmake --build "$build" --parallel 2 --target kestrova_bench kestrova_edit_bench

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

# The input box in a text of ten million characters: its own time per key, handled and painted,
# alone and with an assistive technology listening. Goals: 2 ms alone, 5 ms listened to (the
# undo case is two keys, an undo and its redo).
"$build/bench/kestrova_edit_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$build/edit.json" --benchmark_out_format=json >/dev/null
python3 - "$build/edit.json" <<'PYTHON'
import json
import sys

with open(sys.argv[1]) as results:
    runs = json.load(results)["benchmarks"]
print()
print("| In a 10 MB text | alone (ms) | listened to (ms) | goal per key |")
print("|---|--:|--:|---|")
median = {run["run_name"]: run["cpu_time"] for run in runs if run.get("aggregate_name") == "median"}
for case, keys in (("TypedKey", 1), ("Backspace", 1), ("UndoAndRedo", 2), ("CursorMove", 1)):
    alone, listened = median[f"{case}/0"], median[f"{case}/1"]
    met = alone / keys <= 2 and listened / keys <= 5
    print(f"| {case} | {alone:.3f} | {listened:.3f} | 2 ms, 5 ms {'met' if met else 'MISSED'} |")
# A word step over one word of ten million digits reads them all: shown, with no goal.
alone, listened = median["WordMove/0"], median["WordMove/1"]
print(f"| WordMove (one 10 MB word) | {alone:.3f} | {listened:.3f} | none |")
PYTHON

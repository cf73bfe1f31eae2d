#!/usr/bin/env bash
# Measures the start-up of `kestrova` beside a bare Qt window with the same six controls, both
# built here in Release: the time from launch to the first paint, and the peak memory.
# Usage: scripts/startup.sh [runs [figures.json]]   (default 21 runs of each, alternating; build
# tree: build-bench/). With a file name, the medians are written there as well, for scripts/bench.sh.
#
# Method, needing no change to either program: both run on Qt's offscreen platform with only
# Qt's widget painting log switched on (QT_LOGGING_RULES). The first paint is the moment the
# window's backing store is first flushed, which Qt logs as "Flushing ... of <top level>"; the
# time is taken from just before the launch to the arrival of that line on the program's stderr.
# Half a second later the peak resident memory (VmHWM in /proc/<pid>/status) is read and the
# program is ended. The figures are the medians over the runs.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-21}
figures_file=${2:-}
scripts/install-deps.sh libbenchmark-dev libicu-dev qt6-base-dev python3
build=build-bench
cmake --preset bench >/dev/null
cmake --build "$build" --parallel 2 --target kestrova_bare_window
if ! cmake --build "$build" --parallel 2 --target kestrova 2>/dev/null; then
    echo "The window (target kestrova) is not in this tree yet: nothing to measure." >&2
    exit 1
fi

python3 - "$runs" "$build/ui/kestrova" "$build/bench/kestrova_bare_window" "$figures_file" <<'PYTHON'
import json
import os
import signal
import statistics
import subprocess
import sys
import time

runs, kestrova, bare, figures_file = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
environment = dict(os.environ, QT_QPA_PLATFORM="offscreen",
                   QT_LOGGING_RULES="qt.widgets.painting=true",
                   QT_MESSAGE_PATTERN="%{message}")


def peak_kilobytes(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError("no VmHWM")


def measure(program):
    start = time.perf_counter()
    process = subprocess.Popen([program], env=environment, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    painted = None
    for line in process.stderr:
        if line.startswith("Flushing") and "top level" not in line:
            painted = time.perf_counter() - start
            break
    time.sleep(0.5)
    peak = peak_kilobytes(process.pid)
    process.send_signal(signal.SIGTERM)
    process.communicate()
    if painted is None:
        raise RuntimeError(f"{program} never painted")
    return painted * 1000, peak / 1024


figures = {kestrova: [], bare: []}
for run in range(runs):
    for program in (kestrova, bare):
        figures[program].append(measure(program))

medians = {program: (statistics.median(t for t, _ in runs), statistics.median(m for _, m in runs))
           for program, runs in figures.items()}
(kestrovaTime, kestrovaPeak), (bareTime, barePeak) = medians[kestrova], medians[bare]
print(f"\nStart-up on the offscreen platform, median of {runs} runs each:")
print("| | First paint (ms) | Peak memory (MiB) |")
print("|---|--:|--:|")
print(f"| kestrova | {kestrovaTime:.1f} | {kestrovaPeak:.1f} |")
print(f"| bare window, same six controls | {bareTime:.1f} | {barePeak:.1f} |")
print(f"| kestrova / bare (target <= 1.1) | {kestrovaTime / bareTime:.2f} | "
      f"{kestrovaPeak / barePeak:.2f} |")
if figures_file:
    with open(figures_file, "w") as out:
        json.dump({"runs": runs, "kestrova": {"paint_ms": kestrovaTime, "peak_mib": kestrovaPeak},
                   "bare": {"paint_ms": bareTime, "peak_mib": barePeak}}, out)
PYTHON

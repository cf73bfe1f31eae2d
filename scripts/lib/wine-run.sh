#!/usr/bin/env bash
# Runs a Windows test program under Wine and says what went wrong when something did, telling a
# failure of Wine itself from the program's:
# - Wine failed: the run ended with a non-zero status and the program printed nothing (a test
#   program always prints before its first test: Wine did not start it), or Wine's own Linux
#   side failed (its dynamic loader's "Inconsistency detected by ld.so", which has ended runs
#   whose tests had all passed, or "wine client error", a lost wineserver). That is said, with
#   Wine's last lines, and the program is run once more; when Wine fails a second time, that is
#   said as a failure of Wine, not a result of the program's tests (exit status 125).
# - the program failed or died: its status and Wine's last lines (what Wine wrote to standard
#   error, where it reports a crash) follow the program's own output.
# The program's standard output passes through as it comes; Wine's standard error is kept and
# shown only when a run fails. CTest runs the Windows build's tests through this script (the
# toolchains' CMAKE_CROSSCOMPILING_EMULATOR), and so does scripts/lib/wine-session.sh's wine_run.
#
# Usage: scripts/lib/wine-run.sh LOADER PROGRAM [ARGUMENT...]
#   LOADER   the Wine loader: wine, or a 32-bit side's (scripts/unpack-wine32.sh)
# Exit status: the program's, or 125 when Wine failed twice.
set -uo pipefail

loader=$1
shift
program=$1
log=$(mktemp -d)
trap 'rm -rf "$log"' EXIT

# One run: the program's output through to ours and into $log/output, Wine's into $log/wine.
run() {
    "$loader" "$@" 2>"$log/wine" | tee "$log/output"
    status=${PIPESTATUS[0]}
}

# Says how the last run failed in Wine itself; fails when it did not.
wine_failure() {
    ((status != 0)) || return 1
    if [[ ! -s $log/output ]]; then
        echo "printed nothing: Wine did not start it"
    elif grep -q -e 'Inconsistency detected by ld\.so' -e 'wine client error' "$log/wine"; then
        echo "Wine's own Linux side failed"
    else
        return 1
    fi
}

wine_lines() {
    if [[ -s $log/wine ]]; then
        echo "Wine's last lines:" >&2
        tail -n 20 "$log/wine" | sed 's/^/    /' >&2
    else
        echo "Wine wrote nothing to standard error." >&2
    fi
}

run "$@"
if failure=$(wine_failure); then
    echo "wine-run.sh: $program ended with status $status and $failure. Running it once more." >&2
    wine_lines
    run "$@"
    if failure=$(wine_failure); then
        echo "wine-run.sh: $program ended with status $status and $failure, a second time." \
            "A failure of Wine, not a result of the program's tests." >&2
        wine_lines
        exit 125
    fi
    echo "wine-run.sh: the second run of $program went through Wine (status $status)." >&2
fi
if ((status != 0)); then
    echo "wine-run.sh: $program ended with status $status." >&2
    wine_lines
fi
exit "$status"

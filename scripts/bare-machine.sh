#!/usr/bin/env bash
# The README's two commands on a bare machine. A fresh Debian 12 root (debootstrap's minbase
# variant of bookworm, with git and nothing else) gets a clone of this repository's current
# commit (committed work only); inside it (chroot, as root, with an empty environment) runs
# `scripts/test.sh`, then `xvfb-run -a scripts/run.sh`, whose window is closed as soon as it
# shows. At the end it prints the packages the two commands installed, the tests that were
# skipped and why, and the verdict; all of it is also kept in build-bare/bare-machine.log.
# Takes 12 to 30 minutes on two shared cores, as busy as they are (the root 3 to 5 minutes, the
# packages some 4, the build most of the rest, the tests 2). Run it as root; the host needs
# debootstrap (installed here with scripts/install-deps.sh).
# Usage: scripts/bare-machine.sh [--reuse-root] [--mirror URL]
#   --reuse-root   start from the root the last run downloaded (build-bare/bookworm-minbase.tar)
#                  rather than from a new one; fresh is the default
#   --mirror URL   the Debian mirror (default http://deb.debian.org/debian)
# Build folder: build-bare/ (root/ the Debian root, test.log, installed-packages.txt,
# window.png, bare-machine.log).
set -euo pipefail
cd "$(dirname "$0")/.."

# Everything mounted here lives in a mount namespace of the script's own: nothing is seen by the
# rest of the machine, and nothing outlives the script even if it is killed.
if [[ ${KESTROVA_BARE_NAMESPACE:-} != 1 ]]; then
    if [[ $(id -u) -ne 0 ]]; then
        echo "scripts/bare-machine.sh: run it as root (debootstrap, mount and chroot need it)" >&2
        exit 1
    fi
    KESTROVA_BARE_NAMESPACE=1 exec unshare --mount --propagation private -- "$0" "$@"
fi

reuse=0
mirror=http://deb.debian.org/debian
while (($#)); do
    case $1 in
        --reuse-root) reuse=1 ;;
        --mirror) mirror=$2; shift ;;
        *) sed -n 's/^# Usage: //p' "$0" >&2; exit 2 ;;
    esac
    shift
done

folder=$PWD/build-bare
root=$folder/root
tarball=$folder/bookworm-minbase.tar
log=$folder/bare-machine.log
project=/root/kestrova
mkdir -p "$folder"
exec > >(tee "$log") 2>&1

mounted=()
step_name=
step_start=0
step_times=()
test_status=
run_status=

minutes_seconds() {
    printf '%d min %02d s' $(($1 / 60)) $(($1 % 60))
}

# Keeps the time the current step took, for the list at the end.
keep_step_time() {
    local took=$((SECONDS - step_start))
    step_times+=("$(printf '%2d min %02d s  %s' $((took / 60)) $((took % 60)) "$step_name")")
}

# Starts a step, shown with the time since the start.
step() {
    [[ -z $step_name ]] || keep_step_time
    step_name=$1
    step_start=$SECONDS
    printf '\n==> [%02d:%02d] %s\n' $((SECONDS / 60)) $((SECONDS % 60)) "$1"
}

mount_in_root() {
    mount "$@"
    mounted+=("${*: -1}")
}

# A command inside the root, as root after a login with nothing set but the home and the path.
in_root() {
    chroot "$root" /usr/bin/env -i HOME=/root LOGNAME=root USER=root \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}

installed_packages() {
    in_root dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" { print $2 }' |
        sort
}

# Ends what is still running inside the root (started by this script, through the chroot), then
# unmounts what was mounted, last first.
release_root() {
    local process i
    for process in /proc/[0-9]*; do
        if [[ $(readlink "$process/root" 2>/dev/null) == "$root" ]]; then
            kill "${process#/proc/}" 2>/dev/null || true
        fi
    done
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" || umount --lazy "${mounted[i]}" || true
    done
    mounted=()
}

# What the last ctest run skipped, with the reason each gave: GoogleTest cases (a "Skipped" line,
# then the reason; CTest counts them as skipped), then QtTest functions ("SKIP" and the reason,
# inside a test program that CTest counts as passed).
skip_reasons() {
    local ctest_log=$root$project/build/Testing/Temporary/LastTest.log
    [[ -f $ctest_log ]] || return 0
    awk '/^[0-9]+\/[0-9]+ Test: / { test = $3 }
         reason { print "    " test ": " $0; reason = 0 }
         /: Skipped$/ { reason = 1 }' "$ctest_log"
    awk '/^[0-9]+\/[0-9]+ Test: / { test = $3 }
         /^SKIP +:/ { sub(/^SKIP +: */, ""); print "    " test ", the function " $0 }' "$ctest_log"
}

report() {
    local status=$?
    set +e
    release_root
    local took
    took=$(minutes_seconds "$SECONDS")
    if [[ -f $folder/installed-before.txt && -d $root/var/lib/dpkg ]]; then
        installed_packages >"$folder/installed-after.txt" 2>/dev/null || true
        comm -13 "$folder/installed-before.txt" "$folder/installed-after.txt" \
            >"$folder/installed-packages.txt"
        echo
        echo "==> What install-deps.sh asked for on the bare root:"
        sed -n 's/^Installing: //p' "$folder/test.log" "$folder/run.log" 2>/dev/null | tr ' ' '\n' |
            sed 's/^/    /'
        echo "==> Everything apt installed for it, with the dependencies" \
            "($(wc -l <"$folder/installed-packages.txt") packages," \
            "listed in build-bare/installed-packages.txt):"
        fmt -w 96 "$folder/installed-packages.txt" | sed 's/^/    /'
    fi
    if [[ -f $folder/test.log ]]; then
        echo
        echo "==> The tests (scripts/test.sh):"
        grep -E '^[0-9]+% tests passed' "$folder/test.log" | sed 's/^/    /' || true
        sed -n '/^The following tests FAILED:/,/^$/p' "$folder/test.log"
        sed -n '/^The following tests did not run:/,/^$/p' "$folder/test.log"
        local skips
        skips=$(skip_reasons)
        echo "==> Skipped, and why:"
        echo "${skips:-    nothing}"
    fi
    [[ -z $step_name ]] || keep_step_time
    echo
    echo "==> Time taken, step by step:"
    printf '    %s\n' "${step_times[@]}"
    echo
    if [[ $test_status == 0 && $run_status == 0 ]]; then
        local tests
        tests=$(sed -n 's/^100% tests passed, 0 tests failed out of \([0-9]*\)$/\1/p' "$folder/test.log")
        echo "==> PASS: on a bare Debian 12, scripts/test.sh passed ($tests tests) and scripts/run.sh" \
            "built the program and showed its window ($took; log: build-bare/bare-machine.log)"
    else
        local failed="at: $step_name (status $status)"
        [[ -z $test_status || $test_status == 0 ]] || failed="scripts/test.sh failed (status $test_status)"
        [[ -z $run_status || $run_status == 0 ]] ||
            failed="${failed}; scripts/run.sh failed (status $run_status)"
        echo "==> FAIL: $failed ($took; log: build-bare/bare-machine.log)"
    fi
}
trap report EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

step "The host's tools (debootstrap)"
scripts/install-deps.sh debootstrap
commit=$(git rev-parse HEAD)
if [[ -n $(git status --porcelain --untracked-files=no) ]]; then
    echo "Note: the worktree has uncommitted changes; only commit $commit is tried."
fi

step "A fresh Debian 12 root in build-bare/root (minbase, and git)"
if findmnt -rn -o TARGET | grep -q "^$root\(/\|$\)"; then
    echo "Something is still mounted under $root; unmount it first." >&2
    exit 1
fi
rm -rf --one-file-system "$root"
rm -f "$folder"/*.txt "$folder/test.log" "$folder/run.log" "$folder/window.png"
mkdir -p "$root"
if ((reuse)) && [[ -f $tarball ]]; then
    echo "Reusing the root downloaded before: $tarball"
    tar -C "$root" --numeric-owner -xpf "$tarball"
else
    debootstrap --variant=minbase --include=git bookworm "$root" "$mirror"
    tar -C "$root" --numeric-owner -cpf "$tarball.new" . && mv "$tarball.new" "$tarball"
fi
# The package sources of an installed Debian 12, and no service started by a package's
# installation inside the root (the usual policy of a chroot).
cat >"$root/etc/apt/sources.list" <<SOURCES
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
SOURCES
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
cp /etc/resolv.conf "$root/etc/resolv.conf"
installed_packages >"$folder/installed-before.txt"
echo "$(wc -l <"$folder/installed-before.txt") packages in the bare root"

step "The project cloned into the root ($project, commit ${commit:0:12})"
git clone --quiet --no-hardlinks "$PWD" "$root$project"
git -C "$root$project" checkout --quiet --detach "$commit"

# The root is a mount of its own, as a machine's / is; then what a running system has mounted.
mount_in_root --bind "$root" "$root"
mount_in_root -t proc proc "$root/proc"
mount_in_root -t sysfs sysfs "$root/sys"
mount_in_root --bind /dev "$root/dev"
mount_in_root --bind /dev/pts "$root/dev/pts"
mount_in_root -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm"

step "The README's test command: scripts/test.sh"
test_status=0
in_root bash -c "cd $project && scripts/test.sh" 2>&1 | tee "$folder/test.log" || test_status=$?

# The run command on a virtual display, as the README says for a machine without one: its build,
# then its window waited for (the title is the program's name), pictured and closed.
step "The README's run command: xvfb-run -a scripts/run.sh, until its window shows"
cat >"$root/tmp/run-until-shown.sh" <<'RUN'
cd "$1"
scripts/run.sh &
program=$!
while kill -0 "$program" 2>/dev/null; do
    window=$(xdotool search --onlyvisible --name '^Kestrova$' 2>/dev/null | head -n 1)
    if [[ -n $window ]]; then
        sleep 1
        xwininfo -id "$window" | grep -E 'xwininfo|geometry'
        xwd -silent -id "$window" | xwdtopnm 2>/dev/null | pnmtopng >/tmp/window.png 2>/dev/null
        kill "$program"
        wait "$program"
        echo "The window showed; closed it."
        exit 0
    fi
    sleep 1
done
wait "$program"
echo "scripts/run.sh ended (status $?) without showing its window."
exit 1
RUN
run_status=0
in_root timeout --kill-after=30 1800 xvfb-run -a bash /tmp/run-until-shown.sh "$project" 2>&1 |
    tee "$folder/run.log" || run_status=$?
[[ ! -s $root/tmp/window.png ]] || cp "$root/tmp/window.png" "$folder/window.png"
[[ $test_status == 0 && $run_status == 0 ]]

#!/usr/bin/env bash
# The Windows build's tests: installs what is missing, cross-builds everything with MinGW-w64 and
# runs the tests under Wine, in a throwaway Wine prefix, with an X server (Xvfb) for the window.
# The Windows services are tested once for each pair of host locale and zone below, Form1
# once for each locale and DPI below, and once for each frame, DPI and locale of the last loop.
# Usage: scripts/test-windows.sh   (build tree: build-win32/, or $KESTROVA_WIN32_BUILD_DIR)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${KESTROVA_WIN32_BUILD_DIR:-build-win32}
work=$(mktemp -d)
export WINEPREFIX=$work/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 TZ=America/New_York

xvfb_pid=
cleanup() {
    wineserver -k 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

scripts/install-windows-deps.sh

# An X server of our own for the window tests, at 96 DPI. It comes before the prefix: Wine's
# desktop is made when the prefix is, and one made without a display shows no controls for
# the rest of the persistent wineserver's life.
display=99
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1024x768x24 -dpi 96 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=:$display
for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$display ]] && break; sleep 0.1; done

mkdir -p "$WINEPREFIX"
wineserver -p  # stays up between the many short Wine runs
wineboot -i >/dev/null 2>&1
scripts/build-windows.sh --tests

# The build ran Wine to list the tests, minutes ago on a first build; the tests start from a Wine
# session of their own, begun afresh with the X server up, as on every later run.
wineserver -k
wineserver -w
wineserver -p
wineboot >/dev/null 2>&1

# Wine reads the installed fonts into the prefix's font cache the first time a program draws
# text and makes a font of Form1's, which takes up to a minute or two on a busy machine: once
# here, outside the tests' time limit.
started=$SECONDS
wine "$build/tests/ui/win32/kestrova_win32ui_tests.exe" --gtest_brief=1 \
    --gtest_filter='ErrorBoxBoundTest.MeasuresAtHalfTheWorkArea:Dpi/Form1Test.*/AtStart' >/dev/null
echo "Wine's font cache made in $((SECONDS - started)) s"

ctest --test-dir "$build" --output-on-failure --parallel 2 --timeout 120

platform_tests=$build/tests/platform/win32/kestrova_platform_win32_tests.exe
failed=0
for locale in de_DE.UTF-8 ja_JP.UTF-8; do
    for zone in Asia/Kolkata UTC America/New_York; do
        echo "Windows services with LANG=$locale TZ=$zone"
        LANG=$locale LC_ALL=$locale TZ=$zone wine "$platform_tests" --gtest_brief=1 || failed=1
    done
done
# Form1 in each of these locales, started at each of these DPIs (Wine's LogPixels); the tests
# move it to 96, 144 and 192 DPI as WM_DPICHANGED would, and check that every result shows
# whole in Edit2, in a font with the locale's glyphs, in its own reading order.
ui_tests=$build/tests/ui/win32/kestrova_win32ui_tests.exe
for dpi in 96 144 192; do
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    for locale in en_US de_DE fr_FR ja_JP ko_KR zh_CN zh_TW ar_EG he_IL hi_IN th_TH; do
        echo "Form1 with LANG=$locale.UTF-8 at $dpi DPI"
        LANG=$locale.UTF-8 LC_ALL=$locale.UTF-8 wine "$ui_tests" --gtest_filter='Dpi/Form1Test.*' \
            --gtest_brief=1 || failed=1
    done
done

# Form1 under the frames Windows users see, each at 96, 144 and 192 DPI: the thin classic frame
# the layout was made with (caption 18 pixels, no padded border), Windows 10 and 11's (caption
# 22, padded border 4) and a large one (caption 40). Values in Wine's WindowMetrics as Windows
# keeps them, negative twips (1/15 pixel at 96 DPI). In English and in Japanese (a wider font),
# Form1's client area is the one designed, every control inside it, none overlapping, each
# result whole, also with Windows 7's calls alone; and the program started from outside places
# its controls as designed.
driver_tests=$build/tests/ui/win32/kestrova_form1_driver_tests.exe
metrics_key='HKCU\Control Panel\Desktop\WindowMetrics'
set_metric() {
    wine reg add "$metrics_key" /v "$1" /t REG_SZ /d "$2" /f >/dev/null 2>&1
}
for dpi in 96 144 192; do
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    for frame in classic:18:0 windows10:22:4 large:40:4; do
        IFS=: read -r name caption padded <<<"$frame"
        set_metric CaptionHeight "$((-15 * caption))"
        set_metric BorderWidth -15
        set_metric PaddedBorderWidth "$((-15 * padded))"
        for locale in en_US ja_JP; do
            echo "Form1 under the $name frame with LANG=$locale.UTF-8 at $dpi DPI"
            KESTROVA_CAPTION_HEIGHT=$caption LANG=$locale.UTF-8 LC_ALL=$locale.UTF-8 \
                wine "$ui_tests" --gtest_brief=1 \
                --gtest_filter='Dpi/Form1Test.*:Form1Windows7Test.*:DpiScalingTest.*' || failed=1
        done
        wine "$driver_tests" --gtest_brief=1 \
            --gtest_filter='Form1DriverTest.PlacesTheControlsAsDesigned' || failed=1
    done
done

# The 32-bit program (x86): always built with its tests, so that a compile error in them fails
# here on every machine, then tested under Wine's 32-bit side. Where the kernel runs 32-bit
# programs (scripts/runs-32bit-linux.sh), that is the installed wine32, in the same prefix (a
# 64-bit prefix runs 32-bit programs through it): the conversion library's tests, the Windows
# services', the front end's parts and Form1 at 96, 144 and 192 DPI under Windows 10 and 11's
# frame, Form1 with Windows 7's calls alone, and the program driven from outside. Elsewhere it is
# wine32 unpacked into the build tree and run under qemu-i386-static
# (scripts/test-windows-x86-emulated.sh), when KESTROVA_X86_EMULATION=1 asks for it (it does not
# pass: a new Wine thread crashes there as it starts, so CI does not ask); every Wine process
# there starts in about a minute, so the same tests run once, at 96 DPI under Windows 10 and
# 11's frame, and what cannot run there is said.
x86_build=${KESTROVA_WIN32_X86_BUILD_DIR:-build-win32-x86}
x86_started=$SECONDS
KESTROVA_WIN32_BUILD_DIR=$x86_build scripts/build-windows.sh --tests --x86
x86_untested=()
run_x86() {  # WINE TESTS [GTEST FILTER]
    echo "32-bit: $2"
    KESTROVA_CAPTION_HEIGHT=22 "$1" "$x86_build/tests/$2.exe" --gtest_brief=1 \
        --gtest_filter="${3:-*}" || failed=1
}
if scripts/runs-32bit-linux.sh; then
    wineserver -k
    wineserver -w
    wineserver -p
    wineboot >/dev/null 2>&1
    set_metric CaptionHeight -330
    set_metric BorderWidth -15
    set_metric PaddedBorderWidth -60
    for dpi in 96 144 192; do
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
            >/dev/null 2>&1
        if [[ $dpi == 96 ]]; then
            for tests in conversion/kestrova_conversion_tests \
                platform/win32/kestrova_platform_win32_tests ui/common/kestrova_ui_common_tests \
                ui/common/kestrova_form_layout_tests ui/win32/kestrova_form1_driver_tests \
                ui/win32/kestrova_win32ui_tests; do
                run_x86 wine "$tests"
            done
        else
            run_x86 wine ui/win32/kestrova_win32ui_tests \
                'Dpi/Form1Test.*:Form1Windows7Test.*:DpiScalingTest.*'
        fi
    done
elif [[ ${KESTROVA_X86_EMULATION:-} != 1 ]]; then
    x86_untested+=("NOT TESTED: the 32-bit tests (built, not run); this kernel runs no 32-bit \
program, and their run under qemu-i386-static (KESTROVA_X86_EMULATION=1) does not pass: there, \
a new Wine thread crashes as it starts, Wine's desktop (explorer.exe) with it, and the window's \
and the driver's tests crash")
else
    scripts/test-windows-x86-emulated.sh "$x86_build" || failed=1
    x86_untested+=("NOT TESTED: the 32-bit program at 144 and 192 DPI; Wine's 32-bit side runs \
here under qemu-i386-static, where each Wine process takes about a minute to start")
    x86_untested+=("NOT TESTED: the 32-bit Windows services' tests (kestrova_platform_win32_tests); \
under qemu-i386-static their Wine process dies talking to the wineserver, probably as a new \
thread crashes as it starts there")
fi
echo "The 32-bit part took $((SECONDS - x86_started)) s."
for untested in "${x86_untested[@]}"; do
    echo "$untested" >&2
done
exit $failed

#!/usr/bin/env bash
# The Windows build's tests: installs what is missing, cross-builds everything with MinGW-w64 and
# runs the tests under Wine, in a throwaway Wine session (scripts/lib/wine-session.sh: Xvfb for
# the window, a prefix of its own). Every test program runs through scripts/lib/wine-run.sh,
# which says how a program that fails ended and tells a Wine that did not start it from a
# program's failure.
# The Windows services are tested once for each pair of host locale and zone below, Form1
# once for each locale and DPI below, and once for each frame, DPI and locale of the last loop;
# the locales are those of tests/CheckedLocales.txt that take each of these checks.
# Usage: scripts/test-windows.sh   (build tree: build-win32/, or $KESTROVA_WIN32_BUILD_DIR)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/checked-locales.sh
source scripts/lib/wine-session.sh

build=${KESTROVA_WIN32_BUILD_DIR:-build-win32}
export LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 TZ=America/New_York

scripts/install-windows-deps.sh
wine_session_begin
scripts/build-windows.sh --tests

# The build ran Wine to list the tests, minutes ago on a first build; the tests start from a Wine
# session of their own, begun afresh, as on every later run.
wine_session_restart

# Wine reads the installed fonts into the prefix's font cache the first time a program draws
# text and makes a font of Form1's, which takes up to a minute or two on a busy machine: once
# here, before the tests.
warm_up() {  # TESTS.exe
    local started=$SECONDS
    wine_run "$1" --gtest_brief=1 \
        --gtest_filter='ErrorBoxBoundTest.MeasuresAtHalfTheWorkArea:Dpi/Form1Test.*/AtStart' \
        >/dev/null || echo "The font cache's run failed; its tests run again below."
    echo "Wine's font cache made in $((SECONDS - started)) s"
}
warm_up "$build/tests/ui/win32/kestrova_win32ui_tests.exe"

# A failure is counted and the runs go on, so that one run says all that fails. CTest's limit
# only guards against a test that hangs: the slowest test takes well under a minute here, and
# the driver's own waits end long before it.
failed=0
ctest --test-dir "$build" --output-on-failure --no-tests=error --parallel 2 --timeout 900 ||
    failed=1

platform_tests=$build/tests/platform/win32/kestrova_platform_win32_tests.exe
for locale in $(checked_locales services); do
    for zone in Asia/Kolkata UTC America/New_York; do
        echo "Windows services with LANG=$locale TZ=$zone"
        LANG=$locale LC_ALL=$locale TZ=$zone wine_run "$platform_tests" --gtest_brief=1 || failed=1
    done
done

# Wine's settings, written through the Wine loader of the session's prefix.
set_dpi() {  # DPI
    "$wine_session_loader" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
        /d "$1" /f >/dev/null 2>&1
}
set_metric() {  # NAME VALUE
    "$wine_session_loader" reg add 'HKCU\Control Panel\Desktop\WindowMetrics' /v "$1" \
        /t REG_SZ /d "$2" /f >/dev/null 2>&1
}

# Form1 in each of these locales, started at each of these DPIs (Wine's LogPixels); the tests
# move it to 96, 144 and 192 DPI as WM_DPICHANGED would, and check that every result shows
# whole in Edit2, in a font with the locale's glyphs, in its own reading order.
ui_tests=$build/tests/ui/win32/kestrova_win32ui_tests.exe
for dpi in 96 144 192; do
    set_dpi "$dpi"
    for locale in $(checked_locales width); do
        echo "Form1 with LANG=$locale at $dpi DPI"
        LANG=$locale LC_ALL=$locale wine_run "$ui_tests" \
            --gtest_filter='Dpi/Form1Test.*' --gtest_brief=1 || failed=1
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
for dpi in 96 144 192; do
    set_dpi "$dpi"
    for frame in classic:18:0 windows10:22:4 large:40:4; do
        IFS=: read -r name caption padded <<<"$frame"
        set_metric CaptionHeight "$((-15 * caption))"
        set_metric BorderWidth -15
        set_metric PaddedBorderWidth "$((-15 * padded))"
        for locale in $(checked_locales frames); do
            echo "Form1 under the $name frame with LANG=$locale at $dpi DPI"
            KESTROVA_CAPTION_HEIGHT=$caption LANG=$locale LC_ALL=$locale \
                wine_run "$ui_tests" --gtest_brief=1 \
                --gtest_filter='Dpi/Form1Test.*:Form1Windows7Test.*:DpiScalingTest.*' || failed=1
        done
        wine_run "$driver_tests" --gtest_brief=1 \
            --gtest_filter='Form1DriverTest.PlacesTheControlsAsDesigned' || failed=1
    done
done

# The 32-bit program (x86): always built with its tests, so that a compile error in them fails
# here on every machine, then tested under Wine's 32-bit side at 96 DPI under Windows 10 and 11's
# frame (the conversion library's tests, the Windows services', the front end's parts, Form1 and
# the program driven from outside), and at 144 and 192 DPI (Form1, also with Windows 7's calls
# alone). That side runs emulated on every machine: wine32 unpacked into the build tree and run
# under qemu (scripts/unpack-wine32.sh), in a 32-bit prefix of its own, so that the run kernels
# without 32-bit programs depend on is proved wherever CI runs. Where the kernel runs 32-bit
# programs (scripts/runs-32bit-linux.sh), the same tests run natively too, under the installed
# wine32 in the 64-bit prefix (which runs 32-bit programs through it).
x86_build=${KESTROVA_WIN32_X86_BUILD_DIR:-build-win32-x86}
started=$SECONDS
KESTROVA_WIN32_BUILD_DIR=$x86_build scripts/build-windows.sh --tests --x86
echo "The 32-bit build took $((SECONDS - started)) s."
run_x86() {  # TESTS [GTEST FILTER]
    echo "32-bit ($x86_side): $1"
    KESTROVA_CAPTION_HEIGHT=22 wine_run "$x86_build/tests/$1.exe" --gtest_brief=1 \
        --gtest_filter="${2:-*}" || failed=1
}
test_x86() {  # in a Wine session begun afresh
    # The first window and text in a new prefix start Wine's desktop and make its font cache,
    # which takes long, emulated: once here, before the tests.
    warm_up "$x86_build/tests/ui/win32/kestrova_win32ui_tests.exe"
    set_metric CaptionHeight -330
    set_metric BorderWidth -15
    set_metric PaddedBorderWidth -60
    set_dpi 96
    for tests in conversion/kestrova_conversion_tests platform/win32/kestrova_platform_win32_tests \
        ui/common/kestrova_ui_common_tests ui/common/kestrova_form_layout_tests \
        ui/win32/kestrova_form1_driver_tests ui/win32/kestrova_win32ui_tests; do
        run_x86 "$tests"
    done
    for dpi in 144 192; do
        set_dpi "$dpi"
        run_x86 ui/win32/kestrova_win32ui_tests 'Dpi/Form1Test.*:Form1Windows7Test.*:DpiScalingTest.*'
    done
}

if scripts/runs-32bit-linux.sh; then
    started=$SECONDS
    x86_side=native
    wine_session_restart
    test_x86
    echo "The 32-bit tests, native, took $((SECONDS - started)) s."
fi

started=$SECONDS
scripts/unpack-wine32.sh "$x86_build/wine32"
x86_side=emulated
# Each Wine process of the emulated side is many times slower than a native one: the tests'
# waits guard against a hang that much longer (KESTROVA_SLOWDOWN, read by the window's tests).
export KESTROVA_SLOWDOWN=10
wine_session_prefix wineprefix32 "$PWD/$x86_build/wine32/usr/lib/wine/wine" win32
test_x86
echo "The 32-bit tests, emulated, took $((SECONDS - started)) s."
exit $failed

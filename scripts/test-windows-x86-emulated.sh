#!/usr/bin/env bash
# The 32-bit program's tests where the kernel runs no 32-bit program: Wine's 32-bit side unpacked
# into the build tree (scripts/unpack-wine32.sh) and run under qemu-i386-static, in a 32-bit
# prefix of its own, once, at 96 DPI under Windows 10 and 11's frame. Every Wine process takes
# about a minute to start there, so the prefix, with that frame and DPI in its registry, is made
# once (about seven minutes) and kept in the build tree beside the unpacked Wine; each run works
# on a copy of it. A crashed program is not handed to Wine's debugger, which would take another
# minute to start. Needs an X server in DISPLAY; exits 1 when a test fails.
# Usage: scripts/test-windows-x86-emulated.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."

build=$1
scripts/unpack-wine32.sh "$build/wine32"
wine32=$PWD/$build/wine32/usr/lib/wine/wine
export WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
work=$(mktemp -d)
cleanup() {
    WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Windows 10 and 11's frame at 96 DPI, as Windows keeps them (negative twips).
make_prefix() {  # FOLDER
    WINEPREFIX=$1 "$wine32" wineboot -i >/dev/null 2>&1
    printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
        '[HKEY_CURRENT_USER\Control Panel\Desktop]' '"LogPixels"=dword:00000060' '' \
        '[HKEY_CURRENT_USER\Control Panel\Desktop\WindowMetrics]' \
        '"CaptionHeight"="-330"' '"BorderWidth"="-15"' '"PaddedBorderWidth"="-60"' \
        >"$work/frame.reg"
    WINEPREFIX=$1 "$wine32" regedit /S "Z:${work//\//\\}\\frame.reg" >/dev/null 2>&1
    WINEPREFIX=$1 wineserver -k
    WINEPREFIX=$1 wineserver -w
}

# Kept while the unpacked Wine is the one it was made with.
kept=$PWD/$build/wine32-prefix
if [[ ! -f $kept/.made || $(<"$kept/.made") != $(<"$build/wine32/.unpacked") ]]; then
    rm -rf "$kept"
    mkdir -p "$kept"
    started=$SECONDS
    make_prefix "$kept"
    cp "$build/wine32/.unpacked" "$kept/.made"
    echo "32-bit Wine prefix made in $((SECONDS - started)) s"
fi
cp -a "$kept" "$work/prefix"
export WINEPREFIX=$work/prefix
wineserver -p  # stays up between the tests

failed=0
for tests in conversion/kestrova_conversion_tests ui/common/kestrova_ui_common_tests \
    ui/common/kestrova_form_layout_tests ui/win32/kestrova_win32ui_tests \
    ui/win32/kestrova_form1_driver_tests; do
    echo "32-bit: $tests"
    KESTROVA_CAPTION_HEIGHT=22 "$wine32" "$build/tests/$tests.exe" --gtest_brief=1 || failed=1
done
exit $failed

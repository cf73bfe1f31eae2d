#!/usr/bin/env bash
# Checks that Windows programs start on Windows 7 SP1: every function in each program's import
# table is in packaging/windows-imports.txt with the DLL it comes from and a Windows no newer than
# 7, and the PE header asks for Windows 6.1 (7) as its subsystem and operating system version.
# Reads the programs with MinGW-w64's objdump (both formats, PE32 and PE32+).
# Usage: scripts/check-imports.sh EXE...
#   scripts/check-imports.sh build-win32/ui/win32/kestrova.exe build-win32-x86/ui/win32/kestrova.exe
set -euo pipefail
cd "$(dirname "$0")/.."

(($#)) || { echo "usage: scripts/check-imports.sh EXE..." >&2; exit 2; }
list=packaging/windows-imports.txt
objdump=x86_64-w64-mingw32-objdump
failed=0
for exe in "$@"; do
    header=$("$objdump" -p "$exe")
    count=0
    failed_before=$failed
    # "DLL Name: USER32.dll", then one line per function: vma, hint, name.
    while read -r function dll; do
        count=$((count + 1))
        version=$(awk -v f="$function" -v d="$dll" \
            '!/^#/ && $1 == f && tolower($2) == tolower(d) { print $3; exit }' "$list")
        case $version in
            2000 | XP | Vista | 7) ;;
            "") echo "$exe: $function from $dll is not in $list" >&2; failed=1 ;;
            *) echo "$exe: $function from $dll needs Windows $version" >&2; failed=1 ;;
        esac
    done < <(awk '/DLL Name:/ { dll = $3; next }
                  /^$/ { next }
                  dll && /^\t[0-9a-f]+\t +[0-9]+ +[^ ]+$/ { print $3, dll }' <<<"$header")
    if ((count == 0)); then
        echo "$exe: no import table read" >&2
        failed=1
    fi
    for field in MajorSubsystemVersion:6 MinorSubsystemVersion:1 MajorOSystemVersion:6 \
        MinorOSystemVersion:1; do
        value=$(awk -v f="${field%:*}" '$1 == f { print $2 }' <<<"$header")
        if [[ $value != "${field#*:}" ]]; then
            echo "$exe: ${field%:*} is ${value:-missing}, not ${field#*:}" >&2
            failed=1
        fi
    done
    if ((failed == failed_before)); then
        echo "$exe: $count imports, all listed and from Windows 7 or older; subsystem 6.1"
    fi
done
exit $failed

#!/usr/bin/env bash
# Checks that every C++ file of the project is formatted by the root .clang-format: lists each
# file clang-format would change, with the first lines it would change, and fails if there is any.
# To format them: clang-format -i FILE...
# Usage: scripts/check-format.sh   (reads the source tree only)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh clang-format
mapfile -d '' files < <(find conversion platform ui search tests bench fuzz scripts -type f \
    \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
unformatted=()
for file in "${files[@]}"; do
    if ! clang-format --style=file --dry-run --Werror "$file" >/dev/null 2>&1; then
        unformatted+=("$file")
        clang-format --style=file --dry-run "$file" 2>&1 | head -n 6
    fi
done
if ((${#unformatted[@]})); then
    echo "FAIL  ${#unformatted[@]} of ${#files[@]} C++ files not formatted: ${unformatted[*]}"
    echo "      clang-format -i ${unformatted[*]}"
    exit 1
fi
echo "ok    all ${#files[@]} C++ files formatted by .clang-format"

#!/usr/bin/env bash
# Writes dist/SHA256SUMS: the SHA-256 checksum of each download of this version in dist/ (the
# Debian package and the Windows zips), one "checksum  file" line each, in the order of the
# names, as sha256sum -c reads it and as a Windows user compares it with certutil -hashfile or
# Get-FileHash. The package scripts run it after each package they make; the list depends on the
# downloads' bytes alone, so it is as reproducible as they are.
# Usage: scripts/checksums.sh VERSION
set -euo pipefail
cd "$(dirname "$0")/../dist"

version=$1
shopt -s nullglob
downloads=("kestrova_${version}_"*.deb "kestrova-${version}-windows-"*.zip)
printf '%s\n' "${downloads[@]}" | LC_ALL=C sort | xargs -r -d '\n' sha256sum >SHA256SUMS
echo "Built dist/SHA256SUMS (${#downloads[@]} files)"

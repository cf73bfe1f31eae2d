#!/usr/bin/env bash
# Installs, from Debian's packages, whatever of the build's needs is missing on this machine.
# Usage: scripts/install-deps.sh [extra-package ...]
set -euo pipefail

packages=(
    build-essential cmake python3
    googletest libgtest-dev
    qt6-base-dev qt6-base-private-dev fonts-liberation2
    # Qt's Wayland platform plugin (Qt's base packages bring the X11 one only): the program is
    # started on a Wayland display that does not answer (kestrova_no_display_tests).
    qt6-wayland
    # Qt's own texts (the boxes' context menu, the error box's button) in the user's language.
    qt6-translations-l10n
    libxcb1-dev pkgconf
    fonts-dejavu-core fonts-wqy-microhei fonts-lohit-deva fonts-tlwg-garuda-ttf
    locales-all tzdata
    xvfb xauth x11-apps x11-utils xdotool netpbm openbox
    "$@"
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    sudo_cmd=()
    [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
    "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
fi

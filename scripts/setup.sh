#!/usr/bin/env bash
# Installs the Debian packages Crumbsweep needs to build, run and test, when
# any of them is missing. Safe to run again: it installs nothing twice.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-l10n-tools qt6-translations-l10n libgl-dev libsqlite3-dev fonts-dejavu-core
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdotool openbox x11-utils
    dbus at-spi2-core python3-pyatspi python3-dbus python3-gi
    desktop-file-utils appstream dpkg-dev librsvg2-bin systemd lintian groff-base man-db
    clang clang-tidy libclang-rt-dev llvm
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [ "$status" = "installed" ] || missing+=("$package")
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

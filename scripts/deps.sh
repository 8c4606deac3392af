#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Flipbook need, if missing.
set -euo pipefail
packages=(cmake make g++ clang clang-format libclang-rt-dev lld pkg-config git
          libgtest-dev libgmock-dev libbenchmark-dev libsdl2-dev libpng-dev libx11-dev libxfixes-dev
          libfreetype-dev libfontconfig-dev fonts-dejavu-core
          xvfb x11-apps xdotool imagemagick
          libsndfile1-dev libpixman-1-dev sox libsox-fmt-mp3 opus-tools)
missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

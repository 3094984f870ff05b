#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the application and the tests need.
# Runs as root (or through sudo); installs only what is missing.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  qtbase5-dev qtbase5-dev-tools libqt5opengl5-dev libqt5serialport5-dev
  qttools5-dev qttools5-dev-tools qt5-image-formats-plugins
  libopencv-dev libvtk9-dev libjpeg62-turbo-dev
  fonts-roboto
  xvfb xauth libgl1-mesa-dri libglx-mesa0 libxcb1-dev libxcb-xtest0-dev
  librsvg2-bin imagemagick
  clang libclang-rt-14-dev
  openssl
  assimp-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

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
  # The Chinese, Japanese and Korean interfaces' letters, which the Roboto
  # faces lack; the test of the message boxes measures them.
  fonts-noto-cjk
  xvfb xauth libgl1-mesa-dri libglx-mesa0 libxcb1-dev libxcb-xtest0-dev
  librsvg2-bin imagemagick
  clang libclang-rt-14-dev
  openssl
  assimp-utils
  locales
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests also run the program in a locale that writes decimals with a
# comma, which must then be generated (locale -a lists it as "de_DE.utf8").
COMMA_LOCALE=de_DE.UTF-8
if ! locale -a 2>/dev/null | grep -ix 'de_DE.utf-\?8' >/dev/null; then
  if grep -q "^# *$COMMA_LOCALE UTF-8" /etc/locale.gen; then
    $SUDO sed -i "s/^# *$COMMA_LOCALE UTF-8/$COMMA_LOCALE UTF-8/" /etc/locale.gen
  elif ! grep -q "^$COMMA_LOCALE UTF-8" /etc/locale.gen; then
    echo "$COMMA_LOCALE UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
  $SUDO locale-gen
  if ! locale -a | grep -ix 'de_DE.utf-\?8' >/dev/null; then
    echo "setup: the locale $COMMA_LOCALE could not be generated" >&2
    exit 1
  fi
fi

#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the runner need.
# Idempotent: packages already present are left alone, and apt is only
# touched when something is missing.
set -euo pipefail

packages=(
  cmake
  ninja-build
  g++
  g++-multilib
  python3
  clang-format-14
  clang-tidy-14
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  nlohmann-json3-dev
  libglm-dev
  libfmt-dev
  libicu-dev
  libbullet-dev
  pkg-config
  # The desktop front end: window, input, GL, text, sound, images, overlay,
  # and the virtual display its tests run under.
  libsdl2-dev
  libsdl2-ttf-dev
  libsdl2-mixer-dev
  libepoxy-dev
  libstb-dev
  libimgui-dev
  fonts-dejavu-core
  xvfb
  xauth
  libgl1-mesa-dri
)

missing=()
for pkg in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

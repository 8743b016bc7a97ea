#!/usr/bin/env bash
# Installs every Debian package Hoverstunt needs to build, test and run.
# Safe to run again: apt-get skips what is already there. Uses sudo when not root.
# fonts-dejavu-extra carries the condensed bold face the UI draws numbers in.
# clang builds the fuzz harnesses; libclang-rt-14-dev carries its libFuzzer and sanitizer
# runtimes, which the clang package does not pull in. libvorbis-dev decodes the music and
# encodes it in the sound maker; sox checks a recorded mix in the audio recording test.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libepoxy-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libbullet-dev libimgui-dev libtweeny-dev nlohmann-json3-dev libcpp-httplib-dev
  libopenal-dev libvorbis-dev libstb-dev libglm-dev libfmt-dev fonts-dejavu-core fonts-dejavu-extra sox
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
  clang libclang-rt-14-dev
  libtinygltf-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#packages[@]} packages already installed"
  exit 0
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
echo "setup: done"

#!/usr/bin/env bash
# The one list of Debian 12 packages the project builds, tests and runs with.
# Installs only what is missing, as root or through sudo, and waits for an apt
# lock that another process holds instead of failing.
set -euo pipefail

packages=(
  cmake ninja-build g++-12 pkg-config nlohmann-json3-dev libpugixml-dev libfreetype-dev
  libharfbuzz-dev libfribidi-dev libcairo2-dev libpng-dev libjpeg62-turbo-dev zlib1g-dev
  libboost-dev libtbb-dev libglu1-mesa-dev libspdlog-dev libfmt-dev libcli11-dev libeigen3-dev
  libimgui-dev libsdl2-dev libgl-dev libepoxy-dev libsdbus-c++-dev libhidapi-dev libgtest-dev
  libgmock-dev libbenchmark-dev xvfb xauth libgl1-mesa-dri mesa-utils fonts-dejavu-core
  imagemagick dbus
  ccache libdecor-0-plugin-1-cairo clang-format
  # independent readers the tests check our output with
  python3-ezdxf poppler-utils librsvg2-bin
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "installing ${#missing[@]} missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
lock_wait=(-o DPkg::Lock::Timeout=600)
# The package lists have their own lock, which DPkg::Lock::Timeout does not
# cover on every apt version: retry while another apt run holds it.
for attempt in $(seq 1 60); do
  if "${as_root[@]}" apt-get "${lock_wait[@]}" update -q; then
    break
  fi
  if [ "$attempt" -eq 60 ]; then
    echo "install-deps: apt-get update kept failing" >&2
    exit 1
  fi
  sleep 10
done
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${lock_wait[@]}" "${missing[@]}"

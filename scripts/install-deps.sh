#!/usr/bin/env bash
# Installs the Debian packages Mirelo needs to build, run and test. Safe to run again.
set -euo pipefail

# The libFuzzer build (scripts/fuzz.sh) also wants clang: scripts/install-deps.sh clang
PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev libcpp-httplib-dev libtweeny-dev
  fonts-wqy-microhei
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  python3 unicode-data  # the pinyin table is checked against the Unihan data it comes from
  xvfb xauth xdotool x11-utils  # x11-utils: xprop reads the window's icon
  desktop-file-utils appstream man-db  # the installed desktop entry, metainfo and manual page are validated
  dpkg-dev file lintian                # the .deb: dpkg-shlibdeps finds its dependencies, lintian checks it
  "$@"
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, if any are missing.
# Usage: bash tools/deps.sh [test|fuzz]   ("test" adds what only the tests need, "fuzz" clang's libFuzzer
# for tools/fuzz.sh; the tests replay the fuzz corpus with g++ and need no clang)
set -euo pipefail

pkgs=(g++ cmake ninja-build pkg-config
      libsqlite3-dev libbullet-dev nlohmann-json3-dev libopenal-dev
      libsdl2-dev libepoxy-dev libstb-dev fonts-dejavu-core libgl1-mesa-dri
      libcurl4-openssl-dev libpugixml-dev lld)
if [ "${1:-}" = "test" ]; then
  # Xvfb gives the window tests a real X display with Mesa's software renderer; xdotool presses keys and
  # clicks in the game's window for the sound capture test.
  pkgs+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool)
fi
if [ "${1:-}" = "fuzz" ]; then
  pkgs+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DNS_BUILD_TESTS=OFF -DNS_BUILD_BENCH=OFF >/dev/null
cmake --build build --target nextstop
exec ./build/nextstop "$@"

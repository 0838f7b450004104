#!/usr/bin/env bash
# Every shipped level (or the level files named) with every locomotive, careful and with each of the
# autopilot's mistakes: the whole table the suite only samples. Builds the game if needed; extra arguments go
# to --check-levels (files, --jobs N, --trains, --mistakes). Exits 1 when a row fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target nextstop
jobs=(--jobs "$(nproc)")
for a in "$@"; do [ "$a" = "--jobs" ] && jobs=(); done
exec ./build/nextstop --check-levels "$@" "${jobs[@]}"

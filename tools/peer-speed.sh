#!/usr/bin/env bash
# How fast a whole level plays headless, relative to real time, next to another C++ game on Bullet run
# headless on the same machine in the same run: SuperTuxKart's timed profile (Debian package `supertuxkart`,
# installed here with apt-get when missing; only its binary is run, nothing of it is read).
#
#   tools/peer-speed.sh [--build DIR] [--level N] [--train N] [--cores LIST]
#
# Prints both speeds (game seconds per wall-clock second) and ours divided by the peer's.
# --cores runs both under `taskset -c LIST` (default: no pinning).
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
level=2
train=1
cores=""
while [[ $# -gt 0 ]]; do
    case "$1" in
    --build) build="$2"; shift 2 ;;
    --level) level="$2"; shift 2 ;;
    --train) train="$2"; shift 2 ;;
    --cores) cores="$2"; shift 2 ;;
    *) echo "peer-speed: unknown option $1" >&2; exit 2 ;;
    esac
done

pin=()
[[ -n "$cores" ]] && pin=(taskset -c "$cores")

game="$build/nextstop"
if [[ ! -x "$game" ]]; then
    echo "peer-speed: $game is not built (cmake --build $build --target nextstop)" >&2
    exit 1
fi
peer=/usr/games/supertuxkart
if [[ ! -x "$peer" ]]; then
    if [[ $(id -u) -ne 0 ]]; then
        echo "peer-speed: supertuxkart is missing; run as root to install it, or: sudo apt-get install supertuxkart" >&2
        exit 1
    fi
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends supertuxkart >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now() { date +%s.%N; }

# Ours: one whole level driven by the autopilot, no window, no sound device.
start=$(now)
"${pin[@]}" "$game" --headless --scene "Level$level" --autopilot --pref IsgameStarted=true --pref "SelTrain=$train" \
    --prefs "$work/prefs.db" --until LevelComplete,LevelFail >"$work/ours.log" 2>&1
end=$(now)
result=$(grep '^result:' "$work/ours.log" | tail -1)
if [[ -z "$result" ]]; then
    echo "peer-speed: the level run printed no result line:" >&2
    tail -5 "$work/ours.log" >&2
    exit 1
fi
game_seconds=$(sed -n 's/.* game_seconds=\([0-9.]*\).*/\1/p' <<<"$result")
ours_wall=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')
ours=$(awk -v g="$game_seconds" -v w="$ours_wall" 'BEGIN { printf "%.1f", g / w }')

# The peer: its timed profile of 120 s of race time with four karts, no graphics. It keeps its
# configuration under HOME, so it gets a throw-away one.
peer_seconds=120
start=$(now)
HOME="$work/home" "${pin[@]}" "$peer" --no-graphics --profile-time="$peer_seconds" --numkarts=4 --track=lighthouse \
    >"$work/peer.log" 2>&1 || true
end=$(now)
peer_wall=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')
# Its summary line: "profile: Number of frames: N time T, Average FPS: F", T in wall-clock seconds of the race
# loop (the process's start-up and loading not counted).
summary=$(grep -o 'Number of frames: [0-9]* time [0-9.]*' "$work/peer.log" | tail -1 || true)
if [[ -z "$summary" ]]; then
    echo "peer-speed: the peer printed no profile summary:" >&2
    tail -5 "$work/peer.log" >&2
    exit 1
fi
peer_frames=$(awk '{ print $4 }' <<<"$summary")
peer_loop=$(awk '{ print $6 }' <<<"$summary")
peer=$(awk -v g="$peer_seconds" -v w="$peer_loop" 'BEGIN { printf "%.1f", g / w }')
peer_whole=$(awk -v g="$peer_seconds" -v w="$peer_wall" 'BEGIN { printf "%.1f", g / w }')

echo "ours: Level$level train $train, $game_seconds s of game time in $ours_wall s (whole process): ${ours}x real time"
echo "peer: $peer_seconds s of race time, $peer_frames frames in $peer_loop s (race loop; $peer_wall s whole process):" \
    "${peer}x real time (${peer_whole}x whole process)"
awk -v a="$ours" -v b="$peer" 'BEGIN { printf "ratio: %.2f (ours whole process / peer race loop; target at least 3)\n", a / b }'

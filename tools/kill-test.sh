#!/usr/bin/env bash
# The long kill test: the suite's StoreUnderKill test with 1000 SIGKILLs instead of 50, in four lanes of 250
# (each its own store and random moments) side by side. Needs a Release build in build/ (tools/test.sh makes
# one). Usage: bash tools/kill-test.sh [KILLS_PER_LANE] [LANES]
set -euo pipefail
cd "$(dirname "$0")/.."
per_lane=${1:-250}
lanes=${2:-4}
[ -x build/tests/test_app ] || { echo "tools/kill-test.sh: build first (bash tools/test.sh)" >&2; exit 1; }
pids=()
for lane in $(seq 1 "$lanes"); do
  NS_KILL_COUNT=$per_lane NS_KILL_SEED=$((7919 * lane)) \
    build/tests/test_app --gtest_filter='StoreUnderKill.*' >"build/kill-lane-$lane.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || failed=1
  grep -E '^kills:|FAILED|Failure' "build/kill-lane-$((i + 1)).log" | sed "s/^/lane $((i + 1)): /"
done
[ $failed -eq 0 ] && echo "all $((per_lane * lanes)) kills passed" || { echo "kill test FAILED (logs: build/kill-lane-*.log)"; exit 1; }

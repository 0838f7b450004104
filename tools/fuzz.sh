#!/usr/bin/env bash
# Runs the libFuzzer targets (clang; no network): bash tools/fuzz.sh [SECONDS] [JOBS] [TARGET...]
# Builds build-fuzz with NS_FUZZ=ON, then runs each target for SECONDS (default 600) of fuzzing, JOBS at a
# time (default 3). Each starts from its corpus in tests/fuzz/corpus/<name> and keeps what it finds in
# build-fuzz/corpus/<name> (the repository corpus stays small: copy in only inputs worth keeping, such as a
# crash once mended); a crash is saved as build-fuzz/artifacts/<name>-crash-*. Logs: build-fuzz/logs/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
jobs=${2:-3}
shift $(( $# > 2 ? 2 : $# ))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(level store intlist cmdline)
bash tools/deps.sh fuzz

cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DNS_FUZZ=ON -DNS_BUILD_TESTS=OFF \
  -DNS_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}"
mkdir -p build-fuzz/logs build-fuzz/artifacts

run_one() {
  local name=$1 seconds=$2
  local max_len=4096
  case $name in level) max_len=8192 ;; store) max_len=16384 ;; cmdline) max_len=512 ;; esac
  local dict=()
  [ -f "tests/fuzz/$name.dict" ] && dict=(-dict="tests/fuzz/$name.dict")
  mkdir -p "build-fuzz/corpus/$name"
  "build-fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -max_len="$max_len" -rss_limit_mb=2048 -timeout=30 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/artifacts/$name-" "${dict[@]}" \
    "build-fuzz/corpus/$name" "tests/fuzz/corpus/$name" >"build-fuzz/logs/$name.log" 2>&1
  local rc=$?
  local last
  last=$(grep -E '^#[0-9]+' "build-fuzz/logs/$name.log" | tail -1)
  echo "$name: exit $rc; $(grep -E 'stat::number_of_executed_units' "build-fuzz/logs/$name.log" | tail -1); $last"
  return $rc
}
export -f run_one
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$1" "$2"' _ {} "$seconds"

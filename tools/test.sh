#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test,
# then does the same under AddressSanitizer and UndefinedBehaviorSanitizer.
# NS_SKIP_SANITIZE=1 skips the sanitizer pass (for a quick local run).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh test
jobs=$(nproc)

# The window tests need an X display: without one, run a private Xvfb for this run and stop it at exit.
if [ -z "${DISPLAY:-}" ]; then
  n=90
  while [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ]; do n=$((n + 1)); done
  Xvfb ":${n}" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
  export DISPLAY=":${n}"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${n}" ] && break; sleep 0.1; done
  [ -e "/tmp/.X11-unix/X${n}" ] || { echo "tools/test.sh: Xvfb did not start on :${n}" >&2; exit 1; }
fi
export LIBGL_ALWAYS_SOFTWARE=1
# Each step's wall time, for the CI budget.
step() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  echo "tools/test.sh: ${name}: $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s"
}

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DNS_WERROR=ON >/dev/null
step "Release build" cmake --build build -j "$jobs"
step "Release tests" ctest --test-dir build -j "$jobs" --output-on-failure

if [ "${NS_SKIP_SANITIZE:-0}" != "1" ]; then
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Sanitize -DNS_WERROR=ON -DNS_BUILD_BENCH=OFF >/dev/null
  step "Sanitize build" cmake --build build-sanitize -j "$jobs"
  # The level-by-locomotive matrix checks each train's tuning, which the Release pass covers; under the
  # sanitizers one train per level runs the same code, at a fraction of the time. Of levels 6 to 20 the
  # sanitizers play Level6 (platforms on the right) and Level11 (two junctions in a row) only, and the level
  # checker's thirty plays of a creator's file stay with the Release pass. Likewise the crossing and
  # road-traffic plays, which repeat one mechanism on every level, run on Level1 only here; the pictures of the
  # other trains and the points, which play long stretches of Level6 and Level16 for one frame each, are left
  # to the Release pass (the short dummy-train and points plays cover the same code here). The kill test's
  # child is the sanitized binary too; 20 kills of it (50 in the Release pass, 1000 in tools/kill-test.sh).
  # Mesa's shader cache writes from a thread of its own; a picture test ending while it writes leaves the leak
  # check's stop-the-world scanning a half-made thread-local block, and it crashes after the test passed. The
  # sanitizer pass compiles its shaders afresh instead (the Release pass keeps the cache).
  NS_KILL_COUNT=20 MESA_SHADER_CACHE_DISABLE=true ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    step "Sanitize tests" ctest --test-dir build-sanitize -j "$jobs" --output-on-failure \
    -E 'LevelsAndLocomotives/.*Train[2-6] |LaterLevels/.*/Level([7-9]|10|1[2-9]|20)Train|CreatorFolder.CheckLevels|Levels/(CrossingPlay|TrafficPlayLevel)\..*/Level([02-9]|[1-9][0-9])  #|DummyTrainPictures\.'
fi

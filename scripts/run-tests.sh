#!/usr/bin/env bash
# Every run of make test after the build: the clang pass, the battle tests in a plain build, the
# release build of the game and the stand-in with warnings as errors, each case of the test build
# in a process of its own (CTest), and each test program whole with its cases shuffled. The two
# runs of the test build take two time zones far from UTC and from each other (+14:00 and -03:30),
# so a verdict that leans on the zone of the machine fails here.
# The plain and the release builds run beside the others; their logs are printed at the end.
# usage: scripts/run-tests.sh BUILD_DIR   (JOBS, TEST_JOBS, TEST_SEED and RELEASE_DIR, default
# build/release, from the environment)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: run-tests.sh BUILD_DIR}
jobs=${JOBS:-$(nproc)}
test_jobs=${TEST_JOBS:-$(( 2 * $(nproc) ))}
seed=${TEST_SEED:-7}
failed=()

plain_log=$build/plain-battle.log
JOBS=$jobs bash scripts/plain-battle-tests.sh >"$plain_log" 2>&1 &
plain=$!
# The release flags differ from the test build's (optimised, no sanitizers): GCC's -O2 analyses
# see faults the debug builds do not. Configured as `make release` configures it, with warnings as
# errors on top, so ccache and the build folder serve both.
release_dir=${RELEASE_DIR:-build/release}
release_log=$build/release-build.log
{
  bash scripts/configure-release.sh "$release_dir" ON >/dev/null &&
    cmake --build "$release_dir" -j "$jobs" --target game backend-standin
} >"$release_log" 2>&1 &
release=$!

step() { # name command...
  local name=$1 start=$SECONDS
  shift
  echo "== $name"
  if "$@"; then
    echo "== $name: passed ($(( SECONDS - start )) s)"
  else
    echo "== $name: FAILED ($(( SECONDS - start )) s)"
    failed+=("$name")
  fi
}

step clang bash scripts/check-clang.sh "$build/compile_commands.json"
step "tests, each case alone (TZ=America/St_Johns)" \
  env TZ=America/St_Johns ctest --test-dir "$build" --output-on-failure -j "$test_jobs"
step "tests, each program whole (TZ=Pacific/Kiritimati)" \
  env TZ=Pacific/Kiritimati bash scripts/run-tests-whole.sh "$build" "$seed" "$jobs"

start=$SECONDS
echo "== battle tests, plain build"
if wait $plain; then
  tail -n 3 "$plain_log"
  echo "== battle tests, plain build: passed (waited $(( SECONDS - start )) s)"
else
  tail -n 60 "$plain_log"
  echo "== battle tests, plain build: FAILED (its log: $plain_log)"
  failed+=("battle tests, plain build")
fi

start=$SECONDS
echo "== release build, warnings as errors"
if wait $release; then
  echo "== release build, warnings as errors: passed (waited $(( SECONDS - start )) s)"
else
  grep -E 'error|warning' "$release_log" | head -n 60 || tail -n 60 "$release_log"
  echo "== release build, warnings as errors: FAILED (its log: $release_log)"
  failed+=("release build")
fi

if [ ${#failed[@]} -gt 0 ]; then
  printf 'test: failed: %s\n' "${failed[@]}" >&2
  exit 1
fi
echo "test: every run passed"

#!/usr/bin/env bash
# The battle tests once more in a plain debug build: no sanitizers, no optimisation. The sanitized
# build lays memory out otherwise and can hide a fault of object lifetimes that this build shows.
# Builds only the battle test program and runs it whole, its cases in one process, shuffled.
# Usage: plain-battle-tests.sh [build dir]   (default: build/plain)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/plain}
jobs=${JOBS:-$(nproc)}
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O0" -DGAME_SANITIZE=OFF \
    ${GAME_LINK_JOBS:+-DGAME_LINK_JOBS=$GAME_LINK_JOBS}
fi
cmake --build "$dir" -j "$jobs" --target config_pack game_battle_tests
program=$(find "$dir/tests" -maxdepth 1 -type f -name game_battle_tests -perm -u+x | head -n 1)
[ -n "$program" ] || { echo "plain-battle-tests: no game_battle_tests in $dir/tests" >&2; exit 1; }
"$program" --gtest_shuffle --gtest_brief=1

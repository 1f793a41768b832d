#!/usr/bin/env bash
# Configures the release build, one way for `make release`, `make bench` and the release check of
# make test: optimised as shipped, warnings as errors. No debug information: the -O2 analyses that
# the check is for do not need it, and it would triple the build's size on disk.
# usage: scripts/configure-release.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/release}
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DGAME_TESTS=OFF -DGAME_BENCH=ON -DGAME_WERROR=ON

#!/usr/bin/env bash
# Configures the release build, one way for `make release`/`make run`, `make bench` and the release
# check of make test: optimised as shipped. WERROR (default OFF) makes a warning an error: the user's
# commands show warnings and go on, so a newer compiler's new warning does not stop them, while the
# check of make test passes ON. One folder serves both: a switch recompiles, from ccache once each
# form has been built. No debug information: the -O2 analyses that the check is for do not need it,
# and it would triple the build's size on disk.
# usage: scripts/configure-release.sh [BUILD_DIR] [WERROR]   (default build/release OFF)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/release}
werror=${2:-OFF}
case $werror in
  ON | OFF) ;;
  *)
    echo "configure-release: WERROR is ON or OFF, got $werror" >&2
    exit 2
    ;;
esac
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DGAME_TESTS=OFF -DGAME_BENCH=ON -DGAME_WERROR="$werror"

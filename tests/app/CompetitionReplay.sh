#!/usr/bin/env bash
# `game --competition` twice with one seed, each against a fresh stand-in and data folder: both
# challenges must end on the same battle hash.
# usage: CompetitionReplay.sh BUILD_DIR CONTENT_DIR WORK_DIR SECONDS SEED
set -euo pipefail
build=$1 content=$2 work=$3 seconds=$4 seed=$5
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
rm -rf "$work"
mkdir -p "$work"
# Both clocks pinned (run-with-backend.sh), away from the stand-in's nightly settlement.
play() { # name
  bash "$scripts/run-with-backend.sh" "$build" "$work/$1" "$content" "$seconds" --virtual-clock \
    --start-time 2025-01-01T00:00:00Z --competition --seed "$seed" >"$work/$1.log" 2>&1 || echo "replay: run $1 exited $?" >>"$work/$1.log"
}
play a &
play b &
wait
hash() { grep -m1 '^battle hash: ' "$work/$1.log" | cut -d' ' -f3 || true; }
ha=$(hash a) hb=$(hash b)
echo "replay: seed $seed gives ${ha:-no hash} and ${hb:-no hash}"
if [ -z "$ha" ] || [ "$ha" != "$hb" ]; then
  for r in a b; do tail -n 5 "$work/$r.log" >&2; done
  echo "replay: the competition battle does not replay" >&2
  exit 1
fi
echo "replay: the competition battle replays exactly"

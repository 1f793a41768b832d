#!/usr/bin/env bash
# `game --competition` twice on one data folder (the stand-in's database is kept in it): the second
# run, the next morning, starts with the defence team it saved, and its challenges must still start
# and count.
# usage: CompetitionAgain.sh BUILD_DIR CONTENT_DIR WORK_DIR SECONDS SEED
set -uo pipefail
build=$1 content=$2 work=$3 seconds=$4 seed=$5
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
rm -rf "$work"
mkdir -p "$work"
play() { # log start
  bash "$scripts/run-with-backend.sh" "$build" "$work/data" "$content" "$seconds" --virtual-clock \
    --start-time "$2" --competition --seed "$seed" >"$work/$1.log" 2>&1
  echo "again: run $1 exits $?"
}
play first 2025-01-01T08:00:00Z
play second 2025-01-02T09:00:00Z
grep -E "^competition: (challenges|the result|the battle did not|a result)" "$work/second.log"

#!/usr/bin/env bash
# Two players on one backend, each `game --competition` with a data folder of its own. The player
# defends with one hero, the rival with all it owns: the rival beats the player on two days; the
# player's next run loses to the rival, challenges again after that loss, then takes revenge from
# its records, and every result counts.
# usage: CompetitionRevenge.sh BUILD_DIR CONTENT_DIR WORK_DIR SECONDS SEED RIVAL_SEED
set -uo pipefail
build=$1 content=$2 work=$3 seconds=$4 seed=$5 rival=$6
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
rm -rf "$work"
mkdir -p "$work"
play() { # name folder start seed [option...]
  local name=$1 folder=$2 start=$3 seed=$4
  shift 4
  BACKEND_DB="$work/backend.db" bash "$scripts/run-with-backend.sh" "$build" "$work/$folder" "$content" "$seconds" \
    --virtual-clock --start-time "$start" --competition --seed "$seed" "$@" >"$work/$name.log" 2>&1
  echo "revenge: run $name exits $?"
  grep -E "^competition: (challenges|the result|battle:|takes revenge|BattleReportView|a result|no challenger|defence)" \
    "$work/$name.log"
}
# Each opponent counts once a day: the rival's second run and the player's are on the next day.
play player-first player 2025-01-01T08:00:00Z "$seed" --competition-team 1
play rival-first rival 2025-01-01T09:00:00Z "$rival"
play rival-second rival 2025-01-02T10:00:00Z "$rival"
play player-second player 2025-01-02T11:00:00Z "$seed"

#!/usr/bin/env bash
# `game --competition` when the stand-in refuses the entry (its clock in the nightly window that
# closes the competition from 22:00 to midnight): the run says so, and when it opens, and the game
# exits non-zero.
# usage: CompetitionRefused.sh BUILD_DIR CONTENT_DIR WORK_DIR SECONDS
set -uo pipefail
build=$1 content=$2 work=$3 seconds=$4
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
rm -rf "$work"
mkdir -p "$work"
bash "$scripts/run-with-backend.sh" "$build" "$work/data" "$content" "$seconds" --virtual-clock \
  --start-time 2025-01-01T22:30:00Z --competition --seed 7 >"$work/log" 2>&1
rc=$?
tail -n 5 "$work/log"
[ "$rc" != 0 ] || { echo "refused: the refused entry exits 0"; exit 1; }
grep -q "competition: the competition did not open" "$work/log" || { echo "refused: the run did not stop at the entry"; exit 1; }
grep -q "the competition entry failed or its result did not count" "$work/log" || { echo "refused: no reason given"; exit 1; }
grep -q "did not open: it is the daily closed window of the settlement (from 2025-01-01T22:00:00.*); it opens at 2025-01-02T00:00:00" "$work/log" ||
  { echo "refused: the closed window and when it opens are not said"; exit 1; }
echo "refused: the refused entry exits $rc"

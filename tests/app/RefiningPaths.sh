#!/usr/bin/env bash
# A player who comes back several times a day on one data folder and one stand-in: the home screen
# offers the next chapter each time, chapter 9 is reached, and the equipment screen's refining paths
# are played through their buttons as the chapters open them: promote, baptize, resonance, inherit.
# usage: RefiningPaths.sh BUILD_DIR CONTENT_DIR WORK_DIR SECONDS SEED
set -uo pipefail
build=$1 content=$2 work=$3 seconds=$4 seed=$5
here=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
n=0
for start in 2025-01-01T08:00:00Z 2025-01-01T12:30:00Z 2025-01-01T19:00:00Z 2025-01-01T22:30:00Z \
             2025-01-02T00:40:00Z 2025-01-02T08:00:00Z 2025-01-02T12:30:00Z 2025-01-02T19:00:00Z \
             2025-01-02T22:30:00Z; do
  n=$((n + 1))
  bash "$here/scripts/run-with-backend.sh" "$build" "$work/data" "$content" "$seconds" --virtual-clock \
    --seed "$seed" --start-time "$start" >"$work/$n.log" 2>&1 || fail "session $n exits $?: $(tail -n 5 "$work/$n.log")"
  grep -q "\[error\]" "$work/$n.log" && fail "session $n: $(grep -m1 '\[error\]' "$work/$n.log")"
done
cat "$work"/[0-9].log >"$work/all.log"
grep -q "^player: enters chapter 9$" "$work/all.log" ||
  fail "chapter 9 was not entered: $(grep -h '^player: chapter [0-9]* run ends' "$work"/[0-9].log | tail -n 3)"
grep -q "^player: chapter 8 run ends: passed" "$work/all.log" || fail "chapter 8 was not passed"
grep -q "^player: promote: EquipTipsView's promote button turns .* into .* red star" "$work/all.log" ||
  fail "no promotion: $(grep -h '^player: promote' "$work/all.log" | tail -n 1)"
grep -q "^player: baptize: EquipBaptizeView's baptize button on .* -> " "$work/all.log" ||
  fail "no baptize: $(grep -h '^player: baptize' "$work/all.log" | tail -n 1)"
grep -q "^player: resonance: EquipResonanceView at level" "$work/all.log" || fail "the resonance screen never opened"
grep -q "^player: inherit: locked" "$work/1.log" || fail "inherit is open before its chapter"
grep -q "^player: inherit: EquipInheritView shows the inherit level" "$work/all.log" || fail "the inherit screen never opened"
echo "1 passed, 0 failed"

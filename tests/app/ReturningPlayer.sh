#!/usr/bin/env bash
# A new player's session, then the same player an hour later on one data folder and one stand-in:
# the second session plays the chapter the home screen offers through its start button, and each
# log is what a player would read (no markup) and ends on the session's summary.
# usage: ReturningPlayer.sh BUILD_DIR CONTENT_DIR WORK_DIR SECONDS SEED
set -uo pipefail
build=$1 content=$2 work=$3 seconds=$4 seed=$5
here=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
play() { # log start-time
  bash "$here/scripts/run-with-backend.sh" "$build" "$work/data" "$content" "$seconds" --virtual-clock \
    --seed "$seed" --start-time "$2" >"$work/$1.log" 2>&1
}
play first 2025-01-01T08:00:00Z || fail "the first session exits $?: $(tail -n 5 "$work/first.log")"
grep -q "^player: chapter 1 run ends: passed" "$work/first.log" ||
  fail "the first session did not pass chapter 1: $(grep '^player: chapter' "$work/first.log")"
play second 2025-01-01T09:00:00Z || fail "the second session exits $?: $(tail -n 5 "$work/second.log")"
grep -q "^player: home offers .* (chapter 2, " "$work/second.log" ||
  fail "the home screen does not offer chapter 2: $(grep '^player: home offers' "$work/second.log")"
grep -q "^player: presses MainView's start button" "$work/second.log" || fail "the start button was not pressed"
grep -q "^player: enters chapter 2$" "$work/second.log" || fail "chapter 2 was not entered"
grep -q "^player: chapter 2 run ends: " "$work/second.log" || fail "no chapter 2 run ended"
grep -q "^player: chapter 1 run ends" "$work/second.log" && fail "the second session replayed chapter 1"
for log in first second; do
  f="$work/$log.log"
  grep -niE "<(color|size|b|i)[=>]|</(color|size|b|i)>" "$f" | head -3 | grep . && fail "$log: a line carries markup"
  for line in "^summary: [0-9]+ chapter run\(s\) played, [0-9]+ passed" "^summary: [0-9]+ elite run\(s\) played" \
              "^summary: currencies:" "^summary: [0-9]+ purchase\(s\)" "^summary: level-ups:" \
              "^summary: [1-9][0-9]* screen\(s\) opened \(.*MainView"; do
    grep -qE "$line" "$f" || fail "$log: no line like '$line'"
  done
  # A paid order grants VIP experience, which the shop keeps outside the bag.
  if grep -qE "^summary: [1-9][0-9]* purchase" "$f"; then
    grep -qE "^summary: currencies:.*特权经验 \+[1-9]" "$f" || fail "$log: purchases, but no VIP experience gained"
  fi
  grep -m3 "^player: player:" "$f" | grep . && fail "$log: a line says its prefix twice"
  grep -m3 "claims \"\"" "$f" | grep . && fail "$log: a claim names nothing"
  grep -m3 "names no deploy class \"SkillDeployCoppersReq" "$f" | grep . &&
    fail "$log: a warning for an out-of-battle skill the battle does not cast"
  # No cost above the balance the screen showed.
  awk '/^player: the store \(StoreView\) opens on its TianXia tab/ { for (i = 1; i <= NF; i++) if ($i == "JiangHuLing") held = $(i - 1) }
       /^player: the store: buys / { for (i = 1; i <= NF; i++) if ($i == "JiangHuLing," && $(i - 1) + 0 > held + 0) { print; bad = 1 } }
       END { exit bad }' "$f" || fail "$log: the store sold beyond the JiangHuLing shown"
done
grep -q "^player: level .*: wave 1 of [0-9]" "$work/second.log" || fail "the chapter run shows no waves"
echo "1 passed, 0 failed"

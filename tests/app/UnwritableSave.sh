#!/usr/bin/env bash
# A save folder that cannot take the save (here a file stands where its folder goes, which stops
# a write even for root): the first failed save is told in an alert, the game stops at once and
# exits non-zero, the reason named.
# usage: UnwritableSave.sh BUILD_DIR CONTENT_DIR WORK_DIR
set -uo pipefail
build=$1 content=$2 work=$3
here=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$work" && mkdir -p "$work/data"
out="$work/out.txt"
fail() { echo "FAIL: $*"; cat "$out"; exit 1; }
touch "$work/data/UserData"
start=$(date +%s)
bash "$here/scripts/run-with-backend.sh" "$build" "$work/data" "$content" 600 --virtual-clock >"$out" 2>&1
rc=$?
[ "$rc" != 0 ] || fail "a session whose save fails exits 0"
grep -q "^game: the save cannot be written in .*/UserData: .*; the game stops" "$out" ||
  fail "no line says the save cannot be written"
grep -q "^game: alert (UIAlertView): 存档无法写入" "$out" || fail "no alert tells the player"
grep -q "time limit of 600 s reached" "$out" && fail "the game played on to its time limit"
[ "$(grep -c "the save was not written" "$out")" -le 3 ] || fail "the game went on failing to save"
echo "ended after $(($(date +%s) - start)) s"
echo "1 passed, 0 failed"

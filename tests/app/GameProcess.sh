#!/usr/bin/env bash
# The game as a process: its help, a refused argument, a quit signal and a start-up that gives up.
# usage: GameProcess.sh GAME CONTENT_DIR WORK_DIR CASE
# Nothing listens on 127.0.0.1:9, so the backend is down for the whole run.
set -uo pipefail
game=$1 content=$2 work=$3 case=$4
rm -rf "$work" && mkdir -p "$work"
out="$work/out.txt"
fail() { echo "FAIL: $*"; cat "$out"; exit 1; }

case $case in
help)
  "$game" --help >"$out" 2>&1 || fail "--help exits non-zero"
  for part in "--seconds N" "default 20" "--system-language NAME" "ChineseSimplified" "--data-dir DIR" \
              "--content-dir DIR" "--level ID" "--seed N" "--start-time ISO"; do
    grep -qF -- "$part" "$out" || fail "the help lacks '$part'"
  done
  ;;
bad-argument)
  for args in "--seconds nan" "--seed 18446744073709551616" "--backend http://" "--data-dir --seconds 5"; do
    # shellcheck disable=SC2086
    "$game" $args >"$out" 2>&1
    rc=$?
    [ "$rc" = 2 ] || fail "'$args' exits $rc, not 2"
    grep -q "^usage: game" "$out" || fail "'$args' prints no usage line"
  done
  "$game" --content-dir "$content" --level 999 >"$out" 2>&1
  rc=$?
  [ "$rc" = 2 ] || fail "an unknown level exits $rc, not 2"
  grep -q "999 is not a level of the demo chapter; the levels are 1" "$out" || fail "no valid range is named"
  "$game" --content-dir "$work/missing" >"$out" 2>&1 && fail "a missing content folder is accepted"
  grep -qF "$work/missing" "$out" || fail "the error does not name the content folder"
  ;;
signal)
  "$game" --data-dir "$work/data" --content-dir "$content" --seconds 0 --backend http://127.0.0.1:9 \
    >"$out" 2>&1 &
  pid=$!
  for _ in $(seq 1 600); do
    grep -q "\[Loader\] step" "$out" && break
    sleep 0.05
  done
  grep -q "\[Loader\] step" "$out" || { kill -KILL "$pid"; fail "the game did not start"; }
  kill -TERM "$pid"
  wait "$pid"
  rc=$?
  [ "$rc" = 143 ] || fail "SIGTERM gives exit code $rc, not 143"
  grep -q "^game: ran [0-9]* frames" "$out" || fail "no 'game: ran' line after SIGTERM"
  grep -q "^game: stopped by SIGTERM" "$out" || fail "no line says the signal stopped it"
  ;;
gives-up)
  "$game" --data-dir "$work/data" --content-dir "$content" --seconds 600 --virtual-clock \
    --backend http://127.0.0.1:9 >"$out" 2>&1
  rc=$?
  [ "$rc" = 1 ] || fail "a start-up that gives up exits $rc, not 1"
  grep -q "^game: the start-up gave up: CheckTime still fails after 12 retries" "$out" ||
    fail "no line says why it gave up"
  ;;
*)
  echo "unknown case $case" && exit 2
  ;;
esac
echo "1 passed, 0 failed"

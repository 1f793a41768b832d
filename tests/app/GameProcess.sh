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
              "--content-dir DIR" "--level ID" "--seed N" "--start-time INSTANT"; do
    grep -qF -- "$part" "$out" || fail "the help lacks '$part'"
  done
  # The developer options are offered exactly by a build that takes them.
  if "$game" --gm --help >/dev/null 2>&1; then offered=yes; else offered=no; fi
  for option in --gm --autotest; do
    if grep -qF -- "$option" "$out"; then listed=yes; else listed=no; fi
    [ "$listed" = "$offered" ] || fail "the help lists $option: $listed; the build takes it: $offered"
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
  "$game" --content-dir "$content" --level abc >"$out" 2>&1
  rc=$?
  [ "$rc" = 2 ] || fail "'--level abc' exits $rc, not 2"
  grep -q "abc is not a level of the demo chapter; the levels are 1 to [0-9]" "$out" ||
    fail "'--level abc' does not name the content's levels"
  grep -q "2147483647" "$out" && fail "'--level abc' names a range that is not the content's"
  # A device language the demo texts do not have is said to change nothing on screen.
  "$game" --content-dir "$content" --system-language English --level 999 >"$out" 2>&1
  grep -q "the device reports English; the game's texts stay Chinese (the demo texts are Chinese only)" "$out" ||
    fail "--system-language English does not say the texts stay Chinese"
  # A package that is not on sale is refused before the start-up, nothing else runs.
  for package in abc 99999 -1; do
    timeout 10 "$game" --data-dir "$work/data" --content-dir "$content" --seconds 600 --buy "$package" \
      --backend http://127.0.0.1:9 >"$out" 2>&1
    rc=$?
    [ "$rc" = 2 ] || fail "'--buy $package' exits $rc, not 2"
    grep -qF -- "--buy $package: no such package in the MallItem table; the packages are 1001" "$out" ||
      fail "'--buy $package' does not say it is no package"
    grep -q "Loader" "$out" && fail "'--buy $package' started the game"
  done
  "$game" --content-dir "$work/missing" >"$out" 2>&1 && fail "a missing content folder is accepted"
  grep -qF "$work/missing" "$out" || fail "the error does not name the content folder"
  ;;
signal)
  # Each quit signal quits as the game does: the final save, a line naming it, 128 + its number.
  for sig in TERM:143 HUP:129 INT:130; do
    name=${sig%%:*} code=${sig##*:}
    # Emptied here, not only by the redirection below: that runs in the child, which a loaded
    # machine may start after the wait has already read the last signal's output.
    : >"$out"
    "$game" --data-dir "$work/data" --content-dir "$content" --seconds 0 --backend http://127.0.0.1:9 \
      >"$out" 2>&1 &
    pid=$!
    # Up to a minute by the clock: a loaded machine may be slow to start it.
    deadline=$((SECONDS + 60))
    until grep -q "\[Loader\] step" "$out" || ! kill -0 "$pid" 2>/dev/null || ((SECONDS >= deadline)); do
      sleep 0.05
    done
    if ! grep -q "\[Loader\] step" "$out"; then
      if kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid"
        fail "the game did not start within a minute"
      fi
      wait "$pid"
      fail "the game exited with $? before its start-up"
    fi
    kill -"$name" "$pid"
    wait "$pid"
    rc=$?
    [ "$rc" = "$code" ] || fail "SIG$name gives exit code $rc, not $code"
    grep -q "^game: ran [0-9]* frames" "$out" || fail "no 'game: ran' line after SIG$name"
    grep -q "^game: stopped by SIG$name" "$out" || fail "no line says SIG$name stopped it"
    grep -q "did not end in time" "$out" && fail "SIG$name is reported as a run out of time"
  done
  ;;
clock)
  # The virtual calendar starts where the folder's save left it, never before: its last session's
  # end, else (a save from the wall clock) now; a new folder starts on the fixed date; --start-time wins.
  start() { # data-dir [option...]
    local dir=$1
    shift
    "$game" --data-dir "$dir" --content-dir "$content" --seconds 0.2 --virtual-clock \
      --backend http://127.0.0.1:9 "$@" >"$out" 2>&1
    grep -m1 "^game: virtual clock from" "$out"
  }
  mkdir -p "$work/new" "$work/kept" "$work/walled/UserData"
  start "$work/new" | grep -q "from 2025-01-01T00:00:00Z (UTC, a new player's start)" ||
    fail "a new folder does not start on the fixed date"
  echo "2026-03-04T05:06:07Z" >"$work/kept/LastClock"
  start "$work/kept" | grep -q "from 2026-03-04T05:06:07Z (UTC, where this save's last session ended)" ||
    fail "the calendar does not go on from the last session's end"
  start "$work/kept" --start-time 2025-06-01T00:00:00Z | grep -q "from 2025-06-01T00:00:00Z (UTC, --start-time)" ||
    fail "--start-time does not set the start"
  echo x >"$work/walled/UserData/1"
  year=$(date -u +%Y)
  start "$work/walled" | grep -q "from $year-.* (UTC, now: this save was made on the wall clock)" ||
    fail "a save without a kept calendar does not start now"
  ;;
gives-up)
  # Within ten seconds of game time: the frames the run took, not the wall clock, decide.
  "$game" --data-dir "$work/data" --content-dir "$content" --seconds 600 --virtual-clock \
    --backend http://127.0.0.1:9 >"$out" 2>&1
  rc=$?
  [ "$rc" = 1 ] || fail "a start-up that gives up exits $rc, not 1"
  grep -q "^game: the start-up gave up: CheckTime still fails after 3 retries" "$out" ||
    fail "no line says why it gave up"
  took=$(sed -n 's/^game: ran [0-9]* frames in \([0-9.]*\) s;.*/\1/p' "$out")
  [ -n "$took" ] || fail "no 'game: ran' line"
  awk -v t="$took" 'BEGIN { exit !(t < 10) }' || fail "the start-up gave up after $took s of game time, not within 10 s"
  grep -q "^game: the start-up gave up: .*backend http://127.0.0.1:9; --backend URL sets another" "$out" ||
    fail "the last line names neither the address tried nor --backend"
  ;;
*)
  echo "unknown case $case" && exit 2
  ;;
esac
echo "1 passed, 0 failed"

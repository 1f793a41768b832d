#!/usr/bin/env bash
# A headless start that cannot go on says why and exits non-zero within a bound of game time:
#   silent-backend  a backend that takes the connection and never answers: the start-up gives up
#                   at the time check's first time-out, with no retry to wait out another one,
#                   within 15 s of game time, naming the address tried and --backend;
#   signal          SIGTERM while a request to that backend is in flight ends it at once;
#   damaged-cloud   a byte of the account's stored copy flipped, so its download fails, and no
#                   local archive: the save step gives up within 30 s of game time, naming the cause.
# usage: HeadlessStart.sh BUILD_DIR CONTENT_DIR WORK_DIR CASE
set -uo pipefail
build=$1 content=$2 work=$3 case=$4
here=$(cd "$(dirname "$0")/../.." && pwd)
game="$build/app/game"
rm -rf "$work" && mkdir -p "$work/data"
out="$work/out.txt"
: >"$out"
fail() {
  echo "FAIL: $*"
  cat "$out"
  exit 1
}
# Game time of the run, from its "game: ran" line.
game_time() { sed -n 's/^game: ran [0-9]* frames in \([0-9.]*\) s;.*/\1/p' "$out"; }
within() { # seconds what
  local took
  took=$(game_time)
  [ -n "$took" ] || fail "no 'game: ran' line"
  awk -v t="$took" -v limit="$1" 'BEGIN { exit !(t < limit) }' || fail "$2 after $took s of game time, not within $1 s"
}

# A loopback port that accepts connections and never answers; its address is printed first.
silent_listener() {
  python3 -c '
import socket, sys, time
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen(64)
print(s.getsockname()[1], flush=True)
held = []
while True:
    c, _ = s.accept()
    held.append(c)
' >"$work/port" &
  listener=$!
  trap 'kill "$listener" 2>/dev/null' EXIT
  for _ in $(seq 1 200); do
    [ -s "$work/port" ] && break
    sleep 0.05
  done
  [ -s "$work/port" ] || fail "the silent listener did not start"
  url="http://127.0.0.1:$(head -1 "$work/port")"
}

case $case in
silent-backend)
  silent_listener
  "$game" --data-dir "$work/data" --content-dir "$content" --seconds 600 --virtual-clock --backend "$url" \
    >"$out" 2>&1
  rc=$?
  [ "$rc" = 1 ] || fail "a start-up against a silent backend exits $rc, not 1"
  grep -q "the backend did not answer within 10 s" "$out" || fail "no line says the backend did not answer"
  grep -q "^game: the start-up gave up: CheckTime is not retried after a time-out: .*the backend did not answer" "$out" ||
    fail "the give-up line does not say the time check's time-out ended the start-up"
  grep -q "headless run: retry" "$out" && fail "a retry was tapped after a time-out"
  # The version check's time-out lets its step pass; the time check's ends the start-up: no more.
  timeouts=$(grep -c "Cloud function GetVersion failed: the backend did not answer\|Server time failed: the backend did not answer" "$out")
  [ "$timeouts" = 2 ] || fail "$timeouts requests timed out, not the version check's and the time check's"
  grep -q "^game: the start-up gave up: .*(backend $url; --backend URL sets another)" "$out" ||
    fail "the give-up line names neither the address tried nor --backend"
  within 15 "the start-up gave up"
  ;;
signal)
  silent_listener
  "$game" --data-dir "$work/data" --content-dir "$content" --seconds 600 --virtual-clock --backend "$url" \
    >"$out" 2>&1 &
  pid=$!
  deadline=$((SECONDS + 60))
  until grep -q "\[Loader\] step" "$out" || ! kill -0 "$pid" 2>/dev/null || ((SECONDS >= deadline)); do
    sleep 0.05
  done
  grep -q "\[Loader\] step" "$out" || fail "the game did not reach its start-up"
  # The first request is on its way and has ten seconds before its own time-out.
  sleep 1
  kill -TERM "$pid"
  wait "$pid"
  rc=$?
  [ "$rc" = 143 ] || fail "SIGTERM gives exit code $rc, not 143"
  grep -q "Request aborted" "$out" || fail "the request in flight was not ended by the signal"
  grep -q "did not answer" "$out" && fail "the game waited for the request's time-out"
  grep -q "^game: stopped by SIGTERM" "$out" || fail "no line says SIGTERM stopped it"
  ;;
damaged-cloud)
  # A bound account's session puts its save in the cloud.
  bash "$here/scripts/run-with-backend.sh" "$build" "$work/data" "$content" 30 --virtual-clock \
    --start-time 2025-01-01T00:00:00Z --buy 1001 >"$out" 2>&1 || fail "the first session failed"
  db="$work/data/backend.db"
  [ "$(sqlite3 "$db" 'SELECT count(*) FROM saves WHERE progress > 0')" -ge 1 ] ||
    fail "the first session left no cloud copy"
  # One byte of the stored slot flipped (the stand-in keeps the bytes in files beside its database
  # and serves none that fail their hash), and the local archive gone.
  python3 - "$db.saves" <<'PY' || fail "the cloud copy cannot be changed"
import pathlib, sys
slots = [p for p in pathlib.Path(sys.argv[1]).rglob("*") if p.is_file() and p.name != "lock"]
assert slots, "no stored slot"
for p in slots:
    b = bytearray(p.read_bytes())
    b[len(b) // 2] ^= 0x40
    p.write_bytes(bytes(b))
PY
  rm -rf "$work/data/UserData" "$work/data/LastClock"
  : >"$out"
  bash "$here/scripts/run-with-backend.sh" "$build" "$work/data" "$content" 600 --virtual-clock \
    --start-time 2025-01-01T02:00:00Z >"$out" 2>&1
  rc=$?
  [ "$rc" = 1 ] || fail "a start on a damaged cloud copy exits $rc, not 1"
  grep -q "^game: the save cannot be loaded: the cloud copy cannot be fetched (the download: .*) after 3 retries" "$out" ||
    fail "no line names the failing download of the cloud copy"
  grep -q "time limit of 600 s reached" "$out" && fail "the game waited for its time limit"
  within 30 "the start gave up"
  ;;
*)
  echo "unknown case $case" && exit 2
  ;;
esac
echo "1 passed, 0 failed"

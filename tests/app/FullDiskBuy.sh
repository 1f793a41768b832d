#!/usr/bin/env bash
# A purchase whose grant meets a full disk: the data folder is a small disk of its own (a tmpfs in a
# private mount namespace), filled up as the order is opened. The run ends
# cleanly and non-zero, naming the order it leaves open, never calling it completed; with room again
# the next start delivers the order once.
# usage: FullDiskBuy.sh BUILD_DIR CONTENT_DIR WORK_DIR
set -uo pipefail
build=$1 content=$2 work=$3
here=$(cd "$(dirname "$0")/../.." && pwd)
if [ -z "${FULL_DISK_INSIDE:-}" ]; then
  # A user namespace gives the mount to whoever runs this; without one there is no small disk.
  if ! unshare -rm sh -c "mkdir -p /tmp && mount -t tmpfs -o size=1m tmpfs /mnt 2>/dev/null || exit 1" 2>/dev/null; then
    echo "skipped: no private mount namespace here (unshare -rm)"
    exit 0
  fi
  FULL_DISK_INSIDE=1 exec unshare -rm bash "$0" "$@"
fi
rm -rf "$work" && mkdir -p "$work/data"
fail() { echo "FAIL: $*"; tail -n 30 "$work/first.log"; exit 1; }
mount -t tmpfs -o size=16m tmpfs "$work/data" || fail "the small disk cannot be mounted"
# The stand-in's database is on the big disk: only the game's own folder fills up.
export BACKEND_DB=$work/backend.db

# The game talks to the stand-in through a proxy that fills the disk as the order is opened.
python3 "$here/tests/app/FillingProxy.py" "$work/proxy-port" "$work/first.log" "$work/data/filler" &
proxy=$!
trap 'kill "$proxy" 2>/dev/null' EXIT
for _ in $(seq 1 600); do
  [ -s "$work/proxy-port" ] && break
  kill -0 "$proxy" 2>/dev/null || fail "the proxy did not start"
  sleep 0.05
done
[ -s "$work/proxy-port" ] || fail "the proxy did not start"
bash "$here/scripts/run-with-backend.sh" "$build" "$work/data" "$content" 300 --virtual-clock \
  --start-time 2025-01-01T08:00:00Z --buy 1001 --backend "http://127.0.0.1:$(cat "$work/proxy-port")" \
  >"$work/first.log" 2>&1
rc=$?
[ "$rc" != 0 ] || fail "a purchase whose save meets a full disk exits 0"
[ "$rc" -lt 128 ] || fail "the run ended by signal $((rc - 128)), not cleanly"
grep -q "No space left on device" "$work/first.log" || fail "the full disk is not named"
grep -q "^buy: completed" "$work/first.log" && fail "the run calls the purchase completed"
order=$(grep -o "^buy: not completed: order [0-9a-f]*" "$work/first.log" | head -n 1)
[ -n "$order" ] || fail "the run does not name the order it leaves open"
order=${order#buy: not completed: order }
order=${order%% *}
grep -q "^buy: order $order status Create" "$work/first.log" || fail "the order's status is not named"

# Room again: the next start takes the order up and delivers it once.
rm -f "$work/data/filler"
bash "$here/scripts/run-with-backend.sh" "$build" "$work/data" "$content" 60 --virtual-clock \
  >"$work/second.log" 2>&1
rc=$?
[ "$rc" = 0 ] || { tail -n 30 "$work/second.log"; fail "the next start exits $rc"; }
delivered=$(grep -c "purchases: order $order rewarded\|purchases: order $order was delivered before" "$work/second.log")
[ "$delivered" = 1 ] || { tail -n 30 "$work/second.log"; fail "the next start delivers order $order $delivered times"; }
grep -q "purchases: order $order complete" "$work/second.log" || fail "the next start does not complete order $order"
grep -q "ledger: balanced" "$work/second.log" || fail "the next session's books do not balance"
echo "1 passed, 0 failed"

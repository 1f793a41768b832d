#!/usr/bin/env bash
# Plays a new player's session three times on the virtual clock, each against a fresh stand-in
# and data folder: twice with one seed, once with another. The two runs of one seed must end on the
# same session hash with the same log (timestamps and the stand-in's port aside); the other seed
# must end on another hash.
# usage: scripts/replay-check.sh BUILD_DIR CONTENT_DIR WORK_DIR SECONDS SEED OTHER_SEED
set -euo pipefail
build=$1 content=$2 work=$3 seconds=$4 seed=$5 other=$6
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work"
# Both clocks pinned (run-with-backend.sh): the runs replay at any hour and in any time zone.
play() { # name seed
  bash "$here/run-with-backend.sh" "$build" "$work/$1" "$content" "$seconds" --virtual-clock \
    --start-time 2025-01-01T00:00:00Z --seed "$2" >"$work/$1.log" 2>&1 || echo "replay: run $1 (seed $2) exited $?" >>"$work/$1.log"
}
play a "$seed" &
play b "$seed" &
play c "$other" &
wait
hash() { grep -m1 '^session hash: ' "$work/$1.log" | cut -d' ' -f3 || true; }
# spdlog's time stamp, and the stand-in's port, differ from run to run by nature.
clean() { sed -E -e 's/^\[[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:.]+\] //' -e 's#127\.0\.0\.1:[0-9]+#127.0.0.1:PORT#g' "$work/$1.log"; }
ha=$(hash a) hb=$(hash b) hc=$(hash c)
echo "replay: seed $seed gives ${ha:-no hash} and ${hb:-no hash}; seed $other gives ${hc:-no hash}"
status=0
if [ -z "$ha" ] || [ -z "$hb" ] || [ -z "$hc" ]; then
  echo "replay: a session printed no hash" >&2
  for r in a b c; do tail -n 5 "$work/$r.log" >&2; done
  status=1
fi
if ! diff <(clean a) <(clean b) >"$work/a-b.diff"; then
  echo "replay: the two sessions of seed $seed logged differently; first differences:" >&2
  head -n 20 "$work/a-b.diff" >&2
  status=1
fi
for r in a c; do
  grep -q '^player: chapter 1 run ends: ' "$work/$r.log" || { echo "replay: run $r did not play to the run's end" >&2; status=1; }
done
[ "$ha" = "$hb" ] || { echo "replay: seed $seed gave two hashes" >&2; status=1; }
[ "$ha" != "$hc" ] || { echo "replay: seeds $seed and $other gave one hash" >&2; status=1; }
[ $status -eq 0 ] && echo "replay: the session replays exactly"
exit $status

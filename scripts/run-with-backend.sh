#!/usr/bin/env bash
# Runs the game against the backend stand-in: starts it on a free loopback port with its database
# in the data folder (kept between runs), passes its address to the game, stops it when the game ends.
# With the game's --start-time (an instant, YYYY-MM-DDTHH:MM:SSZ; the game's calendar on the virtual
# clock is UTC's) the stand-in's clock starts at the same instant and its calendar is put on UTC too, so neither
# side's day or hour depends on when, or in which time zone, the run happens; on the virtual clock
# without it the stand-in takes the instant the game starts from (below).
# BACKEND_DB names another database file, so that players of several data folders share one backend.
# usage: scripts/run-with-backend.sh BUILD_DIR DATA_DIR CONTENT_DIR SECONDS [GAME OPTION...]
set -euo pipefail
build=$1 data=$2 content=$3 seconds=$4
shift 4
standin_clock=()
args=("$@")
for ((i = 0; i < ${#args[@]}; ++i)); do
  if [ "${args[i]}" = "--start-time" ] && [ $((i + 1)) -lt ${#args[@]} ]; then
    # The two programs read an instant alike (and refuse alike what is none).
    standin_clock=(--start-time "${args[i + 1]}")
  fi
done
# On the virtual clock without --start-time the game starts where this folder's last session left
# its calendar (LastClock), or, on a new folder, at the new player's fixed start: the stand-in takes
# that instant too, so its clock (order names, days, the competition's window) replays alike.
virtual=0
for a in "${args[@]}"; do [ "$a" = "--virtual-clock" ] && virtual=1; done
if [ ${#standin_clock[@]} -eq 0 ] && [ $virtual -eq 1 ]; then
  start=""
  if [ -s "$data/LastClock" ]; then
    start=$(head -n 1 "$data/LastClock")
  elif [ -z "$(ls -A "$data/UserData" 2>/dev/null)" ]; then
    start=2025-01-01T00:00:00Z
  fi
  [[ $start =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z$ ]] && standin_clock=(--start-time "$start")
fi
mkdir -p "$data"
first_line=$(mktemp)
standin_zone=()
[ ${#standin_clock[@]} -eq 0 ] || standin_zone=(env TZ=UTC0)
"${standin_zone[@]}" "$build/support/backend/backend-standin" --port 0 --db "${BACKEND_DB:-$data/backend.db}" --settings "$content/settings" \
  "${standin_clock[@]}" >"$first_line" &
standin=$!
stop() {
  kill -TERM "$standin" 2>/dev/null || true
  wait "$standin" 2>/dev/null || true
  rm -f "$first_line"
}
trap stop EXIT
line=""
# A loaded machine can take long to start it: this only guards against one that never answers.
for _ in $(seq 1 2400); do
  line=$(grep -m1 '^listening on ' "$first_line" || true)
  [ -n "$line" ] && break
  kill -0 "$standin" 2>/dev/null || { echo "run: the backend stand-in did not start" >&2; exit 1; }
  sleep 0.05
done
[ -n "$line" ] || { echo "run: the backend stand-in did not answer" >&2; exit 1; }
url=${line#listening on }
echo "run: backend stand-in at $url"
"$build/app/game" --data-dir "$data" --content-dir "$content" --seconds "$seconds" --backend "$url" "$@"

#!/usr/bin/env bash
# Runs the game against the backend stand-in: starts it on a free loopback port with its database
# in the data folder (kept between runs), passes its address to the game, stops it when the game ends.
# usage: scripts/run-with-backend.sh BUILD_DIR DATA_DIR CONTENT_DIR SECONDS [GAME OPTION...]
set -euo pipefail
build=$1 data=$2 content=$3 seconds=$4
shift 4
mkdir -p "$data"
first_line=$(mktemp)
"$build/support/backend/backend-standin" --port 0 --db "$data/backend.db" --settings "$content/settings" \
  >"$first_line" &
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

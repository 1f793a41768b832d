#!/usr/bin/env bash
# Two players on one stand-in, each a `game --competition` on its own data folder: the first plays
# its two challenges, the second joins and beats the first, and the first comes back for its
# revenge from its records. Every result of the three runs must count, the revenge among them.
# usage: CompetitionRevenge.sh BUILD_DIR CONTENT_DIR WORK_DIR SECONDS SEED_A SEED_B
set -euo pipefail
build=$1 content=$2 work=$3 seconds=$4 seed_a=$5 seed_b=$6
rm -rf "$work"
mkdir -p "$work"
first_line="$work/standin.out"
# Both clocks pinned: each run starts later than the one before, away from the nightly window.
"$build/support/backend/backend-standin" --port 0 --db "$work/backend.db" --settings "$content/settings" \
  --start-time "2025-01-01 08:00:00" >"$first_line" &
standin=$!
trap 'kill -TERM $standin 2>/dev/null || true; wait $standin 2>/dev/null || true' EXIT
url=""
for _ in $(seq 1 2400); do
  url=$(sed -n 's/^listening on //p' "$first_line" | head -n1)
  [ -n "$url" ] && break
  kill -0 "$standin" 2>/dev/null || { echo "revenge: the backend stand-in did not start" >&2; exit 1; }
  sleep 0.05
done
[ -n "$url" ] || { echo "revenge: the backend stand-in did not answer" >&2; exit 1; }
play() { # log data-folder start seed
  "$build/app/game" --data-dir "$work/$2" --content-dir "$content" --seconds "$seconds" --backend "$url" \
    --virtual-clock --start-time "$3" --competition --seed "$4" >"$work/$1.log" 2>&1 || echo "revenge: run $1 exited $?" >>"$work/$1.log"
  grep -E "^competition: (challenges|the result|BattleReportView|battle:|a result)" "$work/$1.log" | sed "s/^/$1: /" || true
}
play a1 a 2025-01-01T08:00:00Z "$seed_a"
play b b 2025-01-01T09:00:00Z "$seed_b"
play a2 a 2025-01-01T10:00:00Z "$seed_a"
failed=0
for r in a1 b a2; do
  if grep -q "exited\|did not count" "$work/$r.log"; then
    failed=1
    tail -n 8 "$work/$r.log" >&2
  fi
done
grep -q "^competition: BattleReportView: takes revenge on" "$work/a2.log" || { echo "revenge: no record offered revenge" >&2; failed=1; }
[ "$failed" = 0 ] || { echo "revenge: a run failed or a result did not count" >&2; exit 1; }
echo "revenge: a second challenge after a loss and the revenge count"

#!/usr/bin/env bash
# A player's week on the virtual clock: five sessions a day (morning, noon, evening, past 22:00 and
# past midnight), each a `game` process started at its hour with --start-time, all against one
# stand-in database and one data folder (run-with-backend.sh, which pins the stand-in's clock to
# the same instant and its calendar to UTC). Each session prints its summary and its books; a
# session that exits non-zero, logs an error, a player's line with its prefix twice or a warning for
# an out-of-battle skill, or leaves its books unbalanced fails the week, named, and so does a session
# whose opening (the digest of the counts it loaded) is not the close the session before it read
# back from disk. The week ends on one line, G the scripted player's grants to itself:
#   week: D days, S sessions, highest chapter C, P purchases, ledger balanced with G scripted grants, hash H
# H is a digest of every session's "session hash", so one seed on a fresh folder gives one H.
# usage: scripts/play-week.sh BUILD_DIR DATA_DIR CONTENT_DIR [--seed N] [--days D] [--session-seconds S]
set -euo pipefail
if [ $# -lt 3 ]; then
  echo "usage: $0 BUILD_DIR DATA_DIR CONTENT_DIR [--seed N] [--days D] [--session-seconds S]" >&2
  exit 2
fi
build=$1 data=$2 content=$3
shift 3
seed=1 days=7 seconds=300
while [ $# -gt 0 ]; do
  case $1 in
  --seed | --days | --session-seconds)
    [[ ${2:-} =~ ^[0-9]+$ ]] || { echo "week: $1 takes a whole number" >&2; exit 2; }
    case $1 in --seed) seed=$2 ;; --days) days=$2 ;; *) seconds=$2 ;; esac
    shift 2
    ;;
  *) echo "week: unknown argument $1" >&2; exit 2 ;;
  esac
done
[ "$days" -ge 1 ] || { echo "week: --days must be at least 1" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
logs="$data/week-logs"
mkdir -p "$logs"
# Day 1 is the virtual clock's own first day; each day's hours, the last one past midnight.
first_day=$(date -u -d 2025-01-01 +%s)
hours=(08:05:00 12:20:00 19:40:00 22:35:00 00:45:00)
sessions=0 purchases=0 highest=0 scripted=0
hashes="" last_close=""
for ((d = 0; d < days; ++d)); do
  for ((h = 0; h < ${#hours[@]}; ++h)); do
    day=$d
    [ "$h" -eq $((${#hours[@]} - 1)) ] && day=$((d + 1)) # past midnight is the next calendar day
    start="$(date -u -d "@$((first_day + day * 86400))" +%Y-%m-%d)T${hours[h]}Z"
    sessions=$((sessions + 1))
    name=$(printf 'day %d %s (session %d)' $((d + 1)) "${hours[h]%:00}" "$sessions")
    log="$logs/session-$(printf %02d "$sessions").log"
    status=0
    bash "$here/run-with-backend.sh" "$build" "$data" "$content" "$seconds" --virtual-clock \
      --start-time "$start" --seed $((seed * 1000 + sessions)) >"$log" 2>&1 || status=$?
    echo "week: $name at $start"
    grep -E '^(summary|ledger: (balanced|opening|close))' "$log" | sed 's/^/  /' || true
    fail=""
    [ "$status" -eq 0 ] || fail="exited $status"
    if [ -z "$fail" ] && grep -qE '\[error\]|AddressSanitizer|runtime error' "$log"; then
      fail="logged an error: $(grep -m1 -E '\[error\]|AddressSanitizer|runtime error' "$log")"
    fi
    if [ -z "$fail" ] && grep -qE '^player: player:|names no deploy class "SkillDeployCoppersReq' "$log"; then
      fail="logged a line that says the wrong thing: $(grep -m1 -E '^player: player:|names no deploy class "SkillDeployCoppersReq' "$log")"
    fi
    [ -n "$fail" ] || grep -q '^ledger: balanced' "$log" || fail="did not balance its books"
    opening=$(sed -n 's/^ledger: opening //p' "$log" | head -n1)
    if [ -z "$fail" ] && [ -n "$last_close" ] && [ "$opening" != "$last_close" ]; then
      fail="opened on ${opening:-nothing}, not on the close $last_close the session before it left"
    fi
    hash=$(grep -m1 '^session hash: ' "$log" | cut -d' ' -f3 || true)
    [ -n "$fail" ] || [ -n "$hash" ] || fail="printed no session hash"
    if [ -n "$fail" ]; then
      echo "week: $name $fail (log $log)" >&2
      grep -E '\[error\]|ledger: .*(saved as|kept as|below zero|twice|never granted|read back|on disk)' "$log" | head -n 20 >&2 || true
      exit 1
    fi
    last_close=$(sed -n 's/^ledger: close //p' "$log" | head -n1)
    hashes+="$hash"$'\n'
    bought=$(sed -nE 's/^summary: ([0-9]+) purchase.*/\1/p' "$log" | head -n1)
    purchases=$((purchases + ${bought:-0}))
    granted=$(sed -nE 's/^ledger: balanced \([0-9]+ changes, ([0-9]+) scripted\)/\1/p' "$log" | head -n1)
    scripted=$((scripted + ${granted:-0}))
    for c in $(grep -m1 '^summary: .*chapter run' "$log" | grep -oE 'chapter [0-9]+ passed' | grep -oE '[0-9]+' || true); do
      [ "$c" -gt "$highest" ] && highest=$c
    done
  done
done
week_hash=$(printf '%s' "$hashes" | sha256sum | cut -c1-16)
echo "week: $days days, $sessions sessions, highest chapter $highest, $purchases purchases, ledger balanced with $scripted scripted grants, hash $week_hash"

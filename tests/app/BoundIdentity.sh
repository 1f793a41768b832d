#!/usr/bin/env bash
# The account `game --buy` binds, on one data folder and one stand-in database, twice: the first run
# binds it with an identity nobody can work out from its user id (the user id is public), and the
# second run plays the same account with the identity its login record kept (the stand-in takes
# the second run's calls only with that identity).
# usage: BoundIdentity.sh BUILD_DIR CONTENT_DIR WORK_DIR SECONDS
set -uo pipefail
build=$1 content=$2 work=$3 seconds=$4
here=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
buy() { # log start-time
  bash "$here/scripts/run-with-backend.sh" "$build" "$work/data" "$content" "$seconds" --virtual-clock \
    --start-time "$2" --buy 1001 >"$work/$1.log" 2>&1
}
# The login record's user id and identity, as the data folder's preference file keeps them.
bound() {
  local prefs
  prefs=$(find "$work/data" -name prefs.json | head -n 1)
  [ -n "$prefs" ] || return 0
  echo "$(grep -o 'userId[^0-9]*[0-9]*' "$prefs" | head -n 1 | grep -o '[0-9]*$') $(grep -o 'buy-demo-[0-9a-zA-Z]*' "$prefs" | head -n 1)"
}
buy first 2025-01-01T08:00:00Z || fail "the first run exits $?: $(tail -n 5 "$work/first.log")"
grep -q "^buy: account [0-9]* bound (TapTap)" "$work/first.log" || fail "the first run bound no account"
read -r user identity <<<"$(bound)"
[ -n "${identity:-}" ] || fail "the login record holds no bound identity"
[[ $identity =~ ^buy-demo-[0-9a-f]{32}$ ]] || fail "the identity is not 32 random hex digits: $identity"
[[ $identity == *"$user"* ]] && fail "the identity holds the user id: $identity"
buy second 2025-01-01T09:00:00Z || fail "the second run exits $?: $(tail -n 5 "$work/second.log")"
grep -q "bound (TapTap)" "$work/second.log" && fail "the second run bound the account again"
grep -q "^buy: completed" "$work/second.log" || fail "the second run did not buy with the kept identity"
[ "$(bound)" = "$user $identity" ] || fail "the account's identity changed: $(bound)"
echo "1 passed, 0 failed"

#!/usr/bin/env bash
# Runs every test program whole: all its cases in one process, in a shuffled order, so a case
# that passes on its own but fails after another (state left behind, a listener that outlives
# its case, a memory fault) is caught. The seed is fixed and printed, so an order that fails can
# be run again: <program> --gtest_shuffle --gtest_random_seed=SEED.
# usage: scripts/run-tests-whole.sh BUILD_DIR [SEED] [JOBS]
set -euo pipefail
build=$(cd "$1" && pwd)
seed=${2:-7}
jobs=${3:-$(nproc)}
out=$build/whole-runs
rm -rf "$out"
mkdir -p "$out"
mapfile -t programs < <(find "$build/tests" -maxdepth 1 -type f -name '*_tests' -perm -u+x | sort)
if [ ${#programs[@]} -eq 0 ]; then
  echo "whole: no test programs in $build/tests" >&2
  exit 1
fi
echo "whole: ${#programs[@]} programs, each whole in one process, --gtest_shuffle --gtest_random_seed=$seed"
run() { # program
  local name status=0
  name=$(basename "$1")
  # A guard against a hang only; the test main stops a case that waits too long first.
  (cd "$build/tests" && timeout 3600 "$1" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1) \
    >"$out/$name.log" 2>&1 || status=$?
  if [ $status -eq 0 ]; then
    echo "whole: $name passed ($(grep -m1 -o '[0-9]* tests\? from [0-9]* test suites\? ran' "$out/$name.log" || echo ?))"
  else
    echo "whole: $name FAILED (exit $status); its log: $out/$name.log"
    echo "$name" >>"$out/failed"
  fi
}
export -f run
export build seed out
printf '%s\n' "${programs[@]}" | xargs -P "$jobs" -I{} bash -c 'run "$1"' _ {}
if [ -s "$out/failed" ]; then
  while read -r name; do
    echo "== $name (seed $seed)"
    grep -E '^\[  FAILED  \]|ERROR: AddressSanitizer|runtime error|hung' "$out/$name.log" | head -n 40 || true
    tail -n 20 "$out/$name.log"
  done <"$out/failed"
  echo "whole: $(wc -l <"$out/failed") of ${#programs[@]} programs failed with seed $seed" >&2
  exit 1
fi
echo "whole: every program passed with seed $seed"

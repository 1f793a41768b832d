#!/usr/bin/env bash
# The source checks of scripts/ find what they are for: each is run on a small tree holding one
# fault of each kind it knows, and on the same tree without them.
set -uo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/checks-test-$$-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }
put() { mkdir -p "$(dirname "$tmp/$1")"; cat >"$tmp/$1"; }

# Layers: an include above the layer, another module's detail/, an undeclared module.
cp -r "$repo/cmake" "$tmp/"
put engine/core/CMakeLists.txt <<<'game_module(engine_core engine/core)'
put engine/core/Low.h <<<'#include "engine/core/detail/Own.h"'
put engine/core/detail/Own.h <<<'#pragma once'
put engine/ui/CMakeLists.txt <<<'game_module(engine_ui engine/ui DEPS engine_core)'
put engine/ui/Widget.h <<<'#include "engine/core/Low.h"'
put engine/anim/Clip.h <<<'#include "engine/ui/Widget.h"'
put tests/engine/core/LowTest.cpp <<<'#include "engine/core/detail/Own.h"'
out=$(bash "$repo/scripts/check-layers.sh" "$tmp") || fail "check-layers fails a clean tree: $out"
put engine/core/Math.h <<<'#include "framework/utils/AES.h"'
put engine/ui/Button.h <<<'#include "engine/core/detail/Own.h"'
put engine/ui/Text.h <<<'#include "engine/anim/Clip.h"'
put tests/engine/ui/ButtonTest.cpp <<<'#include "engine/core/detail/Own.h"'
out=$(bash "$repo/scripts/check-layers.sh" "$tmp") && fail "check-layers passes a tree with faults"
for want in "layering: engine/core/Math.h:1" "detail: engine/ui/Button.h:1" "detail: tests/engine/ui/ButtonTest.cpp:1" \
            "dependencies: engine/ui/Text.h:1 includes engine/anim/Clip.h, but engine/ui/CMakeLists.txt does not declare engine_anim"; do
  grep -qF "$want" <<<"$out" || fail "check-layers does not report '$want'; it said: $out"
done
[ "$(grep -c '^[a-z]*: ' <<<"$out")" -eq 4 ] || fail "check-layers reports more than the four faults: $out"

# co_await over a lambda or a braced temporary.
put co/Good.cpp <<'SRC'
Task<> Good() {
    auto all = WhenAll(std::vector<Task<>>{A(), B()});
    co_await all;
    if (co_await Ready(x)) { Next(); }
    // co_await WhenAll({A(), B()}); in a comment
    Log("co_await Go({1})");
}
Awaiter operator co_await() const { return Awaiter{state_}; }
SRC
put co/Bad.cpp <<'SRC'
Task<> Bad() {
    co_await WhenAll({A(), B()});
    co_await Run([this] { Step(); });
    int n = co_await Count(Filter{3});
}
SRC
out=$(bash "$repo/scripts/check-co-await.sh" "$tmp/co/Good.cpp") || fail "check-co-await refuses good code: $out"
out=$(bash "$repo/scripts/check-co-await.sh" "$tmp/co/Bad.cpp") && fail "check-co-await passes bad code"
for line in 2 3 4; do
  grep -qF "Bad.cpp:$line:" <<<"$out" || fail "check-co-await misses Bad.cpp:$line; it said: $out"
done

# Formatting: a file clang-format would change is listed by name.
mkdir -p "$tmp/fmt" && cp "$repo/.clang-format" "$tmp/fmt/"
printf 'int f() {\n    return 1;\n}\n' >"$tmp/fmt/Good.cpp"
out=$(bash "$repo/scripts/check-format.sh" "$tmp/fmt") || fail "check-format refuses a formatted file: $out"
printf 'int  g( ) { return 2 ; }\n' >"$tmp/fmt/Bad.cpp"
out=$(bash "$repo/scripts/check-format.sh" "$tmp/fmt") && fail "check-format passes an unformatted file"
grep -qF "Bad.cpp" <<<"$out" || fail "check-format does not name Bad.cpp: $out"
grep -qF "Good.cpp" <<<"$out" && fail "check-format names a formatted file: $out"

[ $failed -eq 0 ] && echo "checks-test: every check finds its faults"
exit $failed

#!/usr/bin/env bash
# GCC 12 destroys a lambda or a braced temporary twice when it sits inside a co_await expression.
# Fails on every co_await whose expression holds a '{' (a lambda's body, a braced list or a
# T{...} temporary). Name the task or the vector first:
#     auto task = RunAll(std::vector<Task<>>{a, b});   // not: co_await RunAll({a, b});
#     co_await task;
# Usage: check-co-await.sh [files...]   (default: every tracked source of this checkout)
set -euo pipefail
if [ $# -gt 0 ]; then
  list() { printf '%s\n' "$@"; }
elif cd "$(dirname "$0")/.." && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  list() { git ls-files -- '*.cpp' '*.h'; }
else
  list() { find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||'; }
fi
list "$@" | python3 -c '
import re, sys

def code_only(text):
    """The text with comments, string and character literals blanked (newlines kept)."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i)); i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j])); i = j
        elif c == "R" and text.startswith("R\"", i) and (i == 0 or not (text[i-1].isalnum() or text[i-1] == "_")):
            k = text.find("(", i)
            delim = ")" + text[i + 2:k] + "\""
            j = text.find(delim, k)
            j = n if j < 0 else j + len(delim)
            out.append(re.sub(r"[^\n]", " ", text[i:j])); i = j
        elif c in "\"\x27" and not (c == "\x27" and i > 0 and text[i-1].isalnum()):
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(" " * (min(j + 1, n) - i)); i = j + 1
        else:
            out.append(c); i += 1
    return "".join(out)

problems = 0
for path in sys.stdin.read().split():
    try:
        code = code_only(open(path, encoding="utf-8", errors="replace").read())
    except OSError:
        continue
    for m in re.finditer(r"\bco_await\b", code):
        if re.search(r"\boperator\s*$", code[max(0, m.start() - 40):m.start()]):
            continue
        depth, j = 0, m.end()
        while j < len(code):
            c = code[j]
            if c in "([{":
                if c == "{":
                    line = code.count("\n", 0, m.start()) + 1
                    print(f"{path}:{line}: co_await over a lambda or braced temporary; name it before awaiting")
                    problems += 1
                    break
                depth += 1
            elif c in ")]}":
                depth -= 1
                if depth < 0:
                    break
            elif c in ";," and depth == 0:
                break
            j += 1
if problems:
    print(f"check-co-await: {problems} co_await expression(s) GCC 12 miscompiles (see scripts/check-co-await.sh)")
sys.exit(1 if problems else 0)
'

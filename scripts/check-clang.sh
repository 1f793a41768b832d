#!/usr/bin/env bash
# GCC builds the project; clang must compile it too. A syntax-only clang pass over every source
# of a build's compile commands (default: the test build). Fails on any clang error.
set -euo pipefail
cd "$(dirname "$0")/.."
db=${1:-build/test/compile_commands.json}
[ -f "$db" ] || { echo "check-clang: $db not found (build first)"; exit 1; }
python3 - "$db" <<'PY'
import json, os, shlex, subprocess, sys
from concurrent.futures import ThreadPoolExecutor

entries = json.load(open(sys.argv[1]))

def check(e):
    args = shlex.split(e["command"])
    first = next(i for i, a in enumerate(args) if a.startswith("-"))
    flags, skip = [], False
    for i, a in enumerate(args[first:], first):
        if skip:
            skip = False
        elif a == "-o":
            skip = True
        # GCC's precompiled header is not clang's: each source compiles on its own includes.
        elif a == "-include" and args[i + 1].endswith("cmake_pch.hxx"):
            skip = True
        elif a == "-Winvalid-pch":
            continue
        # GCC's build is the warning gate; clang's own extra warnings are not turned into errors here.
        elif a == "-c" or a == "-Werror" or a.startswith("-fsanitize") or a.startswith("--param") or a == e["file"]:
            continue
        else:
            flags.append(a)
    compiler = "clang" if e["file"].endswith(".c") else "clang++"
    r = subprocess.run([compiler, *flags, "-fsyntax-only", e["file"]], cwd=e["directory"],
                       capture_output=True, text=True)
    return e["file"], r.returncode, r.stderr

failed = 0
with ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
    for path, rc, err in pool.map(check, entries):
        if rc != 0:
            failed += 1
            print(f"check-clang: {path} does not compile with clang\n{err}", end="")
print(f"check-clang: {len(entries) - failed} of {len(entries)} sources compile with clang")
sys.exit(1 if failed else 0)
PY

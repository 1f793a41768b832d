#!/usr/bin/env bash
# Checks the includes of every source against the module structure:
# - layers: a module, and its tests, include their own layer and those below, never one above
#   (cmake/Layers.txt);
# - detail: a module's detail/ folders are its own; no other module (nor another module's tests)
#   includes them (benchmarks may, to time internals against a peer);
# - dependencies: a module that declares its dependencies (game_module(... DEPS ...) in its
#   CMakeLists.txt) declares every module it includes.
# Usage: check-layers.sh [source root]   (default: this checkout)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
python3 - <<'PY'
import os, re, sys

areas, rank = [], {}
for n, line in enumerate(l for l in open("cmake/Layers.txt") if re.match(r"[a-z]", l)):
    for a in line.split():
        areas.append(a)
        rank[a] = n

def single(area):
    # An area with its own CMakeLists.txt is one module (config) or the program (app).
    return os.path.isfile(f"{area}/CMakeLists.txt")

def module_of(path):
    """The module folder a source path belongs to ("engine/ui/X.h" -> "engine/ui"), or None."""
    parts = path.split("/")
    if parts[0] not in rank:
        return None
    if single(parts[0]):
        return parts[0]
    if len(parts) < 3 or not os.path.isdir(f"{parts[0]}/{parts[1]}"):
        return None
    return f"{parts[0]}/{parts[1]}"

def target_of(mod):
    return mod.replace("/", "_")

# Declared dependencies: game_module(<target> <dir> DEPS ...) anywhere in an area.
declared = {}
for area in areas:
    for dirpath, _, files in os.walk(area):
        if "CMakeLists.txt" in files:
            text = re.sub(r"#.*", "", open(os.path.join(dirpath, "CMakeLists.txt")).read())
            for m in re.finditer(r"game_module\(([^)]*)\)", text):
                toks = m.group(1).split()
                deps = toks[toks.index("DEPS") + 1:] if "DEPS" in toks else []
                declared[toks[1]] = set(deps)

include = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
problems = []
roots = [a for a in areas if os.path.isdir(a)] + ["tests", "bench"]
for root in roots:
    for dirpath, dirs, files in os.walk(root):
        dirs.sort()
        for f in sorted(files):
            if not f.endswith((".h", ".hpp", ".cpp")):
                continue
            path = os.path.join(dirpath, f)
            # A module's tests count as the module (tests/engine/ui -> engine/ui).
            rel = path[len("tests/"):] if root == "tests" else path
            own = module_of(rel)
            own_area = rel.split("/")[0]
            for n, line in enumerate(open(path, encoding="utf-8", errors="replace"), 1):
                m = include.match(line)
                if not m:
                    continue
                inc = m.group(1)
                where = f"{path}:{n}"
                inc_area = inc.split("/")[0]
                if own_area in rank and inc_area in rank and rank[inc_area] > rank[own_area]:
                    problems.append(f"layering: {where} includes {inc} ({inc_area}/ is above {own_area}/)")
                mod = module_of(inc)
                if mod is None:
                    continue
                # Benchmarks time a module's internals against a bare peer, so they may reach its details.
                if "/detail/" in "/" + inc and mod != own and root != "bench":
                    problems.append(f"detail: {where} includes {inc}, a detail of {mod}/")
                if root not in ("tests", "bench") and own in declared and mod != own \
                        and target_of(mod) not in declared[own]:
                    problems.append(f"dependencies: {where} includes {inc}, but {own}/CMakeLists.txt "
                                    f"does not declare {target_of(mod)}")
for p in problems:
    print(p)
if problems:
    print(f"check-layers: {len(problems)} problem(s)")
sys.exit(1 if problems else 0)
PY

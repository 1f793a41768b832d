#!/usr/bin/env bash
# Fails listing every tracked .cpp/.h source that clang-format 14 with the repository's .clang-format
# would change. Fix them with: clang-format-14 -i <files>
# Usage: check-format.sh [source root]   (default: this checkout)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
fmt=$(command -v clang-format-14 || command -v clang-format || true)
[ -n "$fmt" ] || { echo "check-format: clang-format 14 not found (scripts/install-deps.sh installs it)"; exit 1; }
"$fmt" --version | grep -q 'version 14\.' || { echo "check-format: $fmt is not clang-format 14"; exit 1; }
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | sort)
fi
# One clang-format per file, in parallel; each prints the name of a file it would change.
mapfile -t bad < <(printf '%s\0' "${files[@]}" | xargs -0 -r -n 8 -P "$(nproc)" sh -c '
  for f; do [ -f "$f" ] && ! "$0" --style=file --dry-run --Werror "$f" >/dev/null 2>&1 && echo "$f"; done; true' "$fmt" | sort)
if [ ${#bad[@]} -gt 0 ]; then
  echo "check-format: ${#bad[@]} file(s) differ from .clang-format (clang-format-14 -i <file>):"
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
echo "check-format: ${#files[@]} sources formatted"

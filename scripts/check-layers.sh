#!/usr/bin/env bash
# Fails when a module includes a module above it:
# engine <- framework <- config <- startup <- game/services/tools <- app.
set -uo pipefail
cd "$(dirname "$0")/.."
rank() {
  case "$1" in
    engine) echo 0 ;; framework) echo 1 ;; config) echo 2 ;; startup) echo 3 ;;
    game|services|tools) echo 4 ;; app) echo 5 ;; *) echo -1 ;;
  esac
}
status=0
for mod in engine framework config startup game services tools app; do
  [ -d "$mod" ] || continue
  own=$(rank "$mod")
  while IFS= read -r hit; do
    file=${hit%%:*}
    inc=$(sed -E 's/.*#include[[:space:]]*"([^/"]+)\/.*/\1/' <<<"$hit")
    r=$(rank "$inc")
    if [ "$r" -gt "$own" ]; then
      echo "layering: $file includes $inc/ (above $mod/)"
      status=1
    fi
  done < <(grep -rnE '^[[:space:]]*#include[[:space:]]*"[^/"]+/' "$mod" --include='*.h' --include='*.hpp' --include='*.cpp' || true)
done
exit $status

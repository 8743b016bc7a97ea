#!/usr/bin/env bash
# Fails on an include that points up a layer:
#  - an engine area including an area above it (order: engine/layers.txt) or the game or app;
#  - the game including the app, or a platform library the engine keeps to itself
#    (SDL, OpenGL, epoxy, Bullet, OpenAL, ImGui, cpp-httplib, stb).
# Usage: check_layers.sh [SOURCE_ROOT]
set -uo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root" || exit 2

mapfile -t order < <(grep -v '^\s*#' engine/layers.txt | sed '/^\s*$/d')
declare -A rank
for i in "${!order[@]}"; do rank[${order[$i]}]=$i; done

faults=0
fault() { echo "layers: $*"; faults=$((faults + 1)); }

for dir in engine/*/; do
  area=$(basename "$dir")
  if [ -z "${rank[$area]+x}" ]; then
    fault "engine/$area is not placed in engine/layers.txt"
    continue
  fi
  while IFS=: read -r file line target; do
    case "$target" in
      game | app) fault "$file:$line: the engine includes $target/" ;;
      *)
        if [ -z "${rank[$target]+x}" ]; then
          fault "$file:$line: includes unknown area engine/$target"
        elif [ "${rank[$target]}" -gt "${rank[$area]}" ]; then
          fault "$file:$line: $area includes $target, which is above it"
        fi
        ;;
    esac
  done < <(grep -rnoE '#include "(engine/[a-z_]+|game|app)/' "$dir" --include='*.h' --include='*.cpp' |
           sed -E 's|#include "engine/||; s|#include "||; s|/$||')
done

while IFS= read -r hit; do fault "$hit: the game includes the app or a library the engine wraps"; done < <(
  grep -rnE '#include [<"](app/|SDL|GL/|epoxy/|btBullet|bullet/|BulletCollision|BulletDynamics|LinearMath|AL/|imgui|backends/imgui|httplib|stb_)' \
    game --include='*.h' --include='*.cpp')

if [ "$faults" -gt 0 ]; then
  echo "layers: $faults include(s) point up"
  exit 1
fi
echo "layers: every include points down"

#!/usr/bin/env bash
# Sets up, builds and runs the game; arguments go to teatime.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
tools/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target teatime
exec "$root/build/App/teatime" --content "$root/Content" "$@"

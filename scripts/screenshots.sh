#!/usr/bin/env bash
# Runs the client offscreen on a fresh data folder and saves a picture of each shell screen into docs/screenshots.
# Builds nothing itself: `make screenshots` builds first. Usage: scripts/screenshots.sh BUILD_DIR [OUT_DIR]
set -euo pipefail

build=${1:?usage: scripts/screenshots.sh BUILD_DIR [OUT_DIR]}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
out=${2:-$source_dir/docs/screenshots}
exe="$build/src/app/tarvik-lens"
if [ ! -x "$exe" ]; then
  echo "screenshots: $exe is not built (run make screenshots)" >&2
  exit 1
fi

# A first launch every time, so the first-start help shows; the user's own data folder is never touched.
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"
QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 "$exe" --demo --data-dir "$data" --screenshot-dir "$out" 2> >(grep -v -e propagateSizeHints -e XDG_RUNTIME_DIR >&2)

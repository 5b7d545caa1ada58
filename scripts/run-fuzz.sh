#!/usr/bin/env bash
# Runs every libFuzzer target of BUILD_DIR/fuzz for SECONDS each, over a copy of its seed corpus, and fails when
# one of them finds a crash, a leak, a time-out or runaway memory. The inputs that show a finding are kept under
# fuzz/findings/<target>/ (git-ignored). Builds nothing itself: `make fuzz` builds first.
# Usage: scripts/run-fuzz.sh BUILD_DIR [SECONDS]
set -uo pipefail

build=${1:?usage: scripts/run-fuzz.sh BUILD_DIR [SECONDS]}
seconds=${2:-60}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$build" 2>/dev/null && pwd) || { echo "run-fuzz: no build folder $1" >&2; exit 1; }

# The targets are the name:source pairs of LENS_FUZZ_TARGETS in fuzz/CMakeLists.txt and the lists it includes.
mapfile -t names < <(for list in "$source_dir"/fuzz/CMakeLists.txt "$source_dir"/fuzz/*.cmake; do
    sed -n '/^\(set\|list(APPEND\) *(\?LENS_FUZZ_TARGETS/,/^)/p' "$list"
  done | grep -oE '^[[:space:]]+[a-z_]+:' | tr -d ' :' | sort -u)
if [ ${#names[@]} -eq 0 ]; then
  echo "run-fuzz: fuzz/CMakeLists.txt lists no target" >&2
  exit 1
fi

work="$build/fuzz/run"
findings="$source_dir/fuzz/findings"
failed=()
for name in "${names[@]}"; do
  exe="$build/fuzz/fuzz_$name"
  if [ ! -x "$exe" ]; then
    echo "run-fuzz: $exe is not built (cmake --preset fuzz && cmake --build build/fuzz)" >&2
    failed+=("$name (not built)")
    continue
  fi
  corpus="$work/$name"
  rm -rf "$corpus"
  mkdir -p "$corpus" "$findings/$name"
  cp -R "$source_dir/fuzz/corpus/$name/." "$corpus/"
  log="$work/$name.log"

  echo "== fuzz_$name: ${seconds}s over $(ls "$corpus" | wc -l) seeds"
  "$exe" "$corpus" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=20 \
    -artifact_prefix="$findings/$name/" -print_final_stats=1 >"$log" 2>&1
  status=$?
  grep -E '^#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb' "$log" | sed 's/^/   /'
  if [ $status -ne 0 ]; then
    echo "   FINDING (exit $status); log: $log" >&2
    grep -E 'ERROR:|FUZZ FINDING|Test unit written to|uncaught exception|^    #[0-9] ' "$log" | head -30 | sed 's/^/   /' >&2
    failed+=("$name")
  fi
done

echo
if [ ${#failed[@]} -ne 0 ]; then
  echo "run-fuzz: findings in: ${failed[*]} (inputs under fuzz/findings/)" >&2
  exit 1
fi
echo "run-fuzz: ${#names[@]} targets, ${seconds}s each, no finding"

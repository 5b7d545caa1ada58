#!/usr/bin/env bash
# Runs every benchmark of BUILD_DIR/bench and fails when one of them misses a target or was not built.
# Builds nothing itself: `make bench` builds first. Usage: scripts/run-bench.sh BUILD_DIR
set -uo pipefail

build=${1:?usage: scripts/run-bench.sh BUILD_DIR}
source_dir=$(cd "$(dirname "$0")/.." && pwd)

# The benchmarks are the bench_* executables that bench/CMakeLists.txt declares.
mapfile -t names < <(grep -oE 'add_executable\(bench_[A-Za-z0-9_]+' "$source_dir/bench/CMakeLists.txt" \
  | sed 's/add_executable(//' | sort -u)
if [ ${#names[@]} -eq 0 ]; then
  echo "run-bench: bench/CMakeLists.txt declares no benchmark" >&2
  exit 1
fi

failed=()
for name in "${names[@]}"; do
  exe="$build/bench/$name"
  if [ ! -x "$exe" ]; then
    echo "run-bench: $exe is not built (configure with LENS_BUILD_BENCH=ON and build first)" >&2
    failed+=("$name (not built)")
    continue
  fi
  echo "== $name"
  "$exe"
  status=$?
  if [ $status -ne 0 ]; then
    failed+=("$name (exit $status)")
  fi
done

echo
if [ ${#failed[@]} -ne 0 ]; then
  echo "run-bench: failed: ${failed[*]}" >&2
  exit 1
fi
echo "run-bench: ${#names[@]} benchmark(s), every target met"

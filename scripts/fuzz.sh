#!/usr/bin/env bash
# Builds the fuzz targets with clang under AddressSanitizer + UndefinedBehaviorSanitizer (build-fuzz/) and runs
# each for as long as asked, one after the other:
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]      (default 300 s; targets: progress config tables
#                                                          templates animation scripts settings)
# New inputs stay in build-fuzz/fuzz/corpus/<target>, crashes in build-fuzz/fuzz/artifacts/. A crash stops
# the run; put its input in fuzz/corpus/<target>/ with the fix, so the replay test keeps it fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(progress config tables templates animation scripts settings)

scripts/install-deps.sh clang
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DMIRELO_FUZZ=ON -DMIRELO_SANITIZE=ON -DMIRELO_BUILD_TESTS=OFF -DMIRELO_BUILD_BENCH=OFF -DMIRELO_BUILD_TOOLS=ON
cmake --build build-fuzz -j "$(nproc)" --target mirelo_assets "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/fuzz/corpus/$t" build-fuzz/fuzz/artifacts
  echo "== fuzz_$t for $seconds s"
  "build-fuzz/bin/fuzz_$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/fuzz/artifacts/$t-" "build-fuzz/fuzz/corpus/$t" "fuzz/corpus/$t"
done

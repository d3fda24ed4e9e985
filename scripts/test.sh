#!/usr/bin/env bash
# Installs what is needed, builds everything and runs the whole test suite twice: once on the normal build
# (build-test/, benchmarks built too so that they keep compiling) and once under AddressSanitizer +
# UndefinedBehaviorSanitizer (build-asan/), where each fuzz target also mutates its corpus for a few seconds
# (scripts/fuzz.sh runs the libFuzzer build for longer). Warnings are errors. Every option is set here, so a
# folder left configured otherwise is put right, and a run that finds no tests fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

JOBS="$(nproc)"
CTEST=(ctest --output-on-failure --no-tests=error -j "$JOBS")

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMIRELO_BUILD_TESTS=ON -DMIRELO_BUILD_BENCH=ON -DMIRELO_BUILD_TOOLS=ON -DMIRELO_SANITIZE=OFF -DMIRELO_WERROR=ON
cmake --build build-test -j "$JOBS"
"${CTEST[@]}" --test-dir build-test

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DMIRELO_BUILD_TESTS=ON -DMIRELO_BUILD_BENCH=OFF -DMIRELO_BUILD_TOOLS=ON -DMIRELO_SANITIZE=ON -DMIRELO_WERROR=ON
cmake --build build-asan -j "$JOBS"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "${CTEST[@]}" --test-dir build-asan

#!/usr/bin/env bash
# Installs what is needed, builds the game and runs it. Extra arguments go to mirelo.
# The game's own build folder is build/ (tests and benchmarks off); scripts/test.sh builds in folders of its own,
# so neither script leaves the other a build configured for something else.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMIRELO_BUILD_TESTS=OFF -DMIRELO_BUILD_BENCH=OFF -DMIRELO_BUILD_TOOLS=ON -DMIRELO_SANITIZE=OFF
cmake --build build --target mirelo
exec build/bin/mirelo "$@"

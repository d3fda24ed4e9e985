#!/usr/bin/env bash
# Installs what is needed, builds the game and runs it. Extra arguments go to mirelo.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIRELO_BUILD_TESTS=OFF -DMIRELO_BUILD_BENCH=OFF
cmake --build build --target mirelo
exec build/bin/mirelo "$@"

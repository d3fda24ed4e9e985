#!/usr/bin/env bash
# Builds the release and makes the packages from it: build-release/mirelo_<version>_<arch>.deb and
# build-release/mirelo-<version>-<arch>.tar.gz, then checks the .deb with lintian when it is installed.
# The executables go to /usr/games, as Debian wants for a package of the section "games"; the game finds its
# content relative to itself, so the tarball unpacks and runs anywhere.
#   [JOBS=N] scripts/package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

BUILD="${1:-build-release}"
# Warnings stay warnings here: GCC 12 at -O3 reports a false -Wrestrict inside std::string (the test builds,
# at -O2, keep them errors).
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
  -DMIRELO_BUILD_TESTS=OFF -DMIRELO_BUILD_BENCH=OFF -DMIRELO_BUILD_TOOLS=ON -DMIRELO_SANITIZE=OFF -DMIRELO_WERROR=OFF
cmake --build "$BUILD" -j "${JOBS:-$(nproc)}"
(cd "$BUILD" && cpack -G "DEB;TGZ" -B "$PWD")
deb="$(ls "$BUILD"/mirelo_*.deb | head -n 1)"
if command -v lintian >/dev/null 2>&1; then
  lintian --fail-on error "$deb"
fi
echo "package.sh: $deb and $(ls "$BUILD"/mirelo-*.tar.gz | head -n 1)"

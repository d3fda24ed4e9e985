#!/bin/sh
# PackageLint.sh BUILD_DIR OUT_DIR [LINTIAN_ARGS...]: makes the .deb with CPack from the build, then checks it
# as a distribution would: lintian finds no error, the dependencies include the dlopen'ed SDL_mixer, SDL_ttf and
# SDL_image and what dpkg-shlibdeps found, the game's binary in it is stripped, and the private HTTP module is
# not taken for a public library (no ldconfig in the maintainer scripts). Exit 77 (skip) without the Debian tools.
set -u
build=$1
out=$2
shift 2
for tool in lintian dpkg-shlibdeps dpkg-deb file; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$tool is not installed (scripts/install-deps.sh installs it): skipped"
    exit 77
  fi
done
fail() {
  echo "FAIL: package: $*"
  exit 1
}
rm -rf "$out"
mkdir -p "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.txt" 2>&1 || fail "cpack: $(cat "$out/cpack.txt")"
deb=$(ls "$out"/mirelo_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no mirelo_*.deb in $out"

depends=$(dpkg-deb -f "$deb" Depends)
for dep in libsdl2-mixer-2.0-0 libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libc6; do
  printf '%s\n' "$depends" | tr ',' '\n' | grep -q "^ *$dep\( \|$\)" || fail "Depends lacks $dep: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section $(dpkg-deb -f "$deb" Section), not games"

mkdir -p "$out/root"
dpkg-deb -x "$deb" "$out/root"
game=$(find "$out/root" -type f -name mirelo -perm -u+x | head -n 1)
[ -n "$game" ] || fail "no mirelo executable in the package"
file "$game" | grep -q ", stripped" || fail "the game is not stripped: $(file "$game")"
"$game" --version | grep -q "^mirelo " || fail "the packaged game does not run: $("$game" --version 2>&1)"

module=$(find "$out/root" -name libmirelo-http.so | head -n 1)
[ -n "$module" ] || fail "no HTTP module in the package"
mkdir -p "$out/control"
dpkg-deb -e "$deb" "$out/control"
if grep -qs ldconfig "$out/control"/*; then
  fail "the maintainer scripts run ldconfig for ${module#"$out/root"}: $(grep -ls ldconfig "$out/control"/* | xargs -n 1 basename)"
fi

lintian --fail-on error "$@" "$deb" >"$out/lintian.txt" 2>&1
rc=$?
cat "$out/lintian.txt"
[ $rc -eq 0 ] || fail "lintian reports errors"
echo "package: $(basename "$deb"), no lintian error, depends on SDL_mixer, stripped, runs no ldconfig"

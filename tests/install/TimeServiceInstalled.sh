#!/bin/sh
# TimeServiceInstalled.sh BINDIR WORK: the installed game, run from /, asks the installed time service for the
# time through its HTTP module. The service runs an hour ahead, so only a request that came back can make the
# game say the clock is ahead: a module the game cannot find gives "no HTTP support" and no such line.
set -u
bindir=$1
work=$2
fail() {
  echo "FAIL: time service: $*"
  exit 1
}
rm -rf "$work"
mkdir -p "$work/data"
"$bindir/mirelo-timeserver" --port 0 --offset 3600 >"$work/server.txt" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null' EXIT
port=""
for _ in $(seq 100); do
  port=$(sed -n 's/^mirelo-timeserver: listening on .*:\([0-9][0-9]*\)$/\1/p' "$work/server.txt")
  [ -n "$port" ] && break
  sleep 0.05
done
[ -n "$port" ] || fail "the service did not start: $(cat "$work/server.txt")"
printf '{"ApiUrl": {"type": "string", "value": "http://127.0.0.1:%s"}}\n' "$port" >"$work/data/settings.json"
out=$(cd / && env -u MIRELO_ASSETS "$bindir/mirelo" --headless --autoplay --stages 1 --seed 7 --fixed-dt 0.0166667 \
  --data-dir "$work/data" --verbose 2>&1) || fail "the game failed: $(printf '%s\n' "$out" | tail -5)"
if printf '%s\n' "$out" | grep -q "no HTTP support"; then
  fail "$(printf '%s\n' "$out" | grep "no HTTP support" | head -n 1)"
fi
printf '%s\n' "$out" | grep -q "OfflineCheck: the server clock is [0-9]* s ahead" ||
  fail "no answer from the service reached the game: $(printf '%s\n' "$out" | grep -i "http\|get_time" | head -n 3)"
echo "time service: the installed game loaded its HTTP module and read the service's clock"

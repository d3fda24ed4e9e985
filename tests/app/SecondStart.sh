#!/bin/sh
# One game per data folder: while a game runs, a second start on its folder says so and exits 1, and leaves the
# first one's log alone; once the first has ended (here killed outright), the folder is free again.
# Usage: SecondStart.sh MIRELO WORK_DIR
set -u
mirelo=$1
work=$2
data="$work/data"

fail() {
    echo "FAIL: second start: $*"
    [ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null
    exit 1
}

rm -rf "$work"
mkdir -p "$data"
"$mirelo" --headless --frames 100000000 --fixed-dt 0.0166667 --data-dir "$data" >"$work/first.txt" 2>&1 &
pid=$!
# The log file is opened once the lock is held.
tries=0
until [ -s "$data/mirelo.log" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 300 ] || ! kill -0 $pid 2>/dev/null; then fail "the first game did not come up"; fi
    sleep 0.1
done

"$mirelo" --headless --frames 1 --data-dir "$data" >"$work/second.txt" 2>&1
rc=$?
[ $rc -eq 1 ] || fail "the second start exited $rc, not 1: $(cat "$work/second.txt")"
grep -q "another Mirelo is already running on the data folder $data" "$work/second.txt" ||
    fail "the second start did not say why: $(cat "$work/second.txt")"
[ -e "$data/mirelo.log.1" ] && fail "the second start moved the first game's log aside"
kill -0 $pid 2>/dev/null || fail "the first game stopped"

kill -9 $pid
wait $pid 2>/dev/null
pid=""
"$mirelo" --headless --frames 1 --data-dir "$data" >"$work/third.txt" 2>&1 ||
    fail "a start after the first game died was refused: $(cat "$work/third.txt")"
echo "second start: refused while the first ran, allowed after it died"

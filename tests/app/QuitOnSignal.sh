#!/bin/sh
# A headless run told to stop by a signal quits as a closed window does: exit 0, the progress saved on the way
# out, no temporary file left. Usage: QuitOnSignal.sh MIRELO DATA_DIR TERM|INT
set -u
mirelo=$1
data=$2
sig=$3
save="$data/Infos/PlayerInfo.json"
out="$data/out.txt"

fail() {
    echo "FAIL: SIG$sig: $*"
    exit 1
}

rm -rf "$data"
mkdir -p "$data"
# --verbose: the debug lines say when the first screen is up and when the progress is saved. The shell starts
# a background job with SIGINT ignored (and the game keeps it so): env gives it the default back.
env --default-signal=INT "$mirelo" --headless --verbose --frames 100000000 --fixed-dt 0.0166667 --seed 3 --data-dir "$data" >"$out" 2>&1 &
pid=$!
tries=0
# The game scene waits at the title for a tap that never comes headless, so its load is the sign the game is up.
until grep -q "Scene loaded: Game" "$out" 2>/dev/null; do
    tries=$((tries + 1))
    if [ $tries -gt 600 ] || ! kill -0 $pid 2>/dev/null; then
        kill -9 $pid 2>/dev/null
        fail "the game did not come up"
    fi
    sleep 0.1
done
sleep 1
kill -"$sig" $pid
wait $pid
rc=$?

[ $rc -eq 0 ] || fail "exit status $rc, not 0"
grep -q "quitting on SIG$sig" "$out" || fail "no line saying why the game quit"
sed -n "/quitting on SIG$sig/,\$p" "$out" | grep -q "JsonRecorder: saved $save" ||
    fail "the progress was not saved on the way out"
grep -q '"Coin"' "$save" || fail "the saved file holds no progress"
leftovers=$(ls "$data/Infos" | grep -v '^PlayerInfo.json$')
[ -z "$leftovers" ] || fail "files left beside the save: $leftovers"
echo "SIG$sig: quit with status 0 and the progress saved"

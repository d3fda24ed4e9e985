#!/bin/sh
# A real window on a data folder the game cannot write: the game still starts and plays, and the player sees
# the toast that the progress is not saved, naming the cause, once. Root ignores file permissions, so as root
# the folder is made read-only by a read-only bind mount in a mount namespace of the game's own (unshare);
# otherwise by chmod. Exits 77 (skipped) without xvfb-run or xdotool, or when neither way is allowed here.
#   Usage: ReadOnlyDataUnderXvfb.sh MIRELO WORK_DIR
set -u
mirelo=$1
work=$2

. "$(dirname "$0")/UnderXvfb.sh"
x_begin 120 "data" "$0" "$@"

data="$work/data"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
run="$mirelo --window 450x800 --scene Game --verbose --data-dir $data"
if [ "$(id -u)" -eq 0 ]; then
    if ! unshare -m sh -c "mount --bind '$data' '$data' && mount -o remount,ro,bind '$data'" 2>/dev/null; then
        echo "SKIP: no read-only bind mount allowed here"
        exit 77
    fi
    # exec: the game keeps the shell's process id, so that the signal below reaches it.
    unshare -m sh -c "mount --bind '$data' '$data' && mount -o remount,ro,bind '$data' && exec $run" 2>"$work/stderr.txt" &
    cause="Read-only file system"
else
    chmod a-w "$data"
    $run 2>"$work/stderr.txt" &
    cause="Permission denied"
fi
pid=$!
W=$(timeout 20 xdotool search --sync --onlyvisible --name '^Mirelo$' | head -n 1)
[ -n "$W" ] || fail "no window came up: $(cat "$work/stderr.txt")"

told="DataCache: the player is told: 进度未能保存，下次保存时重试：$cause"
await_in "$work/stderr.txt" "$told" 200 || fail "no save-failure toast: $(cat "$work/stderr.txt")"
grep -q "toast: 进度未能保存，下次保存时重试：$cause" "$work/stderr.txt" || fail "the toast was not put on the screen"
grep -q "toasts are not shown" "$work/stderr.txt" && fail "there was no canvas for the toast"
sleep 2
kill -0 $pid 2>/dev/null || fail "the game ended: $(tail -n 5 "$work/stderr.txt")"
kill -TERM $pid
wait $pid
rc=$?
chmod u+w "$data" 2>/dev/null
[ $rc -eq 0 ] || fail "the game ended with status $rc"
[ "$(grep -c "$told" "$work/stderr.txt")" -eq 1 ] || fail "the same cause was told more than once"
echo "read-only data under X: the game played on and told the player once: $cause"

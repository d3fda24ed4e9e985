#!/bin/sh
# A real window under a virtual X server, with the compliance service answering "today's play time is used up"
# (1050): the notice comes up after the title animation, and a mouse click on its quit button, through X, ends the
# game with status 0 before the game scene ever loads. Exits 77 (skipped) without xvfb-run or xdotool.
# Usage: QuitOnNoticeUnderXvfb.sh MIRELO WORK_DIR
set -u
mirelo=$1
work=$2

. "$(dirname "$0")/UnderXvfb.sh"
x_begin 120 "data" "$0" "$@"


printf '{"store.compliance": {"type": "string", "value": "1050"}}\n' >"$work/data/settings.json"
# The X, D-Bus and audio client libraries keep allocations until exit, which a sanitizer build would report.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$mirelo" --window 450x800 --verbose --data-dir "$work/data" 2>"$work/stderr.txt" &
pid=$!
W=$(timeout 20 xdotool search --sync --onlyvisible --name '^Mirelo$' | head -n 1)
[ -n "$W" ] || fail "no window came up"

# The notice comes about 6 s in (5.3 s of title, then the three answers); the game logs it on stderr.
tries=0
until grep -q 'start-up notice: 您今日的游戏时长已达上限。' "$work/stderr.txt"; do
    tries=$((tries + 1))
    [ $tries -gt 300 ] && fail "no notice within 30 s"
    kill -0 $pid 2>/dev/null || fail "the game ended before the notice"
    sleep 0.1
done
sleep 0.5

# At 450 x 800 the 720 x 1280 design is scaled by 0.625. With no continue button the quit button sits alone in
# the middle of the notice's button row, design (360, 790) from the top left: window (225, 494).
for attempt in 1 2 3 4 5; do
    xdotool mousemove --window "$W" 225 494 click 1
    sleep 1
    kill -0 $pid 2>/dev/null || break
done
kill -0 $pid 2>/dev/null && fail "the click on quit did not end the game"
wait $pid
rc=$?
[ $rc -eq 0 ] || fail "the game quit with status $rc"
grep -q 'start-up: the player quit' "$work/stderr.txt" || fail "the quit did not come from the quit button"
if grep -q 'Scene loaded: Game' "$work/stderr.txt" "$work/data/mirelo.log"; then fail "the game scene loaded"; fi
echo "notice under X: quit ended the game with status 0, no game scene"

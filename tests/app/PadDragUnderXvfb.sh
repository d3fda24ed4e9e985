#!/bin/sh
# A real window under a virtual X server: a new player closes the first guide and drags on the aiming pad with
# the mouse, through X; the release fires the bullet in hand and it hits the monster (read off the trace: the
# pad's "battle.afterShoot", then a BulletHitEvent). Exits 77 (skipped) without xvfb-run or xdotool.
# Usage: PadDragUnderXvfb.sh MIRELO WORK_DIR
set -u
mirelo=$1
work=$2

. "$(dirname "$0")/UnderXvfb.sh"
x_begin 120 "" "$0" "$@"

trace="$work/trace.jsonl"
await() { await_in "$trace" "$1" "$2"; }

# The X, D-Bus and audio client libraries keep allocations until exit, which a sanitizer build would report.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$mirelo" --window 450x800 --seed 3 --trace "$trace" --data-dir "$work/data" &
pid=$!
W=$(timeout 20 xdotool search --sync --onlyvisible --name '^Mirelo$' | head -n 1)
[ -n "$W" ] || fail "no window came up"

# At 450 x 800 the 720 x 1280 design is scaled by 0.625. The guide's close button is at design (652, 168)
# from the top left, window (407, 105); the pad's touch area is centred at design (360, 980), window (225, 612).
# The title's start button (design (360, 970), window (225, 606)) opens the home screen ("home.enter"), whose
# start button (design (360, 940), window (225, 587)) opens the battle ("battle.enter"); the splash takes some
# six seconds before the title is up.
sleep 6
for attempt in 1 2 3 4 5 6 7 8 9 10; do
    grep -q home.enter "$trace" && break
    xdotool mousemove --window "$W" 225 606 click 1
    await home.enter 20
done
grep -q home.enter "$trace" || fail "the title's start button opened no home screen"
sleep 0.5
for attempt in 1 2 3 4 5; do
    grep -q battle.enter "$trace" && break
    xdotool mousemove --window "$W" 225 587 click 1
    await battle.enter 20
done
grep -q battle.enter "$trace" || fail "the home screen's start button opened no battle"
await PlayerTurnAvailableEvent 300 || fail "no player turn"
sleep 1.5
for attempt in 1 2 3 4 5; do
    xdotool mousemove --window "$W" 407 105 click 1
    await guide.close 10 && break
done
grep -q guide.close "$trace" || fail "the first guide did not close"
sleep 0.5

# Press, pull down and to the left (the knob 86 of the ring's 120 design pixels out), let go: a full-strength
# shot up and to the right, at 45 degrees.
xdotool mousemove --window "$W" 225 612 mousedown 1
sleep 0.2
for s in 1 2 3 4 5 6; do
    xdotool mousemove --window "$W" $((225 - 9 * s)) $((612 + 9 * s))
    sleep 0.05
done
sleep 0.3
xdotool mouseup 1
await battle.afterShoot 20 || fail "the release on the pad fired nothing"
await BulletHitEvent 50 || fail "the shot fired but hit nothing"
shot=$(grep -n battle.afterShoot "$trace" | head -n 1 | cut -d: -f1)
hit=$(grep -n BulletHitEvent "$trace" | head -n 1 | cut -d: -f1)
[ "$hit" -gt "$shot" ] || fail "a hit came before the shot"
kill -TERM $pid
wait $pid || fail "the game did not quit cleanly"
echo "pad drag under X: the shot fired and hit"

#!/bin/sh
# The battle screen by hand in a real window under a virtual X server, input through xdotool, read off the trace
# (--trace) and the game's output (--verbose writes "toast: <text>" for every toast). The title's and the home
# screen's start buttons lead into the first battle; then:
#   - reload with all four bullets ready shows "无需装填" once and keeps the turn (the next shot still fires);
#   - a tap on the second bullet button selects it, a drag on the pad fires it, it hits, and the button is used;
#   - a tap on the input mask during the monsters' turn shows "敌人回合 无法行动";
#   - in the next turn a tap on the used button shows "重置前无法使用" and selects nothing.
# Exits 77 (skipped) without xvfb-run or xdotool.
# Usage: BattleByHandUnderXvfb.sh MIRELO WORK_DIR
set -u
mirelo=$1
work=$2

. "$(dirname "$0")/UnderXvfb.sh"
x_begin 150 "" "$0" "$@"

trace="$work/trace.jsonl"
log="$work/game.txt"
lines() { grep -c "$2" "$1" 2>/dev/null || true; }
click() { xdotool mousemove --window "$W" "$1" "$2" click 1; }
close_guide() {
    before=$(lines "$trace" guide.close)
    for attempt in 1 2 3 4 5; do
        click 407 105
        sleep 1
        [ "$(lines "$trace" guide.close)" -gt "$before" ] && return 0
    done
    return 1
}
# A new player's first turns open more guide pages (on a player's or a monster's turn); their backdrop covers
# the buttons. Closes the one that is up, if any: a click there with no guide lands on the empty battlefield.
close_guide_if_shown() {
    before=$(lines "$trace" guide.close)
    for attempt in 1 2 3; do
        click 407 105
        sleep 0.7
        [ "$(lines "$trace" guide.close)" -gt "$before" ] && return 0
    done
    return 0
}

# A press on the pad's centre pulled down and to the left: a full-strength shot up and to the right.
shoot() {
    xdotool mousemove --window "$W" 225 628 mousedown 1
    sleep 0.2
    for s in 1 2 3 4 5 6; do
        xdotool mousemove --window "$W" $((225 - 9 * s)) $((628 + 9 * s))
        sleep 0.05
    done
    sleep 0.3
    xdotool mouseup 1
}

export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$mirelo" --window 450x800 --seed 3 --verbose --trace "$trace" --data-dir "$work/data" >"$log" 2>&1 &
pid=$!
W=$(timeout 20 xdotool search --sync --onlyvisible --name '^Mirelo$' | head -n 1)
[ -n "$W" ] || fail "no window came up"

# At 450 x 800 the 720 x 1280 design is scaled by 0.625. The bullet buttons (120 wide, 12 apart, the reload
# button last) sit in one row centred on design y 1200 from the top: the second at design x 228, window (142, 750),
# the reload button at 624, window (390, 750). The pad's touch area is centred at design (360, 1005), window
# (225, 628); the input mask covers the lower 450 design pixels, so the pad's centre is on it too.
# The title's start button (design (360, 970), window (225, 606)) opens the home screen ("home.enter"), whose
# start button (design (360, 940), window (225, 587)) opens the battle ("battle.enter"). A build without those
# screens goes to the battle by itself once the splash is over (some six seconds).
if ! await_in "$trace" battle.enter 100; then
    for attempt in 1 2 3 4 5; do
        grep -q home.enter "$trace" && break
        click 225 606
        await_in "$trace" home.enter 20
    done
    grep -q home.enter "$trace" || fail "the title's start button opened no home screen"
    sleep 0.5
    for attempt in 1 2 3 4 5; do
        grep -q battle.enter "$trace" && break
        click 225 587
        await_in "$trace" battle.enter 20
    done
    grep -q battle.enter "$trace" || fail "the home screen's start button opened no battle"
fi
await_in "$trace" PlayerTurnAvailableEvent 300 || fail "no player turn"
sleep 1.5
close_guide || fail "the first guide did not close"
sleep 0.5

# All four ready: the reload is refused with its toast, once, and the turn stays.
click 390 750
await_in "$trace" '"bullet.load"' 20 || fail "the reload button posted nothing"
await_in "$log" "toast: 无需装填" 20 || fail "no 无需装填 toast"
sleep 1
[ "$(lines "$log" 'toast: 无需装填')" -eq 1 ] || fail "无需装填 shown more than once"
load=$(grep -n '"bullet.load"' "$trace" | head -n 1 | cut -d: -f1)
tail -n +"$load" "$trace" | grep -q PlayerTurnEndEvent && fail "the refused reload ended the turn"

# The second bullet: its button selects it, the drag fires it, it hits and the button is used.
first=$(grep '"name":"bullet.select"' "$trace" | head -n 1 | sed 's/.*"payload":\([0-9-]*\).*/\1/')
selects=$(lines "$trace" '"name":"bullet.select"')
click 142 750
sleep 0.5
[ "$(lines "$trace" '"name":"bullet.select"')" -gt "$selects" ] || fail "the tap on the second button selected nothing"
second=$(grep '"name":"bullet.select"' "$trace" | tail -n 1 | sed 's/.*"payload":\([0-9-]*\).*/\1/')
[ "$second" != "$first" ] || fail "the second button selected the first bullet ($first)"
shoot
await_in "$trace" battle.afterShoot 20 || fail "the release on the pad fired nothing"
await_in "$trace" BulletHitEvent 50 || fail "the shot fired but hit nothing"
shot=$(grep -n battle.afterShoot "$trace" | head -n 1 | cut -d: -f1)
tail -n +"$shot" "$trace" | grep -q "\"name\":\"bullet.unSelect\",\"payload\":$second" ||
    fail "the fired button did not turn used (no bullet.unSelect $second after the shot)"

# Waits for a new line of the pattern in the trace past the given count; 1 when it does not come in time.
await_more() {
    tries=0
    until [ "$(lines "$trace" "$1")" -gt "$2" ]; do
        tries=$((tries + 1))
        [ $tries -gt "$3" ] && return 1
        kill -0 $pid 2>/dev/null || return 1
        sleep 0.1
    done
}

# The next player turn (against the same monster after its turn, or the next one if the shot killed): the used
# button takes the tap and shows its toast; nothing is selected.
await_more PlayerTurnAvailableEvent 1 300 || fail "no second player turn"
sleep 1.5
close_guide_if_shown
sleep 0.5
selects=$(lines "$trace" "\"name\":\"bullet.select\",\"payload\":$second")
click 142 750
await_in "$log" "toast: 重置前无法使用" 20 || fail "no 重置前无法使用 toast on a tap on a used bullet"
sleep 0.5
[ "$(lines "$trace" "\"name\":\"bullet.select\",\"payload\":$second")" -eq "$selects" ] || fail "the used bullet was selected"

# The monsters' turn: shots until one leaves the monster alive; a tap on the mask then shows its toast.
mask_toast=""
for attempt in 1 2 3; do
    monster_turns=$(lines "$trace" MonsterTurnStartEvent)
    turns=$(lines "$trace" PlayerTurnAvailableEvent)
    shots=$(lines "$trace" battle.afterShoot)
    click 60 750  # the first button, ready since the start
    sleep 0.5
    shoot
    await_more battle.afterShoot "$shots" 20 || fail "a later shot did not fire"
    if await_more MonsterTurnStartEvent "$monster_turns" 60; then
        sleep 1
        close_guide_if_shown
        click 225 628
        if await_in "$log" "toast: 敌人回合 无法行动" 20; then mask_toast=1; break; fi
        fail "no 敌人回合 无法行动 toast on a tap on the mask"
    fi
    await_more PlayerTurnAvailableEvent "$turns" 200 || fail "no player turn after a kill"
    sleep 1.5
    close_guide_if_shown
done
[ -n "$mask_toast" ] || fail "no monsters' turn came to tap the mask in"

kill -TERM $pid
wait $pid || fail "the game did not quit cleanly"
echo "battle by hand under X: reload refused once, the second bullet fired and hit, both toasts shown"

#!/bin/sh
# A real window under a virtual X server: a player with coins taps the title's start, the home overlay's 升级,
# closes the level-up screen's first guide, buys the character's next rank, closes the screen and starts the
# battle, all with the mouse through X. Read off the trace ("home.enter", "levelup.enter", "player.levelup",
# "coin.modify", "levelup.close", "battle.enter", then a player turn) and the progress file (rank 2).
# Exits 77 (skipped) without xvfb-run or xdotool.
# Usage: HomeByHandUnderXvfb.sh MIRELO WORK_DIR SAVE_DIR
set -u
mirelo=$1
work=$2
save=$3

. "$(dirname "$0")/UnderXvfb.sh"
x_require_tools
if [ -z "${UNDER_XVFB:-}" ]; then
    rm -rf "$work"
    mkdir -p "$work/data"
    cp -r "$save/Infos" "$work/data/Infos"
    # Coins for the character's next rank.
    sed -i 's/"Coin": *0/"Coin": 50000/' "$work/data/Infos/PlayerInfo.json"
    x_rerun 150 "$0" "$@"
fi

trace="$work/trace.jsonl"
await() { await_in "$trace" "$1" "$2"; }
# Clicks at the window point until the trace holds the pattern (a few tries, the screens may still be coming).
click_until() {
    for attempt in 1 2 3 4 5 6 7 8 9 10; do
        grep -q "$3" "$trace" && return 0
        xdotool mousemove --window "$W" "$1" "$2" click 1
        await "$3" 20 && return 0
    done
    return 1
}

export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$mirelo" --window 450x800 --seed 3 --trace "$trace" --data-dir "$work/data" &
pid=$!
W=$(timeout 20 xdotool search --sync --onlyvisible --name '^Mirelo$' | head -n 1)
[ -n "$W" ] || fail "no window came up"

# At 450 x 800 the 720 x 1280 design is scaled by 0.625 (window points from the top left):
#   title start (360, 970) -> (225, 606); home start (360, 940) -> (225, 587); 升级 on the hub (150, 1144) -> (94, 715);
#   the guide's close (652, 168) -> (407, 105); the character's level-up (554, 435) -> (346, 272);
#   the level-up screen's close (652, 108) -> (407, 68). The splash takes some six seconds.
sleep 6
click_until 225 606 home.enter || fail "the title's start button opened no home screen"
sleep 0.5
click_until 94 715 levelup.enter || fail "升级 opened no level-up screen"
sleep 0.5
click_until 407 105 guide.close || fail "the level-up screen's first guide did not close"
sleep 0.5
click_until 346 272 player.levelup || fail "the character's level-up button bought nothing"
await coin.modify 20 || fail "the purchase did not change the coins"
sleep 0.3
click_until 407 68 levelup.close || fail "the level-up screen's close button did not close it"
sleep 0.5
grep -q battle.enter "$trace" && fail "the battle started before the home's start"
click_until 225 587 battle.enter || fail "the home screen's start button opened no battle"
await PlayerTurnAvailableEvent 300 || fail "no player turn after start"
grep -q '"Rank": *2' "$work/data/Infos/PlayerInfo.json" || fail "the rank bought is not in the progress file"

kill -TERM $pid 2>/dev/null
wait $pid
echo "home by hand under X: title, home, level-up bought and closed, battle started"

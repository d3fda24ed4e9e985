#!/bin/sh
# A windowed session recorded under a virtual X server and replayed headless. The bot plays two stages in the
# window at real time while xdotool moves and clicks the mouse over it (on the title's empty sky and the
# battlefield above the monster, where nothing takes a click); the record keeps every frame's real seconds and
# those mouse samples. Replayed headless it must give the same summary line and a byte-identical final save.
# Exits 77 (skipped) without xvfb-run or xdotool.
# Usage: ReplayWindowUnderXvfb.sh MIRELO WORK_DIR
set -u
mirelo=$1
work=$2

. "$(dirname "$0")/UnderXvfb.sh"
x_begin 200 "" "$0" "$@"

export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$mirelo" --window 450x800 --autoplay --stages 2 --seed 7 --record "$work/window.jsonl" --data-dir "$work/rec" \
    >"$work/rec.out" 2>"$work/rec.err" &
pid=$!
W=$(timeout 20 xdotool search --sync --onlyvisible --name '^Mirelo$' | head -n 1)
[ -n "$W" ] || fail "no window came up"
# Mouse samples of a person over the window while the bot plays: moves everywhere, clicks only on empty sky.
for round in 1 2 3 4 5 6 7 8; do
    kill -0 $pid 2>/dev/null || break
    xdotool mousemove --window "$W" $((40 + 40 * round)) $((60 + 30 * round))
    sleep 0.3
    xdotool mousemove --window "$W" 30 40 click 1
    sleep 1
done
wait $pid
rc=$?
[ $rc -eq 0 ] || fail "the windowed run ended with $rc: $(cat "$work/rec.err")"
grep -q '^autoplay: stages cleared 2,' "$work/rec.out" || fail "the windowed run did not clear 2 stages: $(cat "$work/rec.out")"
grep -q '"dt":' "$work/window.jsonl" || fail "the windowed run recorded no frame times"
grep -q '"in":\[[0-9],0,' "$work/window.jsonl" || fail "the windowed run recorded no mouse samples"

"$mirelo" --headless --replay "$work/window.jsonl" --data-dir "$work/play" >"$work/play.out" 2>"$work/play.err" ||
    fail "the headless replay failed: $(grep -v '^\[info\]' "$work/play.err")"
cmp -s "$work/rec.out" "$work/play.out" || fail "summary lines differ: $(cat "$work/rec.out") / $(cat "$work/play.out")"
cmp -s "$work/rec/Infos/PlayerInfo.json" "$work/play/Infos/PlayerInfo.json" || fail "the final saves differ"
echo "window replayed headless: $(cat "$work/play.out")"

#!/bin/sh
# A real window under a virtual X server, its sound going to SDL's disk audio driver (a file of samples).
# With the bot playing, focus moved to another window holds the game: no battle message for 5 s and only
# silence written; focus back and it goes on. Then, in a run without music left at the title: only silence until
# a key makes a sound, Esc opens the pause menu and Esc closes it (its close button clicks: an effect is heard),
# F11 switches full screen (the choice saved), and Ctrl+Q quits with status 0, the progress saved on the way out.
# Exits 77 (skipped) without xvfb-run or xdotool.
# Usage: FocusAndKeysUnderXvfb.sh MIRELO WORK_DIR
set -u
mirelo=$1
work=$2

. "$(dirname "$0")/UnderXvfb.sh"
x_begin 150 "play keys" "$0" "$@"

# The X, D-Bus and audio client libraries keep allocations until exit, which a sanitizer build would report.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export SDL_AUDIODRIVER=disk
battle_lines() { grep -c '"kind":"battle"' "$work/trace.jsonl"; }
size() { stat -c %s "$1"; }
# Bytes that are not silence in FILE from byte FROM (0-based) on, COUNT of them.   loud FILE FROM COUNT
loud() { tail -c +$(($2 + 1)) "$1" | head -c "$3" | tr -d '\000' | wc -c; }

# ---- focus away and back, the bot playing ----
SDL_DISKAUDIOFILE="$work/audio.raw" "$mirelo" --window 450x800 --verbose --autoplay --stages 1000 \
    --data-dir "$work/play" --trace "$work/trace.jsonl" 2>"$work/stderr.txt" &
pid=$!
W=$(timeout 20 xdotool search --sync --onlyvisible --name '^Mirelo$' | head -n 1)
[ -n "$W" ] || fail "no window came up"
xdotool windowfocus --sync "$W"
await_in "$work/trace.jsonl" '"name":"PlayerTurnAvailableEvent"' 400 || fail "no battle within 40 s"
sleep 1
playing=$(size "$work/audio.raw")
[ "$(loud "$work/audio.raw" $((playing - 88200)) 88200)" -gt 0 ] || fail "no sound before the focus went"

xmessage -geometry 200x80+700+700 elsewhere &
other=$!
O=$(timeout 10 xdotool search --sync --onlyvisible --name '^xmessage$' | head -n 1)
[ -n "$O" ] || fail "no other window came up"
xdotool windowfocus --sync "$O"
await_in "$work/stderr.txt" 'Game paused: the window is in the background' 50 || fail "losing the focus did not pause"
sleep 0.5  # what was queued in the device's buffers before the pause plays out
before=$(battle_lines)
from=$(size "$work/audio.raw")
sleep 5
after=$(battle_lines)
to=$(size "$work/audio.raw")
[ "$before" -eq "$after" ] || fail "$((after - before)) battle messages while the window was in the background"
[ "$to" -gt "$from" ] || fail "the sound device stopped taking samples"
heard=$(loud "$work/audio.raw" "$from" $((to - from)))
[ "$heard" -eq 0 ] || fail "$heard bytes of sound while the window was in the background"

xdotool windowfocus --sync "$W"
await_in "$work/stderr.txt" 'Game resumed' 50 || fail "the focus back did not resume"
sleep 3
[ "$(battle_lines)" -gt "$after" ] || fail "the battle did not go on once the focus was back"
kill -TERM $pid $other 2>/dev/null
wait $pid
echo "focus under X: away 5 s with no battle message and silence, back and the battle went on"

# ---- the keys, in a run without music left at the title ----
SDL_DISKAUDIOFILE="$work/keys-audio.raw" "$mirelo" --window 450x800 --verbose --scene Game --disable-music \
    --data-dir "$work/keys" --trace "$work/keys-trace.jsonl" 2>"$work/keys-stderr.txt" &
pid=$!
W=$(timeout 20 xdotool search --sync --onlyvisible --name '^Mirelo$' | head -n 1)
[ -n "$W" ] || fail "no window came up for the keys"
xdotool windowfocus --sync "$W"
await_in "$work/keys-stderr.txt" 'Scene loaded: Game' 200 || fail "the game scene did not load"
sleep 3
quiet=$(size "$work/keys-audio.raw")
[ "$quiet" -gt 88200 ] || fail "the sound device took no samples"
[ "$(loud "$work/keys-audio.raw" 0 "$quiet")" -eq 0 ] || fail "music was heard with --disable-music"
xdotool key --window "$W" Escape
await_in "$work/keys-trace.jsonl" '"name":"pause.enter"' 30 || fail "Esc did not open the pause menu"
sleep 0.5
xdotool key --window "$W" Escape
await_in "$work/keys-trace.jsonl" '"name":"pause.close"' 30 || fail "Esc did not close the pause menu"
sleep 1
clicked=$(size "$work/keys-audio.raw")
[ "$(loud "$work/keys-audio.raw" "$quiet" $((clicked - quiet)))" -gt 0 ] || fail "the close button's click was not heard"
xdotool key --window "$W" F11
sleep 1
grep -A2 '"Fullscreen"' "$work/keys/settings.json" | grep -q '"value": 1' || fail "F11 did not switch to full screen"
xdotool key --window "$W" ctrl+q
tries=0
while kill -0 $pid 2>/dev/null; do
    tries=$((tries + 1))
    [ $tries -gt 100 ] && fail "Ctrl+Q did not end the game"
    sleep 0.1
done
wait $pid
rc=$?
[ $rc -eq 0 ] || fail "Ctrl+Q quit with status $rc"
grep -q 'Ctrl+Q: quitting' "$work/keys-stderr.txt" || fail "the quit did not come from Ctrl+Q"
[ -f "$work/keys/Infos/PlayerInfo.json" ] || fail "no progress file after Ctrl+Q"
sed -n '/Ctrl+Q: quitting/,$p' "$work/keys-stderr.txt" | grep -q 'JsonRecorder: saved .*PlayerInfo.json' ||
    fail "the progress was not saved on the way out"
echo "no music under X: silence at the title, the click of the pause menu's close heard"
echo "keys under X: Esc opened and closed the pause menu, F11 went full screen, Ctrl+Q quit with the progress saved"

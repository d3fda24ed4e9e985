#!/bin/sh
# A headless autoplay of two stages recorded, then replayed into a fresh data folder: the same summary line and
# a byte-identical final save. Then the record with one pointer sample moved (a release taken 40 frames later):
# the replay must fail and name the frame and the battle message where it parted, no earlier than the move.
# Usage: ReplayRoundTrip.sh MIRELO WORK_DIR
set -u
mirelo=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
fail() {
    echo "FAIL: $*"
    exit 1
}

"$mirelo" --headless --autoplay --stages 2 --seed 7 --fixed-dt 0.0166667 --data-dir "$work/rec" \
    --record "$work/run.jsonl" >"$work/rec.out" 2>"$work/rec.err" || fail "the recorded run failed: $(cat "$work/rec.err")"
grep -q '^autoplay: stages cleared 2,' "$work/rec.out" || fail "the recorded run did not clear 2 stages: $(cat "$work/rec.out")"
grep -q '"in":\[' "$work/run.jsonl" || fail "the record holds no pointer samples"
grep -q '"msg":"BulletHitEvent"' "$work/run.jsonl" || fail "the record holds no battle messages"
tail -n 1 "$work/run.jsonl" | grep -q '^{"end":' || fail "the record has no end line"

"$mirelo" --headless --replay "$work/run.jsonl" --data-dir "$work/play" >"$work/play.out" 2>"$work/play.err" ||
    fail "the replay failed: $(cat "$work/play.err")"
cmp -s "$work/rec.out" "$work/play.out" || fail "summary lines differ: $(cat "$work/rec.out") / $(cat "$work/play.out")"
cmp -s "$work/rec/Infos/PlayerInfo.json" "$work/play/Infos/PlayerInfo.json" || fail "the final saves differ"
grep -q 'replay matched the record' "$work/play.err" || fail "the replay did not say it matched: $(cat "$work/play.err")"

# The 5th release of the run, 40 frames later.
awk 'BEGIN { n = 0 }
     /"in":\[2,/ && ++n == 5 { match($0, /"f":[0-9]+/); f = substr($0, RSTART + 4, RLENGTH - 4); moved = f
                               sub(/"f":[0-9]+/, "\"f\":" (f + 40)); print f > "/dev/stderr" }
     { print }' "$work/run.jsonl" >"$work/moved.jsonl" 2>"$work/moved-frame.txt"
moved=$(cat "$work/moved-frame.txt")
[ -n "$moved" ] || fail "the record has fewer than 5 releases"
"$mirelo" --headless --replay "$work/moved.jsonl" --data-dir "$work/moved" >"$work/moved.out" 2>"$work/moved.err" &&
    fail "the replay of the tampered record passed"
line=$(grep -m 1 'replay diverged at frame' "$work/moved.err") || fail "no divergence reported: $(cat "$work/moved.err")"
frame=$(echo "$line" | sed -n 's/.*replay diverged at frame \([0-9]*\): .*battle message.*/\1/p')
[ -n "$frame" ] || fail "the divergence names no frame and battle message: $line"
[ "$frame" -ge "$moved" ] || fail "the divergence at frame $frame comes before the moved release at frame $moved"
echo "replay round trip: same summary and save; a release moved from frame $moved parts at: $line"

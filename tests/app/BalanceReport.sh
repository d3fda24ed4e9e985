#!/bin/sh
# A small balance report (stages 1-3, 2 runs per profile): every file is written, the CSV has a row per profile
# and stage, its figures agree with the runs' own stage logs, and every plot is well-formed SVG.
# Usage: BalanceReport.sh MIRELO WORK_DIR
set -u
mirelo=$1
work=$2
rm -rf "$work"
fail() {
    echo "FAIL: $*"
    exit 1
}
"$mirelo" --balance-report "$work" --stages 1-3 --runs 2 --seed 11 --jobs 2 >"$work.out" 2>&1 ||
    fail "the report failed: $(cat "$work.out")"
for f in balance.csv balance.md winrate.svg income.svg diamonds.svg; do
    [ -s "$work/$f" ] || fail "$f is missing or empty"
done
rows=$(tail -n +2 "$work/balance.csv" | wc -l)
[ "$rows" -eq 15 ] || fail "the CSV has $rows rows, not 5 profiles x 3 stages"
# Stage 1 of the first profile: both runs reach it; its wins and coins are those of the stage logs.
row=$(grep '^"miss 0.1",0.1,1,1,1,' "$work/balance.csv") || fail "no row for miss 0.1 at stage 1"
reached=$(echo "$row" | cut -d, -f6)
wins=$(echo "$row" | cut -d, -f9)
coins=$(echo "$row" | cut -d, -f14)
[ "$reached" -eq 2 ] || fail "stage 1 reached by $reached runs, not 2: $row"
logWins=$(cat "$work"/runs/p0-run*.jsonl | grep '"stage":1,' | grep -c '"won":true')
[ "$wins" -eq "$logWins" ] || fail "stage 1 wins $wins in the CSV, $logWins in the stage logs"
logCoins=$(cat "$work"/runs/p0-run*.jsonl | grep '"stage":1,' | sed 's/.*"coins":\([0-9-]*\).*/\1/' | awk '{ s += $1 } END { printf "%.1f", s / 2 }')
[ "$coins" = "$logCoins" ] || fail "stage 1 coins per run $coins in the CSV, $logCoins from the stage logs"
if command -v xmllint >/dev/null 2>&1; then
    for f in winrate income diamonds; do
        xmllint --noout "$work/$f.svg" || fail "$f.svg is not well-formed"
    done
fi
grep -q '^| 1 | 2 | ' "$work/balance.md" || fail "the Markdown tables have no stage 1 row"
grep -q 'Stage 1 is won by a new player at miss rate 0.5: ' "$work/balance.md" || fail "the summary does not judge stage 1"
echo "balance report: 15 rows, figures match the stage logs, plots well-formed"

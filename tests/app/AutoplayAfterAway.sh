#!/bin/sh
# A save left long ago: the offline reward screen greets the player at start; the bot must collect it by its
# button and play on, not stall in front of it.
#   AutoplayAfterAway.sh MIRELO DATA_DIR SAVE_DIR
set -eu
game=$1 dir=$2 save=$3
rm -rf "$dir"
mkdir -p "$dir"
cp -r "$save/Infos" "$dir/"
if ! out=$("$game" --headless --autoplay --stages 1 --seed 7 --fixed-dt 0.0166667 --data-dir "$dir" --verbose 2>&1); then
  echo "$out" | tail -5
  exit 1
fi
echo "$out" | grep -q "UI Event: offline.reward" || { echo "FAIL: the offline reward was not collected"; exit 1; }
echo "$out" | grep "^autoplay: stages cleared 1"
echo "away: the offline reward was collected and the stage played"

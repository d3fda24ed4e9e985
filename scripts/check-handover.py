#!/usr/bin/env python3
"""Plays headless autoplay runs with --trace and checks the turn hand-over in every player turn:

- a shot that hit a monster which survived hands the turn over exactly once (one MonsterTurnStartEvent);
- a turn whose monster died hands nothing over: no MonsterTurnStartEvent, no monster act, no hit on the player;
- a complete miss hands over without the message (the controller starts the monster's turn itself);
- a turn spent on a reload by hand (no shot) hands over once.

A player turn here runs from one PlayerTurnAvailableEvent (the end of the "Your Turn!" banner) to the next. The suite runs a few short games;
run it by hand for longer ones, e.g.

    scripts/check-handover.py --mirelo build-test/bin/mirelo --save tests/fixtures/saves/multishot \
        --seeds 1 2 3 4 5 6 7 8 9 10 --stages 24
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
from collections import Counter


def turns(lines):
    """Splits the trace into player turns, each a list of battle-message names, from one banner end to the next."""
    current = None
    for entry in lines:
        if entry["kind"] != "battle":
            continue
        name = entry["name"]
        if name == "PlayerTurnAvailableEvent":
            if current is not None:
                yield current
            current = []
        if current is not None:
            current.append(name)
    if current is not None:
        yield current


def check_turn(names):
    """The fault in one turn, or None."""
    count = Counter(names)
    if not count["PlayerTurnEndEvent"]:
        if count["MonsterTurnStartEvent"] > 1:
            return f"a reload by hand handed the turn over {count['MonsterTurnStartEvent']} times"
        return None
    hits, died, handovers = count["BulletHitEvent"], count["MonsterDiedEvent"], count["MonsterTurnStartEvent"]
    if died:
        if handovers or count["MonsterTurnAvailableEvent"] or count["MonsterHitEvent"]:
            return "the monster died, yet the turn was handed over or the monster acted"
        return None
    if hits and handovers != 1:
        return f"a shot that hit a surviving monster handed the turn over {handovers} times"
    if not hits and handovers:
        return f"a complete miss posted {handovers} MonsterTurnStartEvent"
    return None


def run(mirelo, save, seed, stages):
    """One game; returns (summary line, trace lines)."""
    with tempfile.TemporaryDirectory(prefix="mirelo-handover-") as data:
        if save:
            shutil.copytree(os.path.join(save, "Infos"), os.path.join(data, "Infos"))
        trace = os.path.join(data, "trace.jsonl")
        result = subprocess.run(
            [mirelo, "--headless", "--autoplay", "--stages", str(stages), "--seed", str(seed),
             "--fixed-dt", "0.0166667", "--data-dir", data, "--trace", trace],
            capture_output=True, text=True, timeout=600)
        summary = [line for line in result.stdout.splitlines() if line.startswith("autoplay:")]
        if result.returncode != 0 or not summary:
            sys.exit(f"seed {seed}: mirelo exited {result.returncode}\n{result.stderr[-2000:]}")
        with open(trace, encoding="utf-8") as f:
            return summary[-1], [json.loads(line) for line in f]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--mirelo", help="the game binary to play with")
    parser.add_argument("--trace", help="check this trace file instead of playing")
    parser.add_argument("--save", help="a data folder holding Infos/PlayerInfo.json to start from")
    parser.add_argument("--seeds", type=int, nargs="+", default=[7])
    parser.add_argument("--stages", type=int, default=10)
    args = parser.parse_args()

    if not args.mirelo and not args.trace:
        parser.error("give --mirelo to play, or --trace to check a trace")
    if args.trace:
        with open(args.trace, encoding="utf-8") as f:
            games = [(args.trace, "", [json.loads(line) for line in f if line.strip()])]
    else:
        games = ((f"seed {seed}", *run(args.mirelo, args.save, seed, args.stages)) for seed in args.seeds)

    faults = 0
    for label, summary, lines in games:
        played = list(turns(lines))
        shots = Counter(t.count("BulletDiedEvent") for t in played if "PlayerTurnEndEvent" in t)
        for index, names in enumerate(played, 1):
            fault = check_turn(names)
            if fault:
                faults += 1
                print(f"{label}, player turn {index}: {fault}: {' '.join(names)}")
        handovers = sum(t.count("MonsterTurnStartEvent") for t in played)
        spread = ", ".join(f"{shots[n]} of {n}" for n in sorted(shots))
        print(f"{label}: {len(played)} player turns, {sum(shots.values())} shots (bullets per shot: {spread}), "
              f"{handovers} hand-overs; {summary}")
    if faults:
        sys.exit(f"{faults} turns broke the hand-over rules")
    print("hand-over: every turn kept the rules")


if __name__ == "__main__":
    main()

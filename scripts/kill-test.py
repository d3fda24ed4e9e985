#!/usr/bin/env python3
"""Kills headless autoplay runs with SIGKILL, at random moments and inside saves, and checks the progress
file after each kill:

- it parses (UTF-8 with a byte-order mark, a JSON object), once a first save was made;
- it is not older than the one before: the stage level and the player's rank never go back;
- the next start leaves no temporary file of a killed save beside it (only the live process's own may be
  there while it writes), and a last clean run leaves none at all;
- settings.json, when there is one, parses too.

Every run plays on the same data folder, so each start loads what the last kill left. A kill "inside a save"
uses the game's MIRELO_SAVE_STALL_MS seam: each atomic write pauses after its temporary file is complete and
says so on stderr, and the kill lands in that pause. The suite runs a few kills; run it by hand for more, e.g.

    scripts/kill-test.py --mirelo build-test/bin/mirelo --kills 500
"""
import argparse
import json
import os
import random
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

TEMP = re.compile(r"^(PlayerInfo\.json|settings\.json)\.tmp(-(\d+)-\d+)?$")


def read_json(path):
    with open(path, "rb") as f:
        data = f.read()
    if data.startswith(b"\xef\xbb\xbf"):
        data = data[3:]
    value = json.loads(data.decode("utf-8"))
    if not isinstance(value, dict):
        raise ValueError("not a JSON object")
    return value


def leftovers(data_dir, live_pid=None):
    """Temporary files of atomic writes in the data folder, less the live process's own."""
    found = []
    for folder in (data_dir, os.path.join(data_dir, "Infos")):
        if not os.path.isdir(folder):
            continue
        for name in os.listdir(folder):
            m = TEMP.match(name)
            if m and not (live_pid is not None and m.group(3) == str(live_pid)):
                found.append(os.path.join(folder, name))
    return found


def start(args, data_dir, seed, stall_ms):
    env = dict(os.environ)
    if stall_ms:
        env["MIRELO_SAVE_STALL_MS"] = str(stall_ms)
    cmd = [args.mirelo, "--headless", "--autoplay", "--stages", "100000", "--seed", str(seed),
           "--fixed-dt", "0.0166667", "--data-dir", data_dir]
    return subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)


def wait_for_stall(proc, nth, limit):
    """Reads stderr until the nth stalled progress save; True when the process is inside it now."""
    seen = 0
    deadline = time.monotonic() + limit
    buffer = b""
    while time.monotonic() < deadline:
        ready, _, _ = select.select([proc.stderr], [], [], 0.2)
        if not ready:
            if proc.poll() is not None:
                return False
            continue
        chunk = os.read(proc.stderr.fileno(), 65536)
        if not chunk:
            return False
        buffer += chunk
        while b"\n" in buffer:
            line, buffer = buffer.split(b"\n", 1)
            if b"save stalled before rename" in line and b"PlayerInfo.json" in line:
                seen += 1
                if seen >= nth:
                    return True
    return False


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--mirelo", required=True, help="the game executable")
    parser.add_argument("--kills", type=int, default=20, help="how many runs to kill (default 20)")
    parser.add_argument("--inside-saves", type=float, default=0.5,
                        help="share of the kills that land inside a save (default 0.5)")
    parser.add_argument("--max-wait", type=float, default=1.5, help="longest random wait before a kill, seconds")
    parser.add_argument("--seed", type=int, default=1, help="seed of the kill moments and of the runs")
    parser.add_argument("--data-dir", help="data folder to play on (default: a new temporary one)")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    data_dir = args.data_dir or tempfile.mkdtemp(prefix="mirelo-kill-")
    save = os.path.join(data_dir, "Infos", "PlayerInfo.json")
    settings = os.path.join(data_dir, "settings.json")
    problems = []
    last = None  # (stage level, rank) of the newest save seen
    inside = 0
    started = time.monotonic()

    for kill in range(1, args.kills + 1):
        stall = rng.random() < args.inside_saves
        proc = start(args, data_dir, args.seed * 1000 + kill, 300 if stall else 0)
        # Once the run has loaded (it saves after the load; 0.3 s is well past it), what the kill before left
        # must be gone: only this process's own temporary file may be there.
        loaded = False
        if stall:
            loaded = wait_for_stall(proc, rng.randint(1, 4), 30)
            inside += loaded
        else:
            wait = rng.uniform(0.02, args.max_wait)
            time.sleep(wait)
            loaded = wait >= 0.3 and proc.poll() is None
        if loaded:
            for path in leftovers(data_dir, proc.pid):
                problems.append(f"kill {kill}: after the start, a killed save's temporary file is left: {path}")
        proc.send_signal(signal.SIGKILL)
        proc.wait()
        proc.stderr.close()

        if os.path.exists(save):
            try:
                info = read_json(save)
                now = (int(info.get("StageLevel", 0)), int(info.get("Rank", 0)))
                if last is not None and (now[0] < last[0] or now[1] < last[1]):
                    problems.append(f"kill {kill}: the save went back from stage {last[0]} rank {last[1]} "
                                    f"to stage {now[0]} rank {now[1]}")
                last = now if last is None else max(last, now)
            except (ValueError, UnicodeDecodeError, OSError) as e:
                problems.append(f"kill {kill}: the save does not parse: {e}")
        elif last is not None:
            problems.append(f"kill {kill}: the save is gone")
        if os.path.exists(settings):
            try:
                read_json(settings)
            except (ValueError, UnicodeDecodeError, OSError) as e:
                problems.append(f"kill {kill}: settings.json does not parse: {e}")

    # A last clean run: it loads what the last kill left, plays a stage, quits, and leaves no temporary file.
    final = subprocess.run([args.mirelo, "--headless", "--autoplay", "--stages", "1", "--seed", str(args.seed),
                            "--fixed-dt", "0.0166667", "--data-dir", data_dir],
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=300)
    if final.returncode != 0:
        problems.append(f"the clean run after the kills failed ({final.returncode}): {final.stderr.strip()[-300:]}")
    for path in leftovers(data_dir):
        problems.append(f"after the clean run, a temporary file is left: {path}")
    try:
        info = read_json(save)
        if last is not None and int(info.get("StageLevel", 0)) < last[0]:
            problems.append("the clean run's save is older than the last kill's")
    except (ValueError, UnicodeDecodeError, OSError) as e:
        problems.append(f"after the clean run the save does not parse: {e}")

    seconds = time.monotonic() - started
    for p in problems:
        print(p)
    stage = last[0] if last else 0
    print(f"kill test: {args.kills} kills ({inside} inside a save) in {seconds:.0f} s, reached stage {stage}: "
          + ("every save parsed and none went back" if not problems else f"{len(problems)} problem(s)"))
    if not args.data_dir:
        shutil.rmtree(data_dir, ignore_errors=True)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

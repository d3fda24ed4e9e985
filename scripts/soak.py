#!/usr/bin/env python3
"""Plays many stages headless in one run and samples the process's memory (VmRSS and VmHWM from
/proc/<pid>/status) as it goes; fails when the resident size grows: the median of the last quarter of the
samples more than --allow-mib above the median of the second quarter (the first quarter is start-up and
warm-up). Prints the figures either way, e.g.

    scripts/soak.py --mirelo build-test/bin/mirelo --stages 10000
"""
import argparse
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def status_kib(pid):
    """VmRSS and VmHWM of pid in KiB, or None once it is gone."""
    try:
        with open(f"/proc/{pid}/status") as f:
            fields = dict(line.split(":", 1) for line in f if ":" in line)
        return int(fields["VmRSS"].split()[0]), int(fields["VmHWM"].split()[0])
    except (OSError, KeyError, ValueError):
        return None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--mirelo", required=True, help="the game executable")
    parser.add_argument("--stages", type=int, default=500, help="stages to play (default 500)")
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--interval", type=float, default=0.1, help="seconds between samples (default 0.1)")
    parser.add_argument("--allow-mib", type=float, default=2.0,
                        help="growth of the resident size tolerated, MiB (default 2)")
    args = parser.parse_args()

    data_dir = tempfile.mkdtemp(prefix="mirelo-soak-")
    cmd = [args.mirelo, "--headless", "--autoplay", "--stages", str(args.stages), "--seed", str(args.seed),
           "--fixed-dt", "0.0166667", "--data-dir", data_dir]
    started = time.monotonic()
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    samples = []  # (seconds, rss KiB, hwm KiB)
    while proc.poll() is None:
        s = status_kib(proc.pid)
        if s:
            samples.append((time.monotonic() - started, *s))
        time.sleep(args.interval)
    out, _ = proc.communicate()
    seconds = time.monotonic() - started
    shutil.rmtree(data_dir, ignore_errors=True)

    lines = out.strip().splitlines()
    print(lines[-1] if lines else "(no summary line)")
    if proc.returncode != 0:
        print(f"soak: the run failed with status {proc.returncode}")
        return 1
    if len(samples) < 8:
        print(f"soak: only {len(samples)} memory samples in {seconds:.1f} s; play more stages")
        return 1
    quarter = len(samples) // 4
    early = statistics.median(s[1] for s in samples[quarter:2 * quarter]) / 1024
    late = statistics.median(s[1] for s in samples[-quarter:]) / 1024
    peak = max(s[2] for s in samples) / 1024
    print(f"soak: {args.stages} stages in {seconds:.0f} s, {len(samples)} samples; resident {early:.1f} MiB "
          f"(second quarter) -> {late:.1f} MiB (last quarter), peak {peak:.1f} MiB")
    if late - early > args.allow_mib:
        print(f"soak: resident memory grew by {late - early:.1f} MiB (more than {args.allow_mib} MiB)")
        return 1
    print("soak: memory held flat")
    return 0


if __name__ == "__main__":
    sys.exit(main())

"""Timing two commands against each other on a shared, busy machine.

The two commands run in alternating pairs (ours then theirs, then theirs then ours, ...), so a burst of
load from elsewhere falls on both alike, and each side's median is reported with the median of the
per-pair ratios, for the wall-clock time and for the processor time (user and system) the command used,
which a busy machine disturbs far less. Every run's output is kept so the caller can check both sides
found the same thing.
"""

import argparse
import collections
import os
import resource
import shutil
import statistics
import subprocess
import sys
import time
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent


def arguments(description, program):
    """The comparison scripts' common options, checked: the tree sizes, pairs, seed, our program, --keep."""
    parser = argparse.ArgumentParser(description=description, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--files", type=int, nargs="+", default=[10000])
    parser.add_argument("--pairs", type=int, default=11)
    parser.add_argument("--seed", type=int, default=2026)
    parser.add_argument("--binary", type=Path, default=REPO / "build" / "release" / "bench" / program)
    parser.add_argument("--keep", action="store_true", help="leave the generated trees in place")
    args = parser.parse_args()
    if not args.binary.exists():
        sys.exit(f"{args.binary} is missing: run `make bench` first")
    if shutil.which("rg") is None:
        sys.exit("ripgrep (rg) is missing")
    return args


def run(command, cwd):
    """One run: the wall-clock and processor seconds it took and its standard output, or exit on failure (1
    means "nothing found")."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    started = time.perf_counter()
    done = subprocess.run(command, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True, text=True)
    elapsed = time.perf_counter() - started
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if done.returncode not in (0, 1):
        sys.exit(f"{command[0]} failed ({done.returncode}): {done.stderr.strip()}")
    processor = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return Timing(elapsed, processor), done.stdout


def load():
    """The one-minute load average, to print beside the figures."""
    return os.getloadavg()[0]


Timing = collections.namedtuple("Timing", "wall processor")


def paired(ours, theirs, cwd, pairs):
    """Runs both commands `pairs` times in alternating order after one warm-up run each.

    Answers (our median Timing, their median Timing, Timing of the median our/their ratios per pair, our
    last output, their last output). Exits when one side answers differently between its runs."""
    outputs = {}

    def timed(side, command):
        timing, out = run(command, cwd)
        if side in outputs and outputs[side] != out:
            sys.exit(f"{command[0]} answered differently between runs")
        outputs[side] = out
        return timing

    timed("ours", ours)  # warms the page cache; not counted
    timed("theirs", theirs)
    ours_times, their_times = [], []
    for n in range(pairs):
        if n % 2 == 0:
            a = timed("ours", ours)
            b = timed("theirs", theirs)
        else:
            b = timed("theirs", theirs)
            a = timed("ours", ours)
        ours_times.append(a)
        their_times.append(b)

    ratio = Timing(statistics.median(a.wall / b.wall for a, b in zip(ours_times, their_times)),
                   statistics.median(a.processor / max(b.processor, 1e-6) for a, b in zip(ours_times, their_times)))
    ours_median = Timing(statistics.median(t.wall for t in ours_times), statistics.median(t.processor for t in ours_times))
    their_median = Timing(statistics.median(t.wall for t in their_times),
                          statistics.median(t.processor for t in their_times))
    return ours_median, their_median, ratio, outputs["ours"], outputs["theirs"]

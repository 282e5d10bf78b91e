"""Timing rules that every bench shares, so that its ratios compare like with like.

Each side runs pinned to the same single core (`pin_to_one_core`, inherited by the programs a bench
starts), at least three times, and a figure is the median with the range of its runs: one noisy run
then neither flatters nor hurts a side. A ratio is the peer's time over ours (above 1: we are faster),
printed with the range that the runs allow.
"""
import os
import statistics
import time
from collections import namedtuple

RUNS = 3


def pin_to_one_core():
    """Pins this process, and every program it starts from now on, to one core; returns the core.

    The core is QZ_BENCH_CORE when set, so that benches run at the same time can each have a core of
    their own; otherwise the highest core this process may use.
    """
    allowed = os.sched_getaffinity(0)
    chosen = os.environ.get("QZ_BENCH_CORE")
    core = int(chosen) if chosen and chosen.isdigit() else max(allowed)
    if chosen and (not chosen.isdigit() or core not in allowed):
        raise SystemExit("QZ_BENCH_CORE=%s is not one of the cores this process may use: %s"
                         % (chosen, sorted(allowed)))
    os.sched_setaffinity(0, {core})
    return core


class Timing(namedtuple("Timing", "median low high")):
    """Seconds of several runs of one side."""

    def __str__(self):
        return "%.4g s (%.4g-%.4g)" % (self.median, self.low, self.high)


def of_runs(seconds):
    """Timing of a list of run times."""
    if not seconds:
        raise ValueError("a timing needs at least one run")
    return Timing(statistics.median(seconds), min(seconds), max(seconds))


def measure(function, runs=RUNS):
    """Wall-clock Timing of `runs` calls of function()."""
    seconds = []
    for _ in range(max(runs, 1)):
        start = time.perf_counter()
        function()
        seconds.append(time.perf_counter() - start)
    return of_runs(seconds)


def collect(seconds_of_one_run, runs=RUNS):
    """Timing of what seconds_of_one_run() answers each time, for programs that time themselves."""
    return of_runs([seconds_of_one_run() for _ in range(max(runs, 1))])


def ratio(peer, ours):
    """Peer time over ours: the medians' ratio and the least and greatest the runs allow."""
    return Timing(peer.median / ours.median, peer.low / ours.high, peer.high / ours.low)


def ratio_text(peer, ours):
    """'2.10x (1.95-2.31)': how many times faster we are than the peer, median and range."""
    r = ratio(peer, ours)
    return "%.2fx (%.2f-%.2f)" % (r.median, r.low, r.high)

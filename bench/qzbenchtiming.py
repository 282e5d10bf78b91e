"""Timing rules that every bench shares, so that its ratios compare like with like.

Each side runs pinned to the same single core (`pin_to_one_core`, inherited by the programs a
bench starts), at least three times, and a figure is the median with the range of its runs: one
noisy run then neither flatters nor hurts a side. A ratio is the peer's time over ours (above 1: we
are faster), printed with the range that the runs allow.
"""
import json
import math
import os
import statistics
import subprocess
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


def measure_passes(passes, runs=RUNS):
    """{name: wall-clock Timing} of runs turns over the (name, function) passes, each turn calling
    every function once, in order, so that a pass may take what the pass before it made."""
    seconds = {name: [] for name, _ in passes}
    for _ in range(max(runs, 1)):
        for name, function in passes:
            start = time.perf_counter()
            function()
            seconds[name].append(time.perf_counter() - start)
    return {name: of_runs(values) for name, values in seconds.items()}


def collect(seconds_of_one_run, runs=RUNS):
    """Timing of what seconds_of_one_run() answers each time, for programs that time themselves."""
    return of_runs([seconds_of_one_run() for _ in range(max(runs, 1))])


def passes_of(figures, names):
    """{name: Timing} of the passes named, whose run seconds a bench program printed as lists under
    the name and "_s" (read_s, write_s)."""
    return {name: of_runs(figures[name + "_s"]) for name in names}


def run_json(command, cores=None):
    """The one JSON line that a bench program prints, the program being started as a list of
    arguments, on this process's core or on the set of cores given."""
    pin = (lambda: os.sched_setaffinity(0, cores)) if cores else None
    return json.loads(subprocess.run([str(part) for part in command], check=True,
                                     capture_output=True, text=True, preexec_fn=pin).stdout)


def read_and_write_passes(runs, read, read_write):
    """{"read", "write"} Timings of runs of a read-only pass and then a read-and-write pass, writing
    being their difference in each run, and what the last read_write() returned (each pass answers
    the count of its unread molecules)."""
    reads, writes = [], []
    unread = 0
    for _ in range(max(runs, 1)):
        start = time.perf_counter()
        read()
        middle = time.perf_counter()
        unread = read_write()
        reads.append(middle - start)
        writes.append(time.perf_counter() - middle - reads[-1])
    return {"read": of_runs(reads), "write": of_runs(writes)}, unread


def ratio(peer, ours):
    """Peer time over ours: the medians' ratio and the least and greatest the runs allow."""
    return Timing(peer.median / ours.median, peer.low / ours.high, peer.high / ours.low)


def ratio_text(peer, ours):
    """'2.10x (1.95-2.31)': how many times faster we are than the peer, median and range."""
    r = ratio(peer, ours)
    return "%.2fx (%.2f-%.2f)" % (r.median, r.low, r.high)


def print_rows(rows, count, columns, number_title="unread", unit="mol/s"):
    """The table of (name, {column: Timing}, number) rows, ours first: for each (column, title) of
    columns the count per second, the seconds and the time over ours, with their ranges; a program
    without that pass shows '-'. number is a count of the row's own (its unread molecules by
    default); count is the work of every row, or None when each row did its own number of items."""
    ours = rows[0][1]
    width = max(20, max(len(name) for name, _, _ in rows))
    print("%-*s | %7s" % (width, "program", number_title) +
          "".join(" | %11s %-26s %-18s" % (title + " " + unit, "seconds (range)",
                                            "time/ours (range)") for _, title in columns))
    for name, passes, number in rows:
        cells = []
        for column, _ in columns:
            seconds = passes.get(column)
            if not seconds:
                cells.append(" | %11s %-26s %-18s" % ("-", "", ""))
                continue
            done = count if count is not None else number
            cells.append(" | %11.0f %-26s %-18s" % (done / seconds.median, seconds,
                                                    ratio_text(seconds, ours[column])))
        print("%-*s | %7d" % (width, name, number) + "".join(cells))


def growth_exponent(small, large, small_count, large_count):
    """log(t2/t1) / log(n2/n1) of two Timings' medians at two input sizes: 1 is linear."""
    return math.log(large.median / small.median) / math.log(large_count / small_count)


def memory_text(peaks, counts):
    """'1234 B/atom at N (5678 B/atom from N1 to N2)' of the peak bytes of one side at two sizes:
    the peak per atom of the larger input and the growth of the peak per added atom, which leaves
    out what the program holds whatever its input (its libraries, its interpreter)."""
    (small_peak, large_peak), (small_count, large_count) = peaks, counts
    added = (large_peak - small_peak) / max(1, large_count - small_count)
    return "%.0f B/atom at %d (%.0f B per added atom)" % (large_peak / max(1, large_count),
                                                          large_count, added)

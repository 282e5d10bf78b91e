"""What the structure-file read benches (pdb.py, mmcif.py) share: the fastest of several runs,
our reader's default and plain times from its bench program, and the table of atoms per second
with each program's time over ours."""
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import qzbenchtiming as timing  # noqa: E402


def best(runs, function):
    """The fastest of runs calls of function(), in seconds."""
    return timing.measure(function, runs).low


def time_ours(program, path, runs):
    """(default seconds, plain seconds, atoms) of one of our qz_bench_* read programs."""
    result = subprocess.run([program, path, str(runs)], check=True, capture_output=True, text=True)
    figures = json.loads(result.stdout)
    return figures["default_s"], figures["plain_s"], figures["atoms"]


def print_header(runs):
    print("fastest of %d run(s); time/ours above 1: slower than ours" % runs)
    print("%-22s %7s | %-8s %12s %12s | %10s %10s" % ("file", "atoms", "program",
          "default at/s", "plain at/s", "time/ours", "time/ours"))
    print("%-22s %7s | %-8s %12s %12s | %10s %10s" % ("", "", "", "", "", "(default)", "(plain)"))


def print_rows(name, atoms, rows):
    """rows: (program, (default seconds, plain seconds)), ours first."""
    ours_default, ours_plain = rows[0][1]
    for program, (default, plain) in rows:
        print("%-22s %7d | %-8s %12.0f %12.0f | %10.2f %10.2f" % (
            name, atoms, program, atoms / default, atoms / plain, default / ours_default,
            plain / ours_plain))

#!/usr/bin/python3
"""Times connectivity, ring and bond-order perception on proteins of about 2.5e4, 5e4 and 1e5
atoms against Open Babel in the same run, each side pinned to the same core and run at least three
times (bench/qzbenchtiming.py), and prints both times (the median of the runs with their range),
Open Babel's time over ours (above 1: we are faster) and the time per atom at each size (the check
that the work grows linearly).

The proteins are copies of one real PDB entry (1ubq by default), each copy translated on a grid
far enough apart that copies never touch, with its own chain identifier and residue numbers, and
the last copy cut at the wanted atom count. Both programs read the same PDB text before their clock
starts, a fresh molecule in each run: ours through qz_bench_perception (which reads the ATOM
records itself), Open Babel through its PDB reader with bonding switched off. Then each does the
same three steps: ours QZDetermineConnectivity, QZPerceiveRings and QZAssignBondOrdersFrom3D, Open
Babel ConnectTheDots and PerceiveBondOrders (which finds the rings it needs itself). Open Babel runs
through Python, two calls per molecule of 10^4 atoms or more, so Python's share is nil.

Usage: /usr/bin/python3 bench/perception/run.py BUILD/bench/qz_bench_perception [--pdb FILE]
[--sizes 25000,50000,100000] [--runs 3]
"""
import argparse
import gzip
import math
import os
import sys
import tempfile
import time

from openbabel import openbabel as ob

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import qzbenchtiming as timing  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_PDB = os.path.normpath(os.path.join(HERE, "..", "..", "..", "shared", "data", "real",
                                            "pdb", "1ubq.pdb.gz"))
CHAINS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
GAP = 8.0  # angstroms between the boxes of neighbouring copies


def atom_lines(path):
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rt") as stream:
        return [line.rstrip("\n").ljust(80) for line in stream if line.startswith("ATOM  ")]


def replicated(lines, size):
    """PDB text of size atoms: copies of lines on a cubic grid, each a chain of its own."""
    coords = [[float(line[30 + 8 * axis:38 + 8 * axis]) for axis in range(3)] for line in lines]
    low = [min(c[axis] for c in coords) for axis in range(3)]
    step = max(max(c[axis] for c in coords) - low[axis] for axis in range(3)) + GAP
    copies = math.ceil(size / len(lines))
    side = math.ceil(copies ** (1.0 / 3.0))
    out = []
    for copy in range(copies):
        shift = [(copy % side) * step, (copy // side % side) * step, (copy // side // side) * step]
        chain = CHAINS[copy % len(CHAINS)]
        offset = (copy // len(CHAINS)) * 1000
        for line, xyz in zip(lines, coords):
            if len(out) == size:
                break
            serial = len(out) % 99999 + 1
            number = int(line[22:26]) + offset
            moved = "".join("%8.3f" % (xyz[axis] - low[axis] + shift[axis]) for axis in range(3))
            out.append("%s%5d%s%s%4d%s%s%s" % (line[:6], serial, line[11:21], chain, number,
                                               line[26:30], moved, line[54:80]))
    return "\n".join(out) + "\nEND\n"


def time_ours(program, path, runs):
    """(atoms, bonds, {step: Timing}) of our program, its steps "connectivity", "rings",
    "bond_orders" and "total"."""
    figures = timing.run_json([program, path, runs])
    steps = ("connectivity", "rings", "bond_orders", "total")
    return figures["atoms"], figures["bonds"], timing.passes_of(figures, steps)


def time_open_babel(path, runs):
    """(atoms, bonds, {step: Timing}) of Open Babel, its steps "connectivity", "bond_orders" and
    "total"; each run reads a fresh molecule, untimed."""
    seconds = {"connectivity": [], "bond_orders": [], "total": []}
    for _ in range(runs):
        conversion = ob.OBConversion()
        conversion.SetInFormat("pdb")
        conversion.AddOption("b", ob.OBConversion.INOPTIONS)  # no bonds from the reader
        mol = ob.OBMol()
        if not conversion.ReadFile(mol, path):
            raise RuntimeError("Open Babel cannot read " + path)
        start = time.perf_counter()
        mol.ConnectTheDots()
        connected = time.perf_counter()
        mol.PerceiveBondOrders()
        done = time.perf_counter()
        seconds["connectivity"].append(connected - start)
        seconds["bond_orders"].append(done - connected)
        seconds["total"].append(done - start)
    return mol.NumAtoms(), mol.NumBonds(), {step: timing.of_runs(values)
                                            for step, values in seconds.items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program", help="the qz_bench_perception executable")
    parser.add_argument("--pdb", default=DEFAULT_PDB, help="PDB file to replicate")
    parser.add_argument("--sizes", default="25000,50000,100000", help="atom counts")
    parser.add_argument("--runs", type=int, default=timing.RUNS, help="runs per size and side")
    args = parser.parse_args()
    runs = max(args.runs, timing.RUNS)
    lines = atom_lines(args.pdb)
    if not lines:
        raise SystemExit("no ATOM records in " + args.pdb)
    core = timing.pin_to_one_core()
    print("protein: copies of %s (%d atoms); every side pinned to core %d, median of %d runs "
          "(range), ms" % (os.path.basename(args.pdb), len(lines), core, runs))
    print("%7s %7s %7s | %7s %7s %7s %-22s | %7s %7s %-22s | %-19s | %7s %7s" %
          ("atoms", "bonds", "OB bnds", "conn", "rings", "orders", "ours total",
           "OB conn", "OB ord", "OB total", "OB/ours", "us/atom", "OB us/a"))
    rows = []
    with tempfile.TemporaryDirectory() as folder:
        for size in (int(text) for text in args.sizes.split(",")):
            path = os.path.join(folder, "protein_%d.pdb" % size)
            with open(path, "w") as out:
                out.write(replicated(lines, size))
            atoms, bonds, ours = time_ours(args.program, path, runs)
            peer_atoms, peer_bonds, peer = time_open_babel(path, runs)
            rows.append(((atoms, ours), (peer_atoms, peer)))
            ms = lambda timed: "%.1f (%.1f-%.1f)" % tuple(1e3 * value for value in timed)
            print("%7d %7d %7d | %7.1f %7.1f %7.1f %-22s | %7.1f %7.1f %-22s | %-19s | %7.3f %7.3f"
                  % (atoms, bonds, peer_bonds, 1e3 * ours["connectivity"].median,
                     1e3 * ours["rings"].median, 1e3 * ours["bond_orders"].median,
                     ms(ours["total"]), 1e3 * peer["connectivity"].median,
                     1e3 * peer["bond_orders"].median, ms(peer["total"]),
                     timing.ratio_text(peer["total"], ours["total"]),
                     1e6 * ours["total"].median / atoms, 1e6 * peer["total"].median / peer_atoms))
    first, last = rows[0], rows[-1]
    per_atom = lambda side: side[1]["total"].median / side[0]
    print("time per atom, largest over smallest size: ours %.2f, Open Babel %.2f (1.00 is linear)" %
          (per_atom(last[0]) / per_atom(first[0]), per_atom(last[1]) / per_atom(first[1])))
    print("Open Babel / ours at %d atoms: %s" %
          (last[0][0], timing.ratio_text(last[1][1]["total"], last[0][1]["total"])))


if __name__ == "__main__":
    main()

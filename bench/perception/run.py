#!/usr/bin/python3
"""Times connectivity, ring and bond-order perception on proteins of about 2.5e4, 5e4 and 1e5
atoms against Open Babel in the same run, and prints both times, their ratio and the time per atom
at each size (the check that the work grows linearly).

The proteins are copies of one real PDB entry (1ubq by default), each copy translated on a grid
far enough apart that copies never touch, with its own chain identifier and residue numbers, and
the last copy cut at the wanted atom count. Both programs read the same PDB text: ours through
qz_bench_perception (which reads the ATOM records itself), Open Babel through its PDB reader with
bonding switched off, then ConnectTheDots and PerceiveBondOrders are timed.

Usage: /usr/bin/python3 bench/perception/run.py BUILD/bench/qz_bench_perception [--pdb FILE]
[--sizes 25000,50000,100000] [--runs 3]
"""
import argparse
import gzip
import json
import math
import os
import subprocess
import tempfile
import time

from openbabel import openbabel as ob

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
    result = subprocess.run([program, path, str(runs)], check=True, capture_output=True, text=True)
    return json.loads(result.stdout)


def time_open_babel(path, runs):
    best = None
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
        times = {"atoms": mol.NumAtoms(), "bonds": mol.NumBonds(),
                 "connectivity_ms": (connected - start) * 1e3,
                 "bond_orders_ms": (done - connected) * 1e3, "total_ms": (done - start) * 1e3}
        if best is None or times["total_ms"] < best["total_ms"]:
            best = times
    return best


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program", help="the qz_bench_perception executable")
    parser.add_argument("--pdb", default=DEFAULT_PDB, help="PDB file to replicate")
    parser.add_argument("--sizes", default="25000,50000,100000", help="atom counts")
    parser.add_argument("--runs", type=int, default=3, help="runs per size; the fastest counts")
    args = parser.parse_args()
    lines = atom_lines(args.pdb)
    if not lines:
        raise SystemExit("no ATOM records in " + args.pdb)
    print("protein: copies of %s (%d atoms), fastest of %d runs" %
          (os.path.basename(args.pdb), len(lines), args.runs))
    print("%8s %8s %8s | %9s %9s %9s %9s | %8s %9s %9s | %7s | %8s %8s" %
          ("atoms", "bonds", "OB bonds", "conn ms", "rings ms", "orders ms", "total ms",
           "OB conn", "OB orders", "OB total", "OB/ours", "us/atom", "OB us/at"))
    rows = []
    with tempfile.TemporaryDirectory() as folder:
        for size in (int(text) for text in args.sizes.split(",")):
            path = os.path.join(folder, "protein_%d.pdb" % size)
            with open(path, "w") as out:
                out.write(replicated(lines, size))
            ours = time_ours(args.program, path, args.runs)
            peer = time_open_babel(path, args.runs)
            rows.append((ours, peer))
            print("%8d %8d %8d | %9.1f %9.1f %9.1f %9.1f | %8.1f %9.1f %9.1f | %7.2f | %8.3f %8.3f" %
                  (ours["atoms"], ours["bonds"], peer["bonds"], ours["connectivity_ms"],
                   ours["rings_ms"], ours["bond_orders_ms"], ours["total_ms"],
                   peer["connectivity_ms"], peer["bond_orders_ms"], peer["total_ms"],
                   peer["total_ms"] / ours["total_ms"], 1e3 * ours["total_ms"] / ours["atoms"],
                   1e3 * peer["total_ms"] / peer["atoms"]))
    first, last = rows[0], rows[-1]
    per_atom = lambda row: row["total_ms"] / row["atoms"]
    print("time per atom, largest over smallest size: ours %.2f, Open Babel %.2f (1.00 is linear)" %
          (per_atom(last[0]) / per_atom(first[0]), per_atom(last[1]) / per_atom(first[1])))
    print("Open Babel / ours at %d atoms: %.2f" %
          (last[0]["atoms"], last[1]["total_ms"] / last[0]["total_ms"]))


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Times writing 10,000 Maestro entries with QZMaestroWriter against Open Babel's Maestro writer in
the same run and prints both times and their ratio.

Both write the same drug-like molecules: the 16 entries of NCI_aids_few, cycled up to the count.
Ours reads them from the Maestro file (qz_bench_maestro_write converts them before timing), Open
Babel from the SD twin of that file (its Maestro reader crashes on entries without formal-charge
columns); only writing is timed, file closing included.

Usage: /usr/bin/python3 bench/maestro_write.py BUILD/bench/qz_bench_maestro_write [--count 10000]
[--runs 3]
"""
import argparse
import json
import os
import subprocess
import tempfile
import time

from openbabel import openbabel as ob

HERE = os.path.dirname(os.path.abspath(__file__))
REAL = os.path.normpath(os.path.join(HERE, "..", "..", "shared", "data", "real"))
DEFAULT_MAE = os.path.join(REAL, "mae", "NCI_aids_few.mae")
DEFAULT_SDF = os.path.join(REAL, "sdf", "NCI_aids_few.sdf")


def time_ours(program, source, count, path, runs):
    result = subprocess.run([program, source, str(count), path, str(runs)], check=True,
                            capture_output=True, text=True)
    return json.loads(result.stdout)


def time_open_babel(source, count, path, runs):
    conversion = ob.OBConversion()
    conversion.SetInAndOutFormats("sdf", "mae")
    mols = []
    mol = ob.OBMol()
    more = conversion.ReadFile(mol, source)
    while more:
        mols.append(mol)
        mol = ob.OBMol()
        more = conversion.Read(mol)
    if not mols:
        raise RuntimeError("Open Babel cannot read " + source)
    best = None
    for _ in range(runs):
        writer = ob.OBConversion()
        writer.SetOutFormat("mae")
        start = time.perf_counter()
        stream_open = writer.WriteFile(mols[0], path)
        if not stream_open:
            raise RuntimeError("Open Babel cannot write " + path)
        for i in range(1, count):
            writer.Write(mols[i % len(mols)])
        writer.CloseOutFile()
        elapsed = (time.perf_counter() - start) * 1e3
        best = elapsed if best is None else min(best, elapsed)
    return {"entries": count, "ms": best}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program", help="the qz_bench_maestro_write executable")
    parser.add_argument("--mae", default=DEFAULT_MAE, help="Maestro input for ours")
    parser.add_argument("--sdf", default=DEFAULT_SDF, help="the same molecules for Open Babel")
    parser.add_argument("--count", type=int, default=10000, help="entries to write")
    parser.add_argument("--runs", type=int, default=3, help="runs; the fastest counts")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        ours = time_ours(args.program, args.mae, args.count, os.path.join(folder, "ours.mae"),
                         args.runs)
        peer = time_open_babel(args.sdf, args.count, os.path.join(folder, "ob.mae"), args.runs)
    print("entries %d (%d atoms), fastest of %d runs" % (ours["entries"], ours["atoms"],
                                                        args.runs))
    print("ours %.1f ms, Open Babel %.1f ms, Open Babel / ours %.2f" %
          (ours["ms"], peer["ms"], peer["ms"] / ours["ms"]))


if __name__ == "__main__":
    main()

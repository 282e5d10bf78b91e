#!/usr/bin/python3
"""Times reading a 100,000-line SMILES file through the molecule stream and writing the molecules
back as canonical SMILES with their titles, against RDKit's SmilesMolSupplier and SmilesWriter and
Open Babel's file conversion ("smi" in, "can" out) in the same run, and prints molecules per second
and each program's time over ours (above 1: slower than ours).

The lines are those of bench/smiles.py (RDKit's shipped SMILES files, each molecule written again
in seeded random atom orders), each followed by a TAB and a title. Every program reads and writes
files: ours through qz_bench_molstream, the peers here, a read-only pass and then a pass that reads
and writes, writing time being the difference.

Usage: /usr/bin/python3 bench/molstream.py BUILD/bench/qz_bench_molstream [--count 100000]
       [--runs 3]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

from openbabel import openbabel as ob
from rdkit import Chem, RDLogger

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from smiles import input_lines  # noqa: E402  (the lines of the SMILES bench)
import qzbenchtiming as timing  # noqa: E402

RDLogger.DisableLog("rdApp.*")


def time_ours(program, path, folder, runs):
    extension = ".smi.gz" if path.endswith(".gz") else ".smi"
    output = os.path.join(folder, "ours" + extension)
    result = subprocess.run([program, path, output, str(runs)], check=True, capture_output=True,
                            text=True)
    figures = json.loads(result.stdout)
    return {"read": timing.of_runs(figures["read_s"]),
            "write": timing.of_runs(figures["write_s"])}, figures["errors"]


def time_rdkit(path, folder, runs):
    def supplier():
        return Chem.SmilesMolSupplier(path, delimiter="\t", titleLine=False)

    def read():
        return sum(1 for mol in supplier() if mol is None)

    def read_write():
        unread = 0
        writer = Chem.SmilesWriter(os.path.join(folder, "rdkit.smi"), includeHeader=False)
        for mol in supplier():
            if mol is None:
                unread += 1
            else:
                writer.write(mol)
        writer.close()
        return unread

    return timing.read_and_write_passes(runs, read, read_write)


def time_open_babel(path, folder, runs):
    ob.obErrorLog.StopLogging()
    in_format = "smi"

    def read():
        conversion = ob.OBConversion()
        conversion.SetInFormat(in_format)
        mol = ob.OBMol()
        count = 0
        more = conversion.ReadFile(mol, path)
        while more:
            count += 1
            mol = ob.OBMol()
            more = conversion.Read(mol)
        return 0

    def read_write():
        conversion = ob.OBConversion()
        conversion.SetInAndOutFormats(in_format, "can")
        mol = ob.OBMol()
        more = conversion.ReadFile(mol, path)
        first = True
        while more:
            if first:
                conversion.WriteFile(mol, os.path.join(folder, "openbabel.smi"))
                first = False
            else:
                conversion.Write(mol)
            mol = ob.OBMol()
            more = conversion.Read(mol)
        conversion.CloseOutFile()
        return 0

    return timing.read_and_write_passes(runs, read, read_write)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program", help="the qz_bench_molstream executable")
    parser.add_argument("--count", type=int, default=100000, help="lines")
    parser.add_argument("--runs", type=int, default=timing.RUNS, help="runs per program")
    args = parser.parse_args()
    core = timing.pin_to_one_core()
    pool, lines = input_lines(args.count)
    print("%d SMILES lines with titles (%d different molecules); every program pinned to core %d, "
          "median of %d runs (range)" % (len(lines), len(pool), core, args.runs))
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "molecules.smi")
        with open(path, "w") as out:
            out.writelines("%s\tmol%d\n" % (line, number) for number, line in enumerate(lines))
        rows = [("ours",) + time_ours(args.program, path, folder, args.runs),
                ("RDKit (Python)",) + time_rdkit(path, folder, args.runs),
                ("Open Babel (Python)",) + time_open_babel(path, folder, args.runs)]
    timing.print_rows(rows, len(lines), [("read", "read"), ("write", "write")])


if __name__ == "__main__":
    main()

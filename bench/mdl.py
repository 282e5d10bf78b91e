#!/usr/bin/python3
"""Times reading a 100,000-record SD file through the molecule stream against RDKit's
ForwardSDMolSupplier and Open Babel's SD reader, and writing the records back as an SD file against
RDKit's SDWriter and Open Babel's SD writer, in the same run; prints records per second and each
program's time over ours (above 1: slower than ours).

The file is written by RDKit from a varied corpus: the molecules of bench/smiles.py (RDKit's shipped
SMILES files) with 2D coordinates, and the records of the real SD files when ../shared/data/real
is present, over and over; every tenth record is written as V3000, and each record carries three
data items (one of two lines). It is generated once and cached next to the build.

Usage: /usr/bin/python3 bench/mdl.py BUILD/bench/qz_bench_mdl_read [--count 100000] [--runs 1]
       [--cache DIR]
"""
import argparse
import json
import os
import pathlib
import subprocess
import sys
import time

from openbabel import openbabel as ob
from rdkit import Chem, RDLogger
from rdkit.Chem import AllChem

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from smiles import source_molecules  # noqa: E402  (the same molecules as the SMILES bench)

RDLogger.DisableLog("rdApp.*")
REAL_SDF = pathlib.Path(__file__).resolve().parent.parent.parent / "shared" / "data" / "real" / "sdf"


def corpus():
    mols = []
    for mol in source_molecules():
        AllChem.Compute2DCoords(mol)
        mols.append(mol)
    if REAL_SDF.is_dir():
        for path in sorted(REAL_SDF.glob("*.sdf")):
            mols += [m for m in Chem.SDMolSupplier(str(path)) if m is not None]
    return mols


def write_file(path, count):
    mols = corpus()
    with open(path, "w") as out:
        for number in range(count):
            mol = Chem.Mol(mols[number % len(mols)])
            mol.SetProp("_Name", "mol%d" % number)
            mol.SetProp("ID", str(number))
            mol.SetProp("SOURCE", "bench corpus")
            mol.SetProp("NOTE", "record %d\nof %d" % (number, count))
            block = Chem.MolToMolBlock(mol, forceV3000=(number % 10 == 9))
            out.write(block)
            for key in ("ID", "SOURCE", "NOTE"):
                out.write("> <%s>\n%s\n\n" % (key, mol.GetProp(key)))
            out.write("$$$$\n")


def time_ours(program, path, runs, out):
    result = subprocess.run([program, str(path), str(runs), str(out)], check=True,
                            capture_output=True, text=True)
    figures = json.loads(result.stdout)
    return figures["read_s"], figures["records"], figures["write_s"]


def best_of(runs, one_pass):
    best = 1e300
    records = 0
    for _ in range(runs):
        start = time.perf_counter()
        records = one_pass()
        best = min(best, time.perf_counter() - start)
    return best, records


def time_rdkit(path, runs):
    def read():
        with open(path, "rb") as stream:
            return sum(1 for mol in Chem.ForwardSDMolSupplier(stream) if mol is not None)

    seconds, records = best_of(runs, read)
    return seconds, records, 0


def time_rdkit_write(path, runs, out):
    with open(path, "rb") as stream:
        mols = [mol for mol in Chem.ForwardSDMolSupplier(stream) if mol is not None]

    def write():
        writer = Chem.SDWriter(str(out))
        for mol in mols:
            writer.write(mol)
        writer.close()
        return len(mols)

    return best_of(runs, write)


def time_open_babel_write(path, runs, out):
    ob.obErrorLog.StopLogging()
    conversion = ob.OBConversion()
    conversion.SetInAndOutFormats("sdf", "sdf")
    mols = []
    mol = ob.OBMol()
    more = conversion.ReadFile(mol, str(path))
    while more:
        mols.append(mol)
        mol = ob.OBMol()
        more = conversion.Read(mol)

    def write():
        writer = ob.OBConversion()
        writer.SetOutFormat("sdf")
        writer.WriteFile(mols[0], str(out))
        for other in mols[1:]:
            writer.Write(other)
        writer.CloseOutFile()
        return len(mols)

    return best_of(runs, write)


def time_open_babel(path, runs):
    ob.obErrorLog.StopLogging()

    def read():
        conversion = ob.OBConversion()
        conversion.SetInFormat("sdf")
        mol = ob.OBMol()
        count = 0
        more = conversion.ReadFile(mol, str(path))
        while more:
            count += 1
            mol = ob.OBMol()
            more = conversion.Read(mol)
        return count

    seconds, records = best_of(runs, read)
    return seconds, records, 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program", help="the qz_bench_mdl_read executable")
    parser.add_argument("--count", type=int, default=100000, help="records")
    parser.add_argument("--runs", type=int, default=1, help="runs per program; the fastest counts")
    parser.add_argument("--cache", default="build-bench/mdl", help="folder of the generated file")
    args = parser.parse_args()
    cache = pathlib.Path(args.cache)
    cache.mkdir(parents=True, exist_ok=True)
    path = cache / ("corpus%d.sdf" % args.count)
    if not path.exists():
        write_file(path, args.count)
    print("%d SD records written by RDKit (%.1f MB), fastest of %d run(s)" %
          (args.count, path.stat().st_size / 1e6, args.runs))
    ours_read, ours_records, ours_write = time_ours(args.program, path, args.runs,
                                                    cache / "ours_out.sdf")
    rows = [("ours", (ours_read, ours_records, 0)),
            ("RDKit", time_rdkit(path, args.runs)),
            ("Open Babel", time_open_babel(path, args.runs))]
    print("reading")
    print("%-10s | %12s | %8s | %9s" % ("program", "records/s", "records", "time/ours"))
    for name, (seconds, records, _) in rows:
        print("%-10s | %12.0f | %8d | %9.2f" % (name, records / seconds, records, seconds / ours_read))
    writes = [("ours", (ours_write, ours_records)),
              ("RDKit", time_rdkit_write(path, args.runs, cache / "rdkit_out.sdf")),
              ("Open Babel", time_open_babel_write(path, args.runs, cache / "babel_out.sdf"))]
    print("writing")
    print("%-10s | %12s | %8s | %9s" % ("program", "records/s", "records", "time/ours"))
    for name, (seconds, records) in writes:
        print("%-10s | %12.0f | %8d | %9.2f" % (name, records / seconds, records, seconds / ours_write))

if __name__ == "__main__":
    main()

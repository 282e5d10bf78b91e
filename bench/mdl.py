#!/usr/bin/python3
"""Times reading SD files through the molecule stream against RDKit's C++ ForwardSDMolSupplier
(sanitizing, and raw) and Open Babel's SD reader, and writing the records back as an SD file
against RDKit's C++ SDWriter and Open Babel's SD writer, in the same run; prints records per second
and each program's time over ours (above 1: slower than ours), the median of the pinned runs with
their range (bench/qzbenchtiming.py).

Two files, generated once and cached next to the build. The 2D file is written by RDKit from a
varied corpus: the molecules of bench/smiles.py (RDKit's shipped SMILES files) with 2D coordinates,
and the records of the real SD files when ../shared/data/real is present, over and over; every
tenth record is written as V3000, and each record carries three data items (one of two lines). The
3D file holds the same SMILES molecules with all hydrogens, embedded by RDKit (ETKDG), so that the
stereo comes from the coordinates.

Our default read finishes each record (Kekule form, implicit hydrogens, rings, stereo from marks,
parities or coordinates, MDL aromaticity, then the read loop's aromaticity step) and stands beside
RDKit's sanitizing read (hydrogens kept, as ours keeps them); our read with the NoPerception flavor
bit (the table as written, its Kekule form and implicit hydrogens) stands beside RDKit's raw read,
which sanitizes nothing but still takes atom stereo from wedges and coordinates. Each side drops
every molecule once it is read.

Usage: /usr/bin/python3 bench/mdl.py BUILD/bench/qz_bench_mdl_read [--count 100000] [--runs 3]
       [--cache DIR]
"""
import argparse
import os
import pathlib
import sys

from openbabel import openbabel as ob
from rdkit import Chem, RDLogger
from rdkit.Chem import AllChem

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from smiles import source_molecules  # noqa: E402  (the same molecules as the SMILES bench)
import qzbenchtiming as timing  # noqa: E402

RDLogger.DisableLog("rdApp.*")
REAL_SDF = pathlib.Path(__file__).resolve().parent.parent.parent / "shared" / "data" / "real" / "sdf"
# Embedding is slow: the 3D file repeats this many different molecules.
EMBEDDED = 1500
SEED = 0x3D


def corpus_2d():
    mols = []
    for mol in source_molecules():
        AllChem.Compute2DCoords(mol)
        mols.append(mol)
    if REAL_SDF.is_dir():
        for path in sorted(REAL_SDF.glob("*.sdf")):
            mols += [m for m in Chem.SDMolSupplier(str(path)) if m is not None]
    return mols


def corpus_3d():
    pool = list(source_molecules())
    step = max(1, len(pool) // EMBEDDED)
    mols = []
    params = AllChem.ETKDGv3()
    params.randomSeed = SEED
    params.maxIterations = 200
    for mol in pool[::step]:
        solid = Chem.AddHs(mol)
        if AllChem.EmbedMolecule(solid, params) == 0:
            mols.append(solid)
    return mols


def write_file(path, count, mols):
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


def open_babel_read(path):
    ob.obErrorLog.StopLogging()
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


def open_babel_write(path, runs, out):
    ob.obErrorLog.StopLogging()
    conversion = ob.OBConversion()
    conversion.SetInFormat("sdf")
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

    return timing.measure(write, runs), len(mols)


def print_table(title, rows, ours, plain=None):
    """rows: (program, Timing, records); ours: our Timing; plain: our Timing without perception,
    for a second ratio column."""
    print(title)
    header = "%-24s | %12s | %8s | %-28s | %-20s" % ("program", "records/s", "records",
                                                    "seconds (range)", "time/ours (range)")
    print(header + (" | time/ours without perception" if plain else ""))
    for name, seconds, records in rows:
        line = "%-24s | %12.0f | %8d | %-28s | %-20s" % (name, records / seconds.median, records,
                                                        seconds, timing.ratio_text(seconds, ours))
        print(line + (" | " + timing.ratio_text(seconds, plain) if plain else ""))


def bench_file(label, path, args, cache, write):
    out = cache / "out.sdf"
    written = [out] if write else []
    ours = timing.run_json([args.program, path, args.runs] + written)
    ours_read = timing.of_runs(ours["read_s"])
    ours_plain = timing.of_runs(ours["plain_read_s"])
    rows = [("ours", ours_read, ours["records"]),
            ("ours without perception", ours_plain, ours["plain_records"])]
    rdkit = None
    if os.path.exists(args.rdkit):
        rdkit = timing.run_json([args.rdkit, "sdf", path, args.runs] + written)
        kept = rdkit["records"] - rdkit["dropped"]
        rows.append(("RDKit C++ sanitized", timing.of_runs(rdkit["sanitized_s"]), kept))
        rows.append(("RDKit C++ raw", timing.of_runs(rdkit["raw_s"]), rdkit["records"]))
    else:
        print("(no %s: configure the bench build with librdkit-dev for the RDKit rows)" % args.rdkit)
    babel_records = []
    babel = timing.measure(lambda: babel_records.append(open_babel_read(path)), args.runs)
    rows.append(("Open Babel (Python)", babel, babel_records[-1]))
    print_table("reading %s: %d records with %d errors, %d atoms" %
                (label, ours["records"], ours["errors"], ours["atoms"]), rows, ours_read,
                ours_plain)
    if not write:
        return
    ours_write = timing.of_runs(ours["write_s"])
    writes = [("ours", ours_write, ours["records"])]
    if rdkit:
        writes.append(("RDKit C++", timing.of_runs(rdkit["write_s"]), rdkit["records"] - rdkit["dropped"]))
    babel_write, babel_count = open_babel_write(path, args.runs, out)
    writes.append(("Open Babel (Python)", babel_write, babel_count))
    print_table("writing the records of %s" % label, writes, ours_write)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program", help="the qz_bench_mdl_read executable")
    parser.add_argument("--rdkit", help="the qz_bench_rdkit_reads executable (default: beside "
                        "program)")
    parser.add_argument("--count", type=int, default=100000, help="records of the 2D file; the "
                        "3D file has a fifth of them")
    parser.add_argument("--runs", type=int, default=timing.RUNS, help="runs per program")
    parser.add_argument("--cache", default="build-bench/mdl", help="folder of the generated files")
    args = parser.parse_args()
    if not args.rdkit:
        args.rdkit = os.path.join(os.path.dirname(args.program), "qz_bench_rdkit_reads")
    cache = pathlib.Path(args.cache)
    cache.mkdir(parents=True, exist_ok=True)
    core = timing.pin_to_one_core()
    print("every program pinned to core %d; median of %d runs (range)" % (core, args.runs))
    flat = cache / ("corpus%d.sdf" % args.count)
    if not flat.exists():
        write_file(flat, args.count, corpus_2d())
    solid = cache / ("corpus3d%d.sdf" % (args.count // 5))
    if not solid.exists():
        write_file(solid, args.count // 5, corpus_3d())
    bench_file("the 2D file (%.1f MB)" % (flat.stat().st_size / 1e6), flat, args, cache, True)
    bench_file("the 3D file (%.1f MB)" % (solid.stat().st_size / 1e6), solid, args, cache, False)


if __name__ == "__main__":
    main()

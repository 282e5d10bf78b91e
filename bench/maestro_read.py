#!/usr/bin/python3
"""Times reading a 10,000-entry drug-like Maestro file, plain (.mae) and gzip (.maegz), with our
QZMaestroReader (without perception and with the default perception, on 1 and 2 threads) against
RDKit's MaeMolSupplier and Open Babel's Maestro reader in the same run, and prints entries per
second for each reader and the ratio of ours to each peer.

The file is generated once per seed and cached: drug-like molecules (one fragment, 10 to 50 heavy
atoms, weight 150 to 600) drawn with the seed from the SMILES files RDKit ships, hydrogens added,
3D coordinates from ETKDG with the seed, written by Open Babel's Maestro writer (this RDKit has no
Maestro writer); entries cycle through the drawn molecules, each entry with a title of its own.

Peers: RDKit reads without sanitising and keeping hydrogens ("raw", the closest to reading without
perception) and with its default sanitising ("sanitized", the closest to the default perception);
Open Babel's program reads each entry into a molecule and writes nothing ("-onul").

Usage: /usr/bin/python3 bench/maestro_read.py BUILD/bench/qz_bench_maestro_read [--entries 10000]
[--molecules 1500] [--seed 12] [--runs 3] [--cache FOLDER]
"""
import argparse
import gzip
import json
import os
import random
import re
import subprocess
import time

from openbabel import pybel
from rdkit import Chem, RDConfig, RDLogger
from rdkit.Chem import AllChem, Descriptors

SMILES_FILES = [
    os.path.join(RDConfig.RDDataDir, "NCI", "first_5K.smi"),
    os.path.join(RDConfig.RDContribDir, "FreeWilson", "data", "CHEMBL2321810.smi"),
]


def drug_like(smiles):
    mol = Chem.MolFromSmiles(smiles)
    if mol is None or len(Chem.GetMolFrags(mol)) != 1:
        return None
    if not 10 <= mol.GetNumHeavyAtoms() <= 50 or not 150 <= Descriptors.MolWt(mol) <= 600:
        return None
    return mol


def candidates():
    seen = set()
    for path in SMILES_FILES:
        if not os.path.exists(path):
            continue
        with open(path) as lines:
            for line in lines:
                fields = line.split()
                if fields and fields[0] not in seen:
                    seen.add(fields[0])
                    yield fields[0]


def embedded(smiles_list, count, seed):
    """Up to count molecules with hydrogens and ETKDG coordinates, drawn in seeded order."""
    order = list(smiles_list)
    random.Random(seed).shuffle(order)
    params = AllChem.ETKDGv3()
    params.randomSeed = seed
    out = []
    for smiles in order:
        mol = drug_like(smiles)
        if mol is None:
            continue
        mol = Chem.AddHs(mol)
        if AllChem.EmbedMolecule(mol, params) != 0:
            continue
        out.append(mol)
        if len(out) == count:
            break
    return out


def generate(folder, entries, molecules, seed):
    """The cached .mae and .maegz of this size and seed, made when missing."""
    stem = os.path.join(folder, "druglike_%d_%d_%d" % (entries, molecules, seed))
    plain, packed = stem + ".mae", stem + ".maegz"
    if os.path.exists(plain) and os.path.exists(packed):
        return plain, packed
    os.makedirs(folder, exist_ok=True)
    RDLogger.DisableLog("rdApp.*")
    start = time.perf_counter()
    mols = embedded(candidates(), molecules, seed)
    if not mols:
        raise SystemExit("no SMILES files of RDKit found: " + ", ".join(SMILES_FILES))
    blocks = [Chem.MolToMolBlock(mol) for mol in mols]
    writer = pybel.Outputfile("mae", plain + ".part", overwrite=True)
    for i in range(entries):
        mol = pybel.readstring("mol", blocks[i % len(blocks)])
        mol.title = "entry %d" % (i + 1)
        writer.write(mol)
    writer.close()
    os.replace(plain + ".part", plain)
    with open(plain, "rb") as source, gzip.open(packed, "wb") as target:
        target.write(source.read())
    print("generated %d entries from %d molecules in %.0f s: %s (%.1f MB), %s (%.1f MB)" %
          (entries, len(mols), time.perf_counter() - start, plain, os.path.getsize(plain) / 1e6,
           packed, os.path.getsize(packed) / 1e6))
    return plain, packed


def fastest(read, runs):
    """(entries, seconds) of the fastest of runs calls of read."""
    best = None
    for _ in range(runs):
        start = time.perf_counter()
        entries = read()
        seconds = time.perf_counter() - start
        if best is None or seconds < best[1]:
            best = (entries, seconds)
    return best


def rdkit_reader(path, sanitize):
    def read():
        stream = gzip.open(path, "rb") if path.endswith("gz") else None
        supplier = Chem.MaeMolSupplier(stream if stream else path, sanitize=sanitize,
                                       removeHs=sanitize)
        entries = sum(1 for mol in supplier if mol is not None)
        if stream:
            stream.close()
        return entries
    return read


def open_babel_reader(path):
    """Open Babel's command-line program, since its Python module crashes on the second entry of
    any Maestro file; the program's start costs well under a second."""
    kind = "maegz" if path.endswith("gz") else "mae"

    def read():
        result = subprocess.run(["obabel", "-i" + kind, path, "-onul"], check=True,
                                capture_output=True, text=True)
        match = re.search(r"(\d+) molecules? converted", result.stderr)
        if not match:
            raise RuntimeError("Open Babel read nothing from %s: %s" % (path, result.stderr))
        return int(match.group(1))
    return read


def ours(program, path, perception, threads, runs):
    result = subprocess.run([program, path, perception, str(threads), str(runs)], check=True,
                            capture_output=True, text=True)
    run = json.loads(result.stdout)
    return run["entries"], run["seconds"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program", help="the qz_bench_maestro_read executable")
    parser.add_argument("--entries", type=int, default=10000, help="entries in the file")
    parser.add_argument("--molecules", type=int, default=1500, help="distinct molecules")
    parser.add_argument("--seed", type=int, default=12, help="seed of the draw and of ETKDG")
    parser.add_argument("--runs", type=int, default=3, help="runs per reader; the fastest counts")
    parser.add_argument("--cache", default="maestro_read_cache", help="folder of generated files")
    args = parser.parse_args()
    RDLogger.DisableLog("rdApp.*")
    for path in generate(args.cache, args.entries, args.molecules, args.seed):
        peers = [("RDKit raw", fastest(rdkit_reader(path, False), args.runs)),
                 ("RDKit sanitized", fastest(rdkit_reader(path, True), args.runs)),
                 ("Open Babel", fastest(open_babel_reader(path), args.runs))]
        print("\n%s, fastest of %d runs" % (os.path.basename(path), args.runs))
        print("%-28s %8s %9s %11s | %s" % ("reader", "entries", "seconds", "entries/s",
                                            " | ".join("x %-15s" % name for name, _ in peers)))
        for name, (entries, seconds) in peers:
            print("%-28s %8d %9.3f %11.0f |" % (name, entries, seconds, entries / seconds))
        for perception in ("none", "default"):
            for threads in (1, 2):
                entries, seconds = ours(args.program, path, perception, threads, args.runs)
                rate = entries / seconds
                ratios = " | ".join("x %-15.2f" % (rate / (count / time_)) for _, (count, time_)
                                    in peers)
                print("%-28s %8d %9.3f %11.0f | %s" % (
                    "ours %s, %d thread%s" % (perception, threads, "s" if threads > 1 else ""),
                    entries, seconds, rate, ratios))


if __name__ == "__main__":
    main()

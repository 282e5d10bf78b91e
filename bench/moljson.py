#!/usr/bin/python3
"""Times writing molecule JSON and reading it back for the SMILES corpus of the tests, ours against
RDKit's MolToJSON and JSONToMols in the same run, and prints molecules per second of each pass,
the characters written per molecule, and RDKit's time over ours (above 1: slower than ours).

Both sides do comparable work: one JSON text per molecule from a molecule already in memory
(atoms, bonds, charges, implicit hydrogens, stereo, no coordinates), then one molecule rebuilt from
each text without further perception. The corpus (tests/data/chem/smiles/corpus.smi) is repeated
until the wanted count is reached.

Usage: /usr/bin/python3 bench/moljson.py BUILD/bench/qz_bench_json [--count 20000] [--runs 3]
"""
import argparse
import json
import os
import subprocess
import tempfile
import time

from rdkit import Chem, RDLogger

RDLogger.DisableLog("rdApp.*")

CORPUS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "chem",
                      "smiles", "corpus.smi")


def corpus_lines(count):
    with open(CORPUS) as stream:
        smiles = [line.split()[0] for line in stream if line.strip()]
    return [smiles[i % len(smiles)] for i in range(count)]


def time_ours(program, path, runs, size_key="characters"):
    result = subprocess.run([program, path, str(runs)], check=True, capture_output=True, text=True)
    figures = json.loads(result.stdout)
    return figures["write_s"], figures["read_s"], figures[size_key], figures["unread"]


def time_rdkit(lines, runs, write=Chem.MolToJSON,
               unreadable=lambda text: len(Chem.JSONToMols(text)) != 1):
    """RDKit's side: write turns a molecule into its text or bytes, unreadable tells a failed read."""
    mols = [mol for mol in (Chem.MolFromSmiles(line) for line in lines) if mol is not None]
    best_write = best_read = 1e300
    characters = unread = 0
    for _ in range(runs):
        start = time.perf_counter()
        texts = [write(mol) for mol in mols]
        written = time.perf_counter()
        unread = sum(1 for text in texts if unreadable(text))
        read = time.perf_counter()
        best_write = min(best_write, written - start)
        best_read = min(best_read, read - written)
        characters = sum(len(text) for text in texts)
    return best_write, best_read, characters, unread + len(lines) - len(mols)


def main(doc=__doc__, program="qz_bench_json", size_key="characters", size_label="chars/mol",
         **rdkit_side):
    """The whole bench; bench/qzb.py runs it for its format with RDKit's matching write and read."""
    parser = argparse.ArgumentParser(description=doc.split("\n\n")[0])
    parser.add_argument("program", help="the %s executable" % program)
    parser.add_argument("--count", type=int, default=20000, help="molecules")
    parser.add_argument("--runs", type=int, default=3, help="runs per program; the fastest counts")
    args = parser.parse_args()
    lines = corpus_lines(args.count)
    print("%d molecules (the test corpus repeated), fastest of %d run(s)" % (len(lines), args.runs))
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "molecules.smi")
        with open(path, "w") as out:
            out.write("\n".join(lines) + "\n")
        rows = [("ours", time_ours(args.program, path, args.runs, size_key)),
                ("RDKit", time_rdkit(lines, args.runs, **rdkit_side))]
    ours_write, ours_read = rows[0][1][0], rows[0][1][1]
    print("%-6s | %12s %12s | %9s | %7s | %10s %10s" %
          ("", "write mol/s", "read mol/s", size_label, "unread", "time/ours", "time/ours"))
    print("%-6s | %12s %12s | %9s | %7s | %10s %10s" % ("", "", "", "", "", "(write)", "(read)"))
    for name, (write, read, size, unread) in rows:
        print("%-6s | %12.0f %12.0f | %9.0f | %7d | %10.2f %10.2f" %
              (name, len(lines) / write, len(lines) / read, size / len(lines), unread,
               write / ours_write, read / ours_read))


if __name__ == "__main__":
    main()

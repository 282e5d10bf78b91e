#!/usr/bin/python3
"""Times writing molecule JSON and reading it back for the SMILES corpus of the tests, ours against
RDKit's MolInterchange (MolToJSONData and JSONDataToMols, what Python's MolToJSON and JSONToMols
run) in the same run, and prints molecules per second of each pass, the characters written per
molecule, and RDKit's time over ours (above 1: we are faster), the median of the pinned runs with
their range (bench/qzbenchtiming.py).

Both sides do the same work: each reads the SMILES file before the clock starts (RDKit
sanitizing, ours perceiving rings, aromaticity and stereocentres) and holds every molecule; writing
makes one JSON text per molecule (atoms, bonds, charges, implicit hydrogens, stereo, no
coordinates), reading rebuilds one fresh molecule from each text, which it drops at once, without
further perception. RDKit runs in C++ (qz_bench_rdkit_reads json), as ours does: through Python
each call would also build a Python string or molecule wrapper, which ours does not pay for. The
corpus (tests/data/chem/smiles/corpus.smi) is repeated until the wanted count is reached.

Usage: /usr/bin/python3 bench/moljson.py BUILD/bench/qz_bench_json [--count 20000] [--runs 3]
       [--rdkit BUILD/bench/qz_bench_rdkit_reads]
"""
import argparse
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import qzbenchtiming as timing  # noqa: E402

CORPUS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "chem",
                      "smiles", "corpus.smi")


def corpus_lines(count):
    with open(CORPUS) as stream:
        smiles = [line.split()[0] for line in stream if line.strip()]
    return [smiles[i % len(smiles)] for i in range(count)]


def time_side(command, size_key):
    """({"write", "read"} Timings, unread count, record size per molecule) of one side's program."""
    figures = timing.run_json(command)
    return (timing.passes_of(figures, ("write", "read")), figures["unread"],
            figures[size_key] / figures["molecules"])


def main(doc=__doc__, program="qz_bench_json", rdkit_mode="json", size_key="characters"):
    """The whole bench; bench/qzb.py runs it for QZB records against RDKit's pickles."""
    parser = argparse.ArgumentParser(description=doc.split("\n\n")[0])
    parser.add_argument("program", help="the %s executable" % program)
    parser.add_argument("--rdkit", help="the qz_bench_rdkit_reads executable (default: beside "
                        "program)")
    parser.add_argument("--count", type=int, default=20000, help="molecules")
    parser.add_argument("--runs", type=int, default=timing.RUNS, help="runs per program")
    args = parser.parse_args()
    rdkit = args.rdkit or os.path.join(os.path.dirname(args.program), "qz_bench_rdkit_reads")
    if not os.path.exists(rdkit):
        raise SystemExit("no %s: configure the bench build with librdkit-dev" % rdkit)
    runs = max(args.runs, timing.RUNS)
    core = timing.pin_to_one_core()
    lines = corpus_lines(args.count)
    print("%d molecules (the test corpus repeated); every program pinned to core %d, median of %d "
          "runs (range)" % (len(lines), core, runs))
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "molecules.smi")
        with open(path, "w") as out:
            out.write("\n".join(lines) + "\n")
        sides = [("ours", time_side([args.program, path, runs], size_key)),
                 ("RDKit C++", time_side([rdkit, rdkit_mode, path, runs], size_key))]
    timing.print_rows([(name, passes, unread) for name, (passes, unread, _) in sides], len(lines),
                      [("write", "write"), ("read", "read")])
    print("%s per molecule: %s" % (size_key, ", ".join("%s %.0f" % (name, size)
                                                      for name, (_, _, size) in sides)))


if __name__ == "__main__":
    main()

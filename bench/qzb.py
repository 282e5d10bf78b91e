#!/usr/bin/python3
"""Times writing QZB molecule records and reading them back for the SMILES corpus of the tests,
ours against RDKit's binary pickles (MolPickler, what Python's Mol.ToBinary and Chem.Mol(bytes)
run, with the default pickled properties) in the same run, and prints molecules per second of each
pass, the bytes written per molecule, and RDKit's time over ours (above 1: we are faster), the
median of the pinned runs with their range (bench/qzbenchtiming.py).

Both sides do the same work: each reads the SMILES file before the clock starts (RDKit
sanitizing, ours perceiving rings, aromaticity and stereocentres) and holds every molecule; writing
makes one byte string per molecule (atoms, bonds, charges, implicit hydrogens, stereo, no
coordinates), reading rebuilds one fresh molecule from each string, which it drops at once,
without further perception. RDKit runs in C++ (qz_bench_rdkit_reads pickle), as ours does: a
pickle takes tens of microseconds, and through Python each call would also build a bytes object or
a molecule wrapper, which ours does not pay for. The corpus (tests/data/chem/smiles/corpus.smi) is
repeated until the wanted count is reached.

Usage: /usr/bin/python3 bench/qzb.py BUILD/bench/qz_bench_qzb [--count 20000] [--runs 3]
       [--rdkit BUILD/bench/qz_bench_rdkit_reads]
"""
import moljson

if __name__ == "__main__":
    moljson.main(__doc__, "qz_bench_qzb", "pickle", "bytes")

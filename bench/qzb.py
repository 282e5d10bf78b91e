#!/usr/bin/python3
"""Times writing QZB molecule records and reading them back for the SMILES corpus of the tests,
ours against RDKit's binary pickles (Mol.ToBinary and Chem.Mol(bytes)) in the same run, and prints
molecules per second of each pass, the bytes written per molecule, and RDKit's time over ours
(above 1: slower than ours).

Both sides do comparable work: one byte string per molecule from a molecule already in memory
(atoms, bonds, charges, implicit hydrogens, stereo, no coordinates), then one molecule rebuilt from
each string without further perception. The corpus (tests/data/chem/smiles/corpus.smi) is
repeated until the wanted count is reached.

Usage: /usr/bin/python3 bench/qzb.py BUILD/bench/qz_bench_qzb [--count 20000] [--runs 3]
"""
from rdkit import Chem

import moljson

if __name__ == "__main__":
    moljson.main(__doc__, "qz_bench_qzb", "bytes", "bytes/mol", write=lambda mol: mol.ToBinary(),
                 unreadable=lambda data: Chem.Mol(data).GetNumAtoms() == 0)

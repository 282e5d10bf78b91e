#!/usr/bin/python3
"""Writes RDKit's answers for the query screen preparation fixture: for every query of
preparation_queries.smarts, the indexes (0-based, in file order) of the molecules of
preparation_molecules.smi that RDKit's substructure search matches. The C++ test
test_qzscreenquerypreparations.cpp holds our matcher to these answers before it checks that the
screens of the matched molecules pass every query screen.

RDKit reads the molecules with its default sanitization, which keeps isotopic hydrogens as atoms
and folds the other explicit hydrogens into their neighbours, as our screens' target preparation
does with both.

Usage: /usr/bin/python3 write_rdkit_preparation_matches.py [DATA_DIR]   (default: tests/data/screens)
"""
import os
import sys

from rdkit import Chem, RDLogger

RDLogger.DisableLog("rdApp.*")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "..", "data", "screens")
    molecules = []
    with open(os.path.join(data, "preparation_molecules.smi"), encoding="utf-8") as lines:
        for line in lines:
            smiles = line.split("\t")[0].strip()
            molecule = Chem.MolFromSmiles(smiles)
            if molecule is None:
                sys.exit(f"RDKit cannot read {smiles}")
            molecules.append(molecule)
    rows = []
    with open(os.path.join(data, "preparation_queries.smarts"), encoding="utf-8") as lines:
        for line in lines:
            smarts = line.strip()
            if not smarts:
                continue
            query = Chem.MolFromSmarts(smarts)
            if query is None:
                sys.exit(f"RDKit cannot read {smarts}")
            hits = [str(i) for i, molecule in enumerate(molecules) if molecule.HasSubstructMatch(query)]
            rows.append(f"{smarts}\t{','.join(hits) if hits else '-'}\n")
    with open(os.path.join(data, "preparation_matches.tsv"), "w", encoding="utf-8") as out:
        out.write("smarts\tmolecules RDKit matches\n")
        out.writelines(rows)


if __name__ == "__main__":
    main()

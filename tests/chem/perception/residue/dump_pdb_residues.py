#!/usr/bin/python3
"""Dumps the atoms and bonds of PDB files, as a peer reads them, for the real-file check of residue
perception.

usage: dump_pdb_residues.py PDB_FOLDER OUTPUT_FOLDER

For each readable file FILE in PDB_FOLDER (.pdb, .ent, .pdb.gz) writes OUTPUT_FOLDER/FILE.tsv with
one tab-separated line per atom, in file order:
    atom  atomic-number  name(4)  residue-name(3)  residue-number  insertion-code  chain
          hetero(0/1)
and one per bond:
    bond  first-atom  second-atom  order (1-3; 5 aromatic)
A missing PDB_FOLDER is no error: nothing is written. Files the peer cannot read are skipped.
"""
import gzip
import os
import sys

from rdkit import Chem, RDLogger

ORDERS = {
    Chem.BondType.SINGLE: 1,
    Chem.BondType.DOUBLE: 2,
    Chem.BondType.TRIPLE: 3,
    Chem.BondType.AROMATIC: 5,
}


def read(path):
    if path.endswith(".gz"):
        with gzip.open(path, "rt") as handle:
            return Chem.MolFromPDBBlock(handle.read(), removeHs=False, sanitize=False)
    return Chem.MolFromPDBFile(path, removeHs=False, sanitize=False)


def field(text, width):
    # Tabs would break the line format; blanks keep the fixed-width PDB form.
    return (text or "").replace("\t", " ").rjust(width)[:width]


def dump(mol, out):
    for atom in mol.GetAtoms():
        info = atom.GetPDBResidueInfo()
        if info is None:
            out.write("atom\t%d\t    \tUNL\t1\t \t \t1\n" % atom.GetAtomicNum())
            continue
        name = info.GetName().replace("\t", " ").ljust(4)[:4]
        out.write("atom\t%d\t%s\t%s\t%d\t%s\t%s\t%d\n" % (
            atom.GetAtomicNum(), name, field(info.GetResidueName(), 3),
            info.GetResidueNumber(), field(info.GetInsertionCode(), 1),
            field(info.GetChainId(), 1), 1 if info.GetIsHeteroAtom() else 0))
    for bond in mol.GetBonds():
        out.write("bond\t%d\t%d\t%d\n" % (bond.GetBeginAtomIdx(), bond.GetEndAtomIdx(),
                                          ORDERS.get(bond.GetBondType(), 1)))


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    source, target = argv[1], argv[2]
    os.makedirs(target, exist_ok=True)
    for old in os.listdir(target):
        if old.endswith(".tsv"):
            os.remove(os.path.join(target, old))
    if not os.path.isdir(source):
        print("no PDB folder at %s: nothing dumped" % source)
        return 0
    RDLogger.DisableLog("rdApp.*")
    for name in sorted(os.listdir(source)):
        if not name.endswith((".pdb", ".ent", ".pdb.gz")):
            continue
        mol = read(os.path.join(source, name))
        if mol is None or mol.GetNumAtoms() == 0:
            print("skipped %s: no atoms read" % name)
            continue
        with open(os.path.join(target, name + ".tsv"), "w", encoding="ascii",
                  errors="replace") as out:
            dump(mol, out)
        print("dumped %s: %d atoms, %d bonds" % (name, mol.GetNumAtoms(), mol.GetNumBonds()))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

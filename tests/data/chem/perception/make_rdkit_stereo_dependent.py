#!/usr/bin/python3
"""Writes rdkit_stereo_dependent.sdf (V2000) and rdkit_stereo_dependent_v3000.sdf (V3000): centres
whose stereo depends on other stereo, ring-stereo atoms and atoms that carry a parity without being
stereocentres, embedded in 3D by RDKit with every hydrogen an atom (rdkit_stereo_records.py).

Both files hold the same records in the same order. The parities (CFG in V3000) are those RDKit
writes after AssignStereochemistryFrom3D; RDKit writes them also on the CH atoms of adamantane,
which its reader does not take as stereocentres. The data item "rdkit_from3d" holds RDKit's
canonical isomeric SMILES of its read of the V3000 record.

Run once with the system Python that has RDKit: /usr/bin/python3 make_rdkit_stereo_dependent.py (it
writes beside itself).
"""
import os

from rdkit import Chem, RDLogger

from rdkit_stereo_records import stereo_record, write_records

RDLogger.DisableLog("rdApp.*")

# Name and SMILES.
CASES = [
    # A centre whose two propenyl groups differ only as Z and E.
    ("E/Z-distinguished centre", "C/C=C\\[C@@H](C)/C=C/C"),
    # Ribitol: the middle carbon lies between an R and an S branch (pseudo-asymmetric).
    ("ribitol", "OC[C@@H](O)[C@H](O)[C@@H](O)CO"),
    # Ring junctions and ring atoms that are stereogenic only as a pair.
    ("cis-decalin", "[C@@H]12CCCC[C@@H]1CCCC2"),
    ("cis-1,4-dimethylcyclohexane", "C[C@H]1CC[C@H](C)CC1"),
    # No stereocentres, but parities on the four CH atoms.
    ("adamantane", "C1C2CC3CC1CC(C2)C3"),
]


def from3d_of_v3000_read(mol):
    return Chem.MolToSmiles(Chem.MolFromMolBlock(Chem.MolToMolBlock(mol, forceV3000=True)))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    records = [stereo_record(name, smiles, from3d_of_v3000_read) for name, smiles in CASES]
    for filename, v3000 in (("rdkit_stereo_dependent.sdf", False),
                            ("rdkit_stereo_dependent_v3000.sdf", True)):
        write_records(os.path.join(here, filename), records, v3000)


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Writes rdkit_stereo_rings.sdf: fused and bridged ring systems and amines, embedded in 3D by RDKit,
as V2000 records with every hydrogen an atom (rdkit_stereo_records.py). The data item
"rdkit_from3d" holds RDKit's canonical isomeric SMILES of its perception from 3D, hydrogens
removed.

Run once with the system Python that has RDKit: /usr/bin/python3 make_rdkit_stereo_rings.py (it
writes beside itself).
"""
import os

from rdkit import Chem, RDLogger

from rdkit_stereo_records import stereo_record, write_records

RDLogger.DisableLog("rdApp.*")

# Name and SMILES.
CASES = [
    # Ring junctions that are stereogenic only as a pair: each has two equivalent ring neighbours.
    ("trans-decalin", "[C@@H]12CCCC[C@H]1CCCC2"),
    ("cis-decalin", "[C@@H]12CCCC[C@@H]1CCCC2"),
    ("trans-9-methyldecalin", "C[C@]12CCCC[C@H]1CCCC2"),
    # Three junctions paired through a centre atom whose three neighbours are all equivalent.
    ("perhydrophenalene", "C1C[C@H]2CCC[C@H]3CCC[C@@H](C1)C23"),
    # Junctions with four different neighbours, for comparison.
    ("trans-hydrindane", "[C@@H]12CCC[C@H]1CCCC2"),
    ("cis-hydrindane", "[C@@H]12CCC[C@@H]1CCCC2"),
    ("5alpha-androstane", "C[C@@]12CCC[C@H]1[C@@H]1CC[C@H]3CCCC[C@]3(C)[C@H]1CC2"),
    ("trans-1,4-dimethylcyclohexane", "C[C@H]1CC[C@@H](C)CC1"),
    # Bridgeheads that the bridges fix: RDKit marks them, there is one isomer only.
    ("norbornane", "C1CC2CCC1C2"),
    ("bicyclo[3.3.1]nonane", "C1CC2CCCC(C1)C2"),
    ("7-norbornanol", "OC1C2CCC1CC2"),
    # Amine nitrogens: those that invert are no centres; rings and a fourth substituent lock them.
    ("N-aryl piperazine", "C[C@H]1CNCCN1c1ccccc1"),
    ("N-aryl piperazine, far nitrogen", "C[C@H]1CN(c2ccccc2)CCN1"),
    ("tertiary amine", "CCCN(C)CC"),
    ("secondary amine", "CCN[C@H](C)c1ccccc1"),
    ("aziridine", "CN1C[C@H]1C"),
    ("quaternary ammonium", "C[N+](CC)(CCC)Cc1ccccc1"),
    ("Troeger's base", "Cc1ccc2c(c1)CN1Cc3cc(C)ccc3N(C1)C2"),
]


def from3d_without_hydrogens(mol):
    return Chem.MolToSmiles(Chem.RemoveHs(mol))


def main():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "rdkit_stereo_rings.sdf")
    write_records(path, [stereo_record(name, smiles, from3d_without_hydrogens)
                         for name, smiles in CASES], v3000=False)


if __name__ == "__main__":
    main()

"""Writes conformers10.sdf beside this script: three small molecules with 10 RDKit-embedded
conformers each (ETKDG, fixed seed, MMFF-relaxed), one SD record per conformer, records of one
molecule consecutive under the molecule's name, each with its MMFF energy as "energy".

Usage: /usr/bin/python3 make_conformers.py
"""
import os

from rdkit import Chem
from rdkit.Chem import AllChem

MOLECULES = [
    ("butanol", "CCCCO"),
    ("phenethylamide", "NC(=O)CCc1ccccc1"),
    ("ethoxypropanoate", "CCOC(=O)C(C)OC"),
]


def main():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "conformers10.sdf")
    writer = Chem.SDWriter(path)
    for name, smiles in MOLECULES:
        mol = Chem.AddHs(Chem.MolFromSmiles(smiles))
        params = AllChem.ETKDGv3()
        params.randomSeed = 4711
        ids = list(AllChem.EmbedMultipleConfs(mol, numConfs=10, params=params))
        assert len(ids) == 10, name
        results = AllChem.MMFFOptimizeMoleculeConfs(mol, maxIters=200)
        mol.SetProp("_Name", name)
        for conf_id, (_, energy) in zip(ids, results):
            mol.SetProp("energy", "%.4f" % energy)
            writer.write(mol, confId=conf_id)
    writer.close()


if __name__ == "__main__":
    main()

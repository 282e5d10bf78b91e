#!/usr/bin/python3
"""Writes rdkit_aromaticity.json: a few hundred molecules as element, formal charge and hydrogen
count per atom and Kekule bond orders, with the aromatic atoms and bonds that RDKit's default
aromaticity gives them, so that the C++ aromaticity test has an independent oracle without
needing RDKit.

Run once with the system Python that has RDKit: /usr/bin/python3 make_rdkit_aromaticity.py (it
writes beside itself).
"""
import json
import os

from rdkit import Chem

# Whole molecules, grouped by what each group exercises.
MOLECULES = [
    # carbocycles, annulenes and ions
    "c1ccccc1", "C1=CC=C1", "C1=CC=CC=CC=C1", "[cH-]1cccc1", "[cH+]1cccccc1", "C1=CC1",
    "[CH+]1C=C1", "C1=CC=CC=CC=CC=C1", "c1ccccccccccccccccc1",
    "C1=CC=CC=CC=CC=CC=C1", "C1=CCC=C1", "C1=CC=CC1", "C=C1C=CC=C1", "C=C1C=CC(=C)C=C1",
    "O=C1C=CC(=O)C=C1", "O=C1C=CC=CC1=O", "O=c1cccccc1", "C1=CC=CCC=C1", "C1CC=CC=C1",
    # five-membered heteroaromatics
    "c1cc[nH]c1", "c1ccoc1", "c1ccsc1", "c1cc[se]c1", "c1cc[te]c1", "c1cc[pH]c1",
    "c1cn[nH]c1", "c1c[nH]cn1", "c1cocn1", "c1cscn1", "c1conc1", "c1csnc1", "c1nn[nH]c1",
    "c1nc[nH]n1", "c1nnn[nH]1", "c1nnco1", "c1nncs1", "c1cc[n-]c1", "Cn1cccc1", "Cc1ccc(C)o1",
    "C1=C[AsH]C=C1", "[nH]1cccc1C=O", "O=c1cc[nH]o1",
    # six-membered heteroaromatics and their cations
    "c1ccncc1", "c1cc[nH+]cc1", "C[n+]1ccccc1", "c1cnccn1", "c1ccnnc1", "c1cncnc1", "c1ncncn1",
    "c1ccc[o+]c1", "c1ccc[s+]c1", "[O-][n+]1ccccc1", "O=c1cccc[nH]1", 
    "O=c1ccocc1", "O=c1ccsc2ccccc12", "Nc1ccncc1", "Oc1ccncc1", "O=c1cc[nH]cc1",
    "c1cc[pH+]cc1", "c1ccpcc1", "O=c1[nH]cnc2[nH]cnc12", "O=c1[nH]c(=O)c2[nH]cnc2[nH]1",
    # fused systems
    "c1ccc2ccccc2c1", "c1ccc2cc3ccccc3cc2c1", "c1ccc2c(c1)ccc1ccccc12", "c1ccc2cccc2cc1",
    "c1ccc2[nH]ccc2c1", "c1ccc2occc2c1", "c1ccc2sccc2c1", "c1ccc2ncccc2c1", "c1ccc2cnccc2c1",
    "c1ccc2[nH]cnc2c1", "c1ncc2nc[nH]c2n1", "c1cc2ccc3cccc4ccc(c1)c2c34",
    "c1cc2ccc3ccc4ccc5ccc6ccc1c1c2c3c4c5c61", "c1ccc2c(c1)[nH]c1ccccc12", "c1ccc2c(c1)oc1ccccc12",
    "c1ccc2c(c1)Cc1ccccc1-2", "C1=Cc2ccccc2C1", "c1ccc2c(c1)C=CC2", "c1ccc2c(c1)C=CC=C2",
    "C1=CC2=CCCC=C2C=C1", "c1cnc2nccnc2c1", "c1ccn2ccnc2c1", "c1ccn2cccc2c1",
    "c1cc2cccc3ccc(c1)c23", "c1ccc-2c(c1)-c1cccc3cccc-2c13", "C1=CC=C2C=CC=CC=C2C=C1",
    "c1ccc2ccc3ccccc3c2c1", "c1ccc2c(c1)c1ccccc1c1ccccc21", "O=C1c2ccccc2C(=O)c2ccccc12",
    "O=C1C(=O)c2ccccc2-c2ccccc12", "O=c1c2ccccc2[nH]c2ccccc12", "O=c1oc2ccccc2cc1",
    "Cn1c(=O)c2c(ncn2C)n(C)c1=O", "Nc1ncnc2[nH]cnc12", "c1ccc2[se]ccc2c1",
    # exocyclic double bonds and charged atoms in rings
    "C=C1C=CNC=C1", "O=C1C=CNC=C1", "S=c1cccc[nH]1", "N=c1cccc[nH]1", "O=C1NC(=O)C=C1",
    "O=C1C=CC=C1", "O=C1C=CC=CC=C1", "[O-]c1ccccc1", "[NH3+]c1ccccc1", "C[N+](C)(C)c1ccccc1",
    "O=[N+]([O-])c1ccccc1", "O=S1(=O)C=CC=C1", "O=S1C=CC=C1", "O=P1(C)C=CC=C1", "CP1C=CC=C1",
    "O=C1C=CC(=O)N1", "O=c1[nH]c(=O)c(=O)[nH]1", "C1=C[N-]C=C1", "C1=CC[N+](C)=C1",
    "C1=CC=[N+]([O-])C=C1", "O=C1c2ccccc2-c2ccccc21",
    "C1=CC(=C2C=CC=C2)C=C1", "C(=C1C=CC=C1)c1ccccc1", "O=C1C=CC(=O)c2ccccc21",
    # boron, silicon and other elements the models leave out
    "B1C=CC=C1", "c1ccc2c(c1)B(O)OC2", "[SiH2]1C=CC=C1", "C1=CC=[Si]C=C1",
    "c1ccc([Se]c2ccccc2)cc1", "c1ccc(cc1)[Te]c1ccccc1",
    # drugs and natural products
    "CC(=O)Oc1ccccc1C(=O)O", "CC(C)Cc1ccc(cc1)C(C)C(=O)O", "CN1CCC[C@H]1c1cccnc1",
    "Cn1cnc2c1c(=O)n(C)c(=O)n2C", "CC(=O)Nc1ccc(O)cc1", "OC(=O)c1ccccc1O",
    "COc1ccc2[nH]cc(CCN)c2c1", "NCCc1c[nH]c2ccc(O)cc12", "c1ccc2c(c1)c(=O)c1ccccc1[nH]2",
    "CN1C(=O)CN=C(c2ccccc2)c2cc(Cl)ccc12", "Clc1ccc(cc1)C(c1ccccc1)N1CCNCC1",
    "CC1=C(C(=O)Nc2ccccn2)N(C)S(=O)(=O)c2ccccc12", "OC(=O)CCc1c[nH]c2ccccc12",
    "Cc1onc(c1C(=O)NC1C2SC(C)(C)C(N2C1=O)C(=O)O)-c1ccccc1", "CN1CCN(CC1)c1ccc2nc(sc2c1)N",
    "O=C(O)c1cn(C2CC2)c2cc(N3CCNCC3)c(F)cc2c1=O", "CCOC(=O)c1c(C)[nH]c(C)c1C(=O)OCC",
    "Oc1ccc(cc1)C1=COc2cc(O)cc(O)c2C1=O", "O=c1cc(-c2ccccc2)oc2ccccc12",
    "COc1cc2c(cc1OC)C(=O)C(CC1CCN(Cc3ccccc3)CC1)C2", "Nc1nc(=O)n(cc1)C1OC(CO)C(O)C1O",
    "Cc1ncc(C[n+]2csc(CCO)c2C)c(N)n1", "Cc1c(O)c(C=O)c(COP(=O)(O)O)cn1",
    "C1=CC(=O)C=CC1=NO", "CC1=CC(=O)c2ccccc2C1=O", "O=C1CCc2ccccc21",
    "c1ccc(cc1)-c1ccccc1", "c1ccc(cc1)C=Cc1ccccc1", "C(#Cc1ccccc1)c1ccccc1",
    "c1ccc(cc1)-c1ccc(cc1)-c1ccccc1", "Oc1c(Cl)cc(Cl)cc1Cl", "N#Cc1ccc(cc1)C#N",
    "CC(C)(C)c1cc(C)cc(C(C)(C)C)c1O", "c1ccc2c(c1)nc1ccccc1n2", "c1ccc2nc3ccccc3cc2c1",
    "Cc1ccc(cc1)S(=O)(=O)N", "Oc1ccc2ccccc2c1", "c1cnc(nc1)N", "CC1=CN(C2CC(O)C(CO)O2)C(=O)NC1=O",
    "C1=CC=C(C=C1)P(C1=CC=CC=C1)C1=CC=CC=C1", "[nH]1c2ccccc2c2c1cccc2",
    "c1ccc2c(c1)c1ccccc1n2-c1ccccc1", "O=C1N=C2C=CC=CC2=C1", "C1=CC=C2C(=C1)C=C1C=CC=CC1=C2",
    # large and caged systems
    "C12=C3C4=C5C6=C1C7=C8C9=C1C%10=C%11C(=C29)C3=C2C3=C4C4=C5C5=C9C6=C7C6=C7C8=C1C1=C8C%10="
    "C%10C%11=C2C2=C3C3=C4C4=C5C5=C%11C%12=C(C6=C95)C7=C1C1=C%12C5=C%11C4=C3C3=C5C(=C81)C%10=C23",
    "c1cc2ccc3ccc4ccc5ccc6ccc7ccc1c1c2c3c4c5c6c71",
    "c1cc2cc3cc4cc5cc6ccccc6cc5cc4cc3cc2cc1",
    "C1=CC2=CC=C1CCC1=CC=C(CC2)C=C1",
    "c1cc2cc3ccc(cc4ccc(cc5ccc(cc1n2)[nH]5)n4)[nH]3",
    "C1CCC2(CC1)OCCO2", "C1CCCCC1", "CCO", "C", "[Na+].[O-]c1ccccc1", "O.c1ccncc1",
]

# Ring scaffolds with one substitution site, and the substituents put there: aromatic systems
# with donors, acceptors and charged groups beside them.
SCAFFOLDS = [
    "c1ccc(cc1){}", "c1ccnc(c1){}", "c1cc[nH]c1{}", "c1cc(oc1){}", "c1cc(sc1){}",
    "c1ccc2cc(ccc2c1){}", "c1ccc2[nH]c(cc2c1){}", "c1cnc(nc1){}", "c1cc(=O)[nH]c(c1){}",
    "c1cn(cn1){}", "C1=CC(=O)C=C1{}", "C1=Cc2ccccc2C1{}", "C1=CC=CC1{}", "c1cc[n+](cc1){}",
    "O=c1[nH]cc({})c(=O)[nH]1", "c1ccc2cccc2cc1{}",
]
SUBSTITUENTS = [
    "C", "O", "N", "C(=O)O", "Cl", "C#N", "[N+](=O)[O-]", "S(=O)(=O)N", "C=C", "C(=O)C",
    "[O-]", "c1ccccc1", "N=O", "C=O", "[NH3+]", "OC", "C(F)(F)F", "B(O)O",
]


def describe(name, smiles):
    mol = Chem.MolFromSmiles(smiles)
    if mol is None:
        raise ValueError(f"RDKit cannot read {name}: {smiles}")
    kekule = Chem.Mol(mol)
    Chem.Kekulize(kekule, clearAromaticFlags=True)
    return {
        "name": name,
        "atoms": [[a.GetAtomicNum(), a.GetFormalCharge(), a.GetTotalNumHs()]
                  for a in kekule.GetAtoms()],
        "bonds": [[b.GetBeginAtomIdx(), b.GetEndAtomIdx(), int(b.GetBondTypeAsDouble())]
                  for b in kekule.GetBonds()],
        "aromaticAtoms": "".join("1" if a.GetIsAromatic() else "0" for a in mol.GetAtoms()),
        "aromaticBonds": "".join("1" if b.GetIsAromatic() else "0" for b in mol.GetBonds()),
    }


def main():
    entries = [describe(smiles, smiles) for smiles in MOLECULES]
    for scaffold in SCAFFOLDS:
        for substituent in SUBSTITUENTS:
            smiles = scaffold.format(substituent)
            entries.append(describe(smiles, smiles))
    if any(a[2] > 8 for e in entries for a in e["atoms"]):
        raise ValueError("hydrogen counts above 8 do not fit the test's atoms")
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "rdkit_aromaticity.json"), "w") as out:
        json.dump({"version": "1", "molecules": entries}, out, separators=(",", ":"))
        out.write("\n")


if __name__ == "__main__":
    main()

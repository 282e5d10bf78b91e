#!/usr/bin/python3
"""RDKit's view of the 2D drawings the SD writer makes: every corpus line (input SMILES, tab,
RDKit's CanonSmiles of it) is converted SMILES -> SD by qz_convert, so each molecule is laid out,
its stereo depiction checked and repaired, and its wedges chosen; RDKit reads the SD file by its
coordinates and wedges, and its canonical isomeric SMILES of each record must equal that of the
input. Prints the agreement, the drawings that lost their coordinates, and each difference, and
fails when the agreement falls below the floor.

Usage: check_sd_drawings_rdkit.py QZ_CONVERT CORPUS [--floor FRACTION]
"""
import argparse
import os
import subprocess
import sys
import tempfile

from rdkit import Chem, RDLogger

RDLogger.DisableLog("rdApp.*")


def canonical(mol):
    return None if mol is None else Chem.CanonSmiles(Chem.MolToSmiles(mol))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("qz_convert")
    parser.add_argument("corpus")
    parser.add_argument("--floor", type=float, default=1.0)
    args = parser.parse_args()
    with open(args.corpus) as handle:
        inputs = [line.split("\t")[0].strip() for line in handle if line.strip()]
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "in.smi")
        with open(source, "w") as handle:
            handle.writelines(f"{smiles} m{i}\n" for i, smiles in enumerate(inputs))
        drawn = os.path.join(folder, "out.sdf")
        subprocess.run([args.qz_convert, source, drawn], check=False, stderr=subprocess.DEVNULL)
        records = {}
        with open(drawn) as handle:
            for block in handle.read().split("$$$$\n"):
                title = block.split("\n", 1)[0].strip()
                if title.startswith("m") and title[1:].isdigit():
                    records[int(title[1:])] = block
    same = 0
    undrawn = 0
    for i, smiles in enumerate(inputs):
        want = canonical(Chem.MolFromSmiles(smiles))
        block = records.get(i)
        mol = Chem.MolFromMolBlock(block) if block else None
        if mol is not None and mol.GetNumAtoms() > 1 and \
                max(abs(v) for p in mol.GetConformer().GetPositions() for v in p) == 0.0:
            undrawn += 1
        got = canonical(mol)
        if got == want:
            same += 1
        else:
            print(f"m{i}\t{smiles}\n\tgot  {got}\n\twant {want}")
    share = same / len(inputs)
    print(f"{same} of {len(inputs)} read back as written ({share:.4f}); "
          f"{undrawn} written without coordinates; floor {args.floor}")
    return 0 if share >= args.floor else 1


if __name__ == "__main__":
    sys.exit(main())

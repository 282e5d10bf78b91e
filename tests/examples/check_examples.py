"""Runs the three C++ example programs as the README shows them and checks what they print: the
conversion keeps every molecule of an SMILES file (and the SD file it writes reads back whole),
the SMARTS search finds the molecules RDKit finds, the layout gives L-alanine's InChIKey and a
molfile whose atoms lie in the plane.

Usage: check_examples.py CONVERT SEARCH LAYOUT SMILES_FILE WORK_DIR
"""
import pathlib
import re
import subprocess
import sys

PATTERN = "c1ccccc1C(=O)[OX2H1]"  # benzoic acids
ALANINE = ("C[C@H](N)C(=O)O L-alanine", "QNAYBMKLOCPYGJ-REOHCLBHSA-N")


def run(*command):
    done = subprocess.run([str(part) for part in command], capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"{command[0]} failed ({done.returncode}):\n{done.stdout}{done.stderr}")
    return done.stdout


def rdkit_matches(smiles_file):
    try:
        from rdkit import Chem, RDLogger
    except ImportError:
        return None
    RDLogger.DisableLog("rdApp.*")
    pattern = Chem.MolFromSmarts(PATTERN)
    molecules = (Chem.MolFromSmiles(line.split()[0]) for line in open(smiles_file))
    return sum(1 for mol in molecules if mol is not None and mol.HasSubstructMatch(pattern))


def main(convert, search, layout, smiles_file, work_dir):
    work = pathlib.Path(work_dir)
    work.mkdir(parents=True, exist_ok=True)
    count = sum(1 for line in open(smiles_file) if line.strip())
    sd_file = work / "molecules.sdf"
    summary = run(convert, smiles_file, sd_file)
    expected = rf"{count} molecules read from .* {count} written to"
    if not re.search(expected, summary):
        sys.exit(f"conversion summary is not '{expected}':\n{summary}")
    back = run(convert, sd_file, work / "back.smi")
    if not re.search(expected, back):
        sys.exit(f"the written SD file does not read back whole:\n{back}")

    found = run(search, PATTERN, sd_file)
    hits = re.search(r"(\d+) of (\d+) molecules match", found)
    peer = rdkit_matches(smiles_file)
    if not hits or int(hits.group(2)) != count or (peer is not None and int(hits.group(1)) != peer):
        sys.exit(f"search summary differs from RDKit's {peer} of {count}:\n{found[-300:]}")

    molfile = work / "alanine.mol"
    printed = run(layout, ALANINE[0], molfile)
    if f"InChIKey {ALANINE[1]}" not in printed:
        sys.exit(f"layout did not give L-alanine's InChIKey {ALANINE[1]}:\n{printed}")
    lines = molfile.read_text().splitlines()
    atoms = [line.split() for line in lines[4:4 + int(lines[3][:3])]]
    heavy = [atom for atom in atoms if atom[3] != "H"]
    if len(heavy) != 6 or any(float(atom[2]) != 0.0 for atom in atoms):
        sys.exit(f"{molfile} does not hold alanine's six heavy atoms in the plane")
    print(f"examples: {count} molecules converted, {hits.group(1)} matches, alanine laid out")


if __name__ == "__main__":
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    main(*sys.argv[1:])

"""Prints what a peer reads from Maestro files: "F <path>" per file, then one block of lines per
entry: "T <title>" ("T <unreadable>" for an entry the peer refuses), then
"A <atomic number> <x> <y> <z> <formal charge>" per atom and "B <begin> <end> <order>" per bond
(0-based atoms).

usage: peer_mae_dump.py [--openbabel] FILE...

The peer is RDKit's MaeMolSupplier, or with --openbabel the obabel program's Maestro reader (its
SD output read back by RDKit, so only the Maestro reading is Open Babel's; SD files keep four
decimals). Both read without sanitising and keep hydrogens. Exit code 3 when the peer is missing.
"""
import shutil
import subprocess
import sys

try:
    from rdkit import Chem, RDLogger
except ImportError:
    sys.exit(3)


def rdkit_molecules(path):
    try:
        return list(Chem.MaeMolSupplier(path, sanitize=False, removeHs=False))
    except RuntimeError:
        return [None]


def openbabel_molecules(path):
    result = subprocess.run(["obabel", "-imae", path, "-osdf"], capture_output=True, check=False)
    supplier = Chem.SDMolSupplier()
    supplier.SetData(result.stdout.decode("utf-8", "replace"), sanitize=False, removeHs=False)
    return list(supplier)


def dump(path, molecules, out):
    out.append("F " + path)
    for mol in molecules:
        if mol is None:
            out.append("T <unreadable>")
            continue
        out.append("T " + (mol.GetProp("_Name") if mol.HasProp("_Name") else ""))
        positions = mol.GetConformer().GetPositions()
        for atom, xyz in zip(mol.GetAtoms(), positions):
            out.append("A %d %.6f %.6f %.6f %d" % (atom.GetAtomicNum(), xyz[0], xyz[1], xyz[2],
                                                  atom.GetFormalCharge()))
        for bond in mol.GetBonds():
            out.append("B %d %d %g" % (bond.GetBeginAtomIdx(), bond.GetEndAtomIdx(),
                                       bond.GetBondTypeAsDouble()))


def main(args):
    read = rdkit_molecules
    if args and args[0] == "--openbabel":
        if not shutil.which("obabel"):
            return 3
        read = openbabel_molecules
        args = args[1:]
    RDLogger.DisableLog("rdApp.*")
    out = []
    for path in args:
        dump(path, read(path), out)
    sys.stdout.write("\n".join(out) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

"""Prints what RDKit's MaeMolSupplier reads from Maestro files: "F <path>" per file, then one block
of lines per entry: "T <title>" ("T <unreadable>" for an entry RDKit refuses), then "A <atomic number> <x> <y> <z> <formal charge>" per atom and
"B <begin> <end> <order>" per bond (0-based atoms). Exit code 3 when RDKit is not installed."""
import sys

try:
    from rdkit import Chem
except ImportError:
    sys.exit(3)


def dump(path, out):
    out.append("F " + path)
    try:
        mols = list(Chem.MaeMolSupplier(path, sanitize=False, removeHs=False))
    except RuntimeError:
        mols = [None]
    for mol in mols:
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


def main(paths):
    out = []
    for path in paths:
        dump(path, out)
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main(sys.argv[1:])

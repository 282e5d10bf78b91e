"""Prints what RDKit's MaeMolSupplier reads from a Maestro file, one block of lines per entry:
"T <title>", then "A <atomic number> <x> <y> <z> <formal charge>" per atom and
"B <begin> <end> <order>" per bond (0-based atoms). Exit code 3 when RDKit is not installed."""
import sys

try:
    from rdkit import Chem
except ImportError:
    sys.exit(3)


def main(path):
    supplier = Chem.MaeMolSupplier(path, sanitize=False, removeHs=False)
    out = []
    for mol in supplier:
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
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])

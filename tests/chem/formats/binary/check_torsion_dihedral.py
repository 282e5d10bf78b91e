"""RDKit measures the rotor that a QZB torsion record turns: qz_qzb_torsion_conformers writes the
first molecule of the conformer set with one conformer per angle, each its first conformer turned
about bond 1-2 through a "QZConfTorsion" record and read back; the dihedral 0-1-2-3 of conformer i
must differ from conformer 0's by angle i - angle 0 (mod 2 pi).

Usage: check_torsion_dihedral.py TOOL SDFILE   (exit 1 on a failure)
"""
import io
import math
import subprocess
import sys

from rdkit import Chem
from rdkit.Chem import rdMolTransforms

ANGLES = [0.0, 0.5, -1.2, 2.0, 3.0, -2.75]


def main():
    tool, sdfile = sys.argv[1], sys.argv[2]
    out = subprocess.run([tool, sdfile] + ["%r" % a for a in ANGLES], check=True,
                         capture_output=True).stdout
    mols = [m for m in Chem.ForwardSDMolSupplier(io.BytesIO(out), removeHs=False)]
    if len(mols) != len(ANGLES) or any(m is None for m in mols):
        print("expected %d records, got %r" % (len(ANGLES), mols))
        return 1
    dihedrals = [rdMolTransforms.GetDihedralRad(m.GetConformer(), 0, 1, 2, 3) for m in mols]
    failed = 0
    for angle, dihedral in zip(ANGLES, dihedrals):
        change = math.remainder(dihedral - dihedrals[0], 2 * math.pi)
        want = math.remainder(angle - ANGLES[0], 2 * math.pi)
        if abs(math.remainder(change - want, 2 * math.pi)) > 1e-4:
            print("angle %r: dihedral changed by %r" % (angle, change))
            failed += 1
    print("%d passed, %d failed" % (len(ANGLES) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

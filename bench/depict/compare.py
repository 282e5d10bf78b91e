#!/usr/bin/python3
"""Compares our 2D depiction with RDKit's Compute2DCoords and Open Babel's --gen2D on one set of
molecules, and prints the three side by side.

Each molecule is read from SMILES by all three. Ours is the drawing the SD writer makes for a
molecule without coordinates (qz_convert SMILES -> SD: layout, stereo depiction checks, wedges);
Open Babel's is `obabel --gen2D` on the same file; RDKit's is Compute2DCoords. On the heavy atoms
of every drawing, scaled to mean bond length 1:

  spread       the standard deviation of the bond lengths (0: all bonds equally long);
  closest      the smallest distance between two atoms not bonded to each other;
  crossings    pairs of bonds that cross (sharing no atom).

Per program the table gives the mean spread and the molecules with a spread above 0.1, the mean
closest distance and the molecules with one below 0.5 (atoms nearly on top of each other), the
crossings in all and the molecules with any, the drawings that failed (no drawing, or every atom at
one point), and "stereo kept": the molecules whose canonical isomeric SMILES RDKit reads back from
the program's SD output (coordinates and wedges) equals that of the input. RDKit's own drawings
are written with its own wedges for that check.

Sets: --set FOLDER reads set.tsv of the held-out set (bench/heldout/make_set.py; made into a
temporary folder when not given), --smiles FILE any file with a SMILES first on each line.

Usage: /usr/bin/python3 bench/depict/compare.py QZ_CONVERT [--set FOLDER | --smiles FILE]
       [--list OUT]   (OUT: one line per molecule that any program drew with a problem)
"""
import argparse
import os
import subprocess
import sys
import tempfile

import numpy as np
from rdkit import Chem, RDLogger
from rdkit.Chem import rdDepictor

RDLogger.DisableLog("rdApp.*")

HERE = os.path.dirname(os.path.abspath(__file__))
PROGRAMS = ["ours", "RDKit", "Open Babel"]


def read_set(args, folder):
    if args.smiles:
        with open(args.smiles) as handle:
            return [line.split()[0] for line in handle if line.strip()]
    if not args.set:
        args.set = os.path.join(folder, "heldout")
        subprocess.run([sys.executable, os.path.join(HERE, "..", "heldout", "make_set.py"),
                        args.set], check=True)
    with open(os.path.join(args.set, "set.tsv")) as handle:
        return [line.rstrip("\n").split("\t")[2] for line in handle]


def canonical(mol):
    if mol is None:
        return None
    try:
        return Chem.CanonSmiles(Chem.MolToSmiles(mol))
    except Exception:  # noqa: BLE001 - a record RDKit cannot write counts as lost
        return None


def geometry(mol):
    """(spread, closest, crossings) of the heavy-atom drawing, or None when it failed."""
    if mol is None or mol.GetNumConformers() == 0:
        return None
    # Every hydrogen goes, isotopes too: they are drawn at 0.75 of a bond by design.
    heavy = Chem.RWMol(mol)
    for atom in sorted((a.GetIdx() for a in mol.GetAtoms() if a.GetAtomicNum() == 1), reverse=True):
        heavy.RemoveAtom(atom)
    points = heavy.GetConformer().GetPositions()[:, :2]
    bonds = np.array([(b.GetBeginAtomIdx(), b.GetEndAtomIdx()) for b in heavy.GetBonds()])
    if len(points) < 2:
        return (0.0, 2.0, 0)
    if np.ptp(points, axis=0).max() < 1e-6:
        return None
    if len(bonds) == 0:
        return (0.0, 2.0, 0)
    lengths = np.linalg.norm(points[bonds[:, 0]] - points[bonds[:, 1]], axis=1)
    mean = lengths.mean()
    if mean < 1e-6:
        return None
    points = points / mean
    spread = float(np.std(lengths / mean))
    diff = points[:, None, :] - points[None, :, :]
    dist = np.sqrt((diff ** 2).sum(axis=2))
    np.fill_diagonal(dist, np.inf)
    dist[bonds[:, 0], bonds[:, 1]] = np.inf
    dist[bonds[:, 1], bonds[:, 0]] = np.inf
    closest = float(min(dist.min(), 2.0))
    return (spread, closest, crossings(points, bonds))


def crossings(points, bonds):
    p, q = points[bonds[:, 0]], points[bonds[:, 1]]

    def orient(a, b, c):
        return (b[..., 0] - a[..., 0]) * (c[..., 1] - a[..., 1]) - \
               (b[..., 1] - a[..., 1]) * (c[..., 0] - a[..., 0])

    a, b = p[:, None, :], q[:, None, :]
    c, d = p[None, :, :], q[None, :, :]
    cross = (orient(a, b, c) * orient(a, b, d) < -1e-9) & (orient(c, d, a) * orient(c, d, b) < -1e-9)
    shared = ((bonds[:, None, 0] == bonds[None, :, 0]) | (bonds[:, None, 0] == bonds[None, :, 1]) |
              (bonds[:, None, 1] == bonds[None, :, 0]) | (bonds[:, None, 1] == bonds[None, :, 1]))
    return int(np.triu(cross & ~shared, 1).sum())


def rdkit_drawings(smiles):
    for text in smiles:
        mol = Chem.MolFromSmiles(text)
        if mol is not None:
            rdDepictor.Compute2DCoords(mol)
            # Written and read back, so that its stereo is read from its own wedges.
            mol = Chem.MolFromMolBlock(Chem.MolToMolBlock(mol))
        yield mol


def sd_drawings(path, count):
    """The records of an SD file by their titles m0, m1, ...; None for a missing record."""
    mols = [None] * count
    with open(path) as handle:
        for block in handle.read().split("$$$$\n"):
            title = block.split("\n", 1)[0].strip()
            if title.startswith("m") and title[1:].isdigit() and int(title[1:]) < count:
                mols[int(title[1:])] = Chem.MolFromMolBlock(block, removeHs=False)
    return mols


class Tally:
    def __init__(self):
        self.spreads, self.closest, self.crossings = [], [], 0
        self.uneven = self.near = self.crossed = self.failed = self.kept = 0

    def add(self, geom, same_stereo):
        self.kept += same_stereo
        if geom is None:
            self.failed += 1
            return
        spread, closest, crossed = geom
        self.spreads.append(spread)
        self.closest.append(closest)
        self.crossings += crossed
        self.uneven += spread > 0.1
        self.near += closest < 0.5
        self.crossed += crossed > 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("qz_convert")
    parser.add_argument("--set")
    parser.add_argument("--smiles")
    parser.add_argument("--list")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        smiles = read_set(args, folder)
        source = os.path.join(folder, "in.smi")
        with open(source, "w") as handle:
            handle.writelines(f"{text} m{i}\n" for i, text in enumerate(smiles))
        ours_sd = os.path.join(folder, "ours.sdf")
        subprocess.run([args.qz_convert, source, ours_sd], check=False,
                       stderr=subprocess.DEVNULL)
        babel_sd = os.path.join(folder, "babel.sdf")
        subprocess.run(["obabel", source, "-O", babel_sd, "--gen2D"], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        drawings = {"ours": sd_drawings(ours_sd, len(smiles)),
                    "RDKit": list(rdkit_drawings(smiles)),
                    "Open Babel": sd_drawings(babel_sd, len(smiles))}
    tallies = {name: Tally() for name in PROGRAMS}
    problems = []
    for i, text in enumerate(smiles):
        want = canonical(Chem.MolFromSmiles(text))
        for name in PROGRAMS:
            mol = drawings[name][i]
            geom = geometry(mol)
            same = want is not None and canonical(mol) == want
            tallies[name].add(geom, same)
            if geom is None or not same or geom[0] > 0.1 or geom[1] < 0.5 or geom[2] > 0:
                problems.append(f"{name}\tm{i}\t{text}\t{geom}\tstereo {'kept' if same else 'lost'}")
    print(f"{len(smiles)} molecules")
    print(f"{'':24}" + "".join(f"{name:>14}" for name in PROGRAMS))
    rows = [
        ("mean spread", lambda t: f"{np.mean(t.spreads):.4f}"),
        ("spread above 0.1", lambda t: str(t.uneven)),
        ("mean closest", lambda t: f"{np.mean(t.closest):.3f}"),
        ("closest below 0.5", lambda t: str(t.near)),
        ("crossings", lambda t: str(t.crossings)),
        ("molecules with crossings", lambda t: str(t.crossed)),
        ("failed drawings", lambda t: str(t.failed)),
        ("stereo kept", lambda t: str(t.kept)),
    ]
    for label, value in rows:
        print(f"{label:24}" + "".join(f"{value(tallies[name]):>14}" for name in PROGRAMS))
    if args.list:
        with open(args.list, "w") as handle:
            handle.write("\n".join(problems) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Our small-molecule CIF reader and writer against the peers on the real CIF files.

Per data block with a unit cell: the cell matrix equals gemmi's UnitCell(...).orth.mat, every
site's cartesian position equals gemmi's orthogonalize of its fractional coordinates, and the sites
(label, element, fractional coordinates, occupancy) equal those of make_small_structure_from_block;
the bonds between the kept sites are Open Babel's (-icif) between the same atoms. Per molecule:
written by our writer and read back, it keeps its title, cell, space group, operators, atom names,
elements and positions, and gemmi parses what we wrote. Every file reads without a crash.

A missing folder of real files is no failure unless CI=true.

Usage: check_smallcif_peers.py QZ_SMALLCIF_DUMP CIF_FOLDER WORK_FOLDER
"""
import collections
import math
import os
import subprocess
import sys

import gemmi
from openbabel import openbabel, pybel

openbabel.obErrorLog.SetOutputLevel(0)

# Fractional coordinates are written with six significant digits.
WRITTEN_POSITION_TOLERANCE = 2e-3


def dumps(tool, arguments, *options):
    """Our blocks and molecules of each file the arguments name, from one run of the tool: a
    process start of the sanitized build costs more than most files' sites."""
    if not arguments:
        return []
    result = subprocess.run([tool, *options, *arguments], capture_output=True, text=True,
                            check=True)
    files = []
    for line in result.stdout.splitlines():
        fields = line.split("\t")
        kind = fields[0]
        if kind == "file":
            files.append(([], []))
            continue
        blocks, molecules = files[-1]
        if kind == "block":
            blocks.append({"name": fields[1], "sites": [], "kept": [], "bonds": set(),
                           "operators": []})
        elif kind == "entry":
            blocks[-1]["entry"] = fields[1:]
        elif kind in ("cell", "matrix"):
            blocks[-1][kind] = [float(value) for value in fields[1:]]
        elif kind == "operator":
            blocks[-1]["operators"].append(fields[1])
        elif kind == "site":
            blocks[-1]["sites"].append((fields[1], int(fields[2]),
                                        [float(v) for v in fields[3:6]], float(fields[6]),
                                        [float(v) for v in fields[7:10]]))
        elif kind == "kept":
            blocks[-1]["kept"].append((fields[1], [float(v) for v in fields[2:5]]))
        elif kind == "sitebond":
            blocks[-1]["bonds"].add((int(fields[1]), int(fields[2])))
        elif kind == "molecule":
            molecules.append({"title": fields[2], "atoms": [], "bonds": set()})
        elif kind == "atom":
            molecules[-1]["atoms"].append((fields[2], int(fields[3]),
                                           [float(v) for v in fields[4:7]]))
        elif kind == "bond":
            molecules[-1]["bonds"].add((int(fields[2]), int(fields[3])))
    return files


def close(a, b, tolerance):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b)) and len(a) == len(b)


def check_gemmi(ours, block, differences):
    structure = gemmi.make_small_structure_from_block(block)
    cell = structure.cell
    degrees = [math.degrees(value) for value in ours["cell"][3:]]
    if not close(ours["cell"][:3] + degrees,
                 [cell.a, cell.b, cell.c, cell.alpha, cell.beta, cell.gamma], 1e-9):
        differences["cell"].append(ours["name"])
    matrix = [value for row in gemmi.UnitCell(*ours["cell"][:3], *degrees).orth.mat.tolist()
              for value in row]
    if not close(ours["matrix"], matrix, 1e-9):
        differences["cell matrix"].append(ours["name"])
    theirs = [(site.label, site.element.atomic_number, list(site.fract.tolist()), site.occ)
              for site in structure.sites]
    if [(s[0], s[1]) for s in ours["sites"]] != [(s[0], s[1]) for s in theirs]:
        differences["site labels and elements"].append(ours["name"])
    for mine, their in zip(ours["sites"], theirs):
        if not close(mine[2], their[2], 1e-12) or abs(mine[3] - their[3]) > 1e-12:
            differences["site coordinates and occupancy"].append(mine[0])
        position = cell.orthogonalize(gemmi.Fractional(*mine[2])).tolist()
        if not close(mine[4], position, 1e-9):
            differences["fractional to cartesian"].append(mine[0])


def open_babel_bonds(path, kept, differences):
    """Open Babel's bonds between the atoms that stand where our kept sites stand, as kept-site
    index pairs; None when its molecule has no atom at some kept site."""
    for molecule in pybel.readfile("cif", path):
        atoms = list(openbabel.OBMolAtomIter(molecule.OBMol))
        index = {}
        for atom in atoms:
            for n, (_, position) in enumerate(kept):
                if close([atom.GetX(), atom.GetY(), atom.GetZ()], position, 1e-3):
                    index[atom.GetIdx()] = n
        if len(set(index.values())) != len(kept):
            continue
        return {tuple(sorted((index[b.GetBeginAtomIdx()], index[b.GetEndAtomIdx()])))
                for b in openbabel.OBMolBondIter(molecule.OBMol)
                if b.GetBeginAtomIdx() in index and b.GetEndAtomIdx() in index}
    differences["open babel atoms"].append(os.path.basename(path))
    return None


def check_roundtrip(written, blocks, molecules, again, differences):
    """again: our blocks and molecules of the file written."""
    text = open(written).read()
    try:
        gemmi.cif.read_string(text)
    except ValueError as error:
        differences["gemmi reads our output"].append(str(error))
    back_blocks, back = again
    if len(back) != len(molecules):
        differences["molecules written and read"].append(f"{len(back)} vs {len(molecules)}")
        return
    cells = [block for block in blocks if "entry" in block and block["entry"][0] == "1"]
    for first, again, block, block_again in zip(molecules, back, cells, back_blocks):
        if first["title"] != again["title"]:
            differences["title"].append(first["title"])
        if not close(block["cell"], block_again.get("cell", []), 1e-5):
            differences["written cell"].append(first["title"])
        if block["operators"] != block_again["operators"]:
            differences["written operators"].append(first["title"])
        if block["entry"][2:] != block_again["entry"][2:]:
            differences["written space group"].append(first["title"])
        if [a[:2] for a in first["atoms"]] != [a[:2] for a in again["atoms"]]:
            differences["written names and elements"].append(first["title"])
        for atom, atom_again in zip(first["atoms"], again["atoms"]):
            if not close(atom[2], atom_again[2], WRITTEN_POSITION_TOLERANCE):
                differences["written positions"].append(atom[0])


def check_file(path, written, reading, again, differences):
    """reading: our blocks and molecules of path, which we wrote to written as we read it; again:
    our reading of written (None when nothing was written)."""
    blocks, molecules = reading
    document = gemmi.cif.read(path)
    theirs = {block.name: block for block in document}
    bond_count = 0
    for ours in blocks:
        if "entry" not in ours:
            continue
        block = theirs.get(ours["name"])
        if block is None:
            differences["block names"].append(ours["name"])
            continue
        check_gemmi(ours, block, differences)
        if ours["entry"][0] != "1":
            continue
        theirs_bonds = open_babel_bonds(path, ours["kept"], differences)
        if theirs_bonds is not None and theirs_bonds != ours["bonds"]:
            differences["open babel bonds"].append(
                f"{ours['name']}: ours only {sorted(ours['bonds'] - theirs_bonds)}, "
                f"theirs only {sorted(theirs_bonds - ours['bonds'])}")
        bond_count += len(ours["bonds"])
    if molecules:
        check_roundtrip(written, blocks, molecules, again, differences)
    atoms = sum(len(m["atoms"]) for m in molecules)
    return f"{len(molecules)} molecules, {atoms} atoms, {bond_count} site bonds"


def main():
    tool, folder, work = sys.argv[1:4]
    if not os.path.isdir(folder):
        print(f"no real CIF files in {folder}")
        return 1 if os.environ.get("CI") == "true" else 0
    os.makedirs(work, exist_ok=True)
    names = [name for name in sorted(os.listdir(folder)) if name.endswith(".cif")]
    paths = [os.path.join(folder, name) for name in names]
    outputs = [os.path.join(work, name) for name in names]
    readings = dumps(tool, [path for pair in zip(paths, outputs) for path in pair], "--write")
    kept = [output for output, (_, molecules) in zip(outputs, readings) if molecules]
    agains = dict(zip(kept, dumps(tool, kept)))
    failed = False
    for name, path, output, reading in zip(names, paths, outputs, readings):
        differences = collections.defaultdict(list)
        counts = check_file(path, output, reading, agains.get(output), differences)
        status = "FAIL" if differences else "ok"
        failed |= bool(differences)
        print(f"{status} {name}: {counts}, differences {dict(differences) or 'none'}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

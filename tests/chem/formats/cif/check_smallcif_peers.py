#!/usr/bin/python3
"""Our small-molecule CIF reader and writer against the peers on the real CIF files.

Per data block with a unit cell: the cell matrix equals gemmi's UnitCell(...).orth.mat, every
site's cartesian position equals gemmi's orthogonalize of its fractional coordinates, and the sites
(label, element, fractional coordinates, occupancy) equal those of make_small_structure_from_block;
the bonds between the kept sites are Open Babel's (-icif) between the same atoms. Per molecule:
written by our writer and read back, it keeps its title, cell, space group, operators, atom names,
elements and positions, and gemmi parses what we wrote. Every file reads without a crash.

What we wrote, read by gemmi, gives the original's cell, symmetry operations and sites (label,
element, position up to a lattice vector, occupancy, U iso and anisotropic); read by ASE, the
same cell and atoms of the unit cell. The molecules equal cod-tools' cif_molecule ones by
heavy-atom formula (its polymers and single atoms aside), but for the files listed in
KNOWN_MOLECULE_DIFFERENCES. ASE and cod-tools are skipped when missing.

A missing folder of real files is no failure unless CI=true.

Usage: check_smallcif_peers.py QZ_SMALLCIF_DUMP CIF_FOLDER WORK_FOLDER
"""
import collections
import math
import os
import subprocess
import sys

import re
import shutil
import warnings

import gemmi
from openbabel import openbabel, pybel

try:
    import ase.io
except ImportError:
    ase = None

openbabel.obErrorLog.SetOutputLevel(0)

# Fractional coordinates are written with six significant digits.
WRITTEN_POSITION_TOLERANCE = 2e-3
WRITTEN_FRACTION_TOLERANCE = 2e-5
# U values and occupancies are written with six significant digits too.
WRITTEN_VALUE_TOLERANCE = 1e-6

# Files whose molecules differ from cif_molecule's, and who is right.
KNOWN_MOLECULE_DIFFERENCES = {
    # Cs, Sn and In chlorides with mixed Sn/In sites of occupancy 0.5: the default read leaves the
    # partly occupied metals out, so the chloride ions stay apart; cif_molecule keeps both metals
    # (and writes their formula with occupancy-weighted zero counts). Neither is a molecule.
    "4003024.cif",
}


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


def operations(block):
    """The block's symmetry operations as gemmi's GroupOps, from its operator loop or names."""
    for tag in ("_space_group_symop_operation_xyz", "_symmetry_equiv_pos_as_xyz"):
        texts = list(block.find_values(tag))
        if texts:
            return gemmi.GroupOps([gemmi.Op(gemmi.cif.as_string(t)) for t in texts])
    for tag in ("_space_group_name_Hall", "_symmetry_space_group_name_Hall"):
        hall = block.find_value(tag)
        if hall and not gemmi.cif.is_null(hall):
            return gemmi.symops_from_hall(gemmi.cif.as_string(hall).replace("_", " "))
    group = gemmi.find_spacegroup_by_name(
        gemmi.make_small_structure_from_block(block).spacegroup_hm)
    return group.operations() if group else None


def operation_set(ops):
    """Every operation of the group, translations within the cell."""
    return {(tuple(map(tuple, op.rot)), tuple(t % gemmi.Op.DEN for t in op.tran)) for op in ops}


def site_values(site):
    aniso = site.aniso
    return [site.occ, site.u_iso, aniso.u11, aniso.u22, aniso.u33, aniso.u12, aniso.u13,
            aniso.u23]


def check_written_by_gemmi(original, written, name, differences):
    """gemmi's reading of the block we wrote against its reading of the original block."""
    first = gemmi.make_small_structure_from_block(original)
    second = gemmi.make_small_structure_from_block(written)
    if not close(first.cell.parameters, second.cell.parameters, 1e-4):
        differences["gemmi: written cell"].append(name)
    ops, ops_written = operations(original), operations(written)
    if ops is None or ops_written is None or operation_set(ops) != operation_set(ops_written):
        differences["gemmi: written space group"].append(name)
    by_label = collections.defaultdict(list)
    for site in second.sites:
        by_label[site.label].append(site)
    def same_place(mine, site):
        shift = [a - b for a, b in zip(mine.fract.tolist(), site.fract.tolist())]
        return (mine.element.atomic_number == site.element.atomic_number and
                close(shift, [round(v) for v in shift], WRITTEN_FRACTION_TOLERANCE))

    # Some files give one label to several sites (mixed metal sites), in any order.
    for site in first.sites:
        candidates = by_label.get(site.label, [])
        placed = [mine for mine in candidates if same_place(mine, site)]
        if not placed:
            differences["gemmi: written sites"].append(f"{name} {site.label}")
            continue
        mine = placed[0]
        candidates.remove(mine)
        if not close(site_values(mine), site_values(site), WRITTEN_VALUE_TOLERANCE):
            differences["gemmi: written occupancy and U"].append(f"{name} {site.label}")
    if any(by_label.values()):
        differences["gemmi: written sites"].append(f"{name}: more sites than the original")


def ase_cell(path):
    """ASE's cell parameters and sorted symbols of the unit cell of the file; None when ASE does not
    read it."""
    try:
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")
            atoms = ase.io.read(path, format="cif")
    except Exception:  # ASE raises many kinds on files it cannot read
        return None
    return list(atoms.cell.cellpar()), sorted(atoms.get_chemical_symbols())


def check_written_by_ase(path, written, differences):
    original = ase_cell(path)
    if original is None:
        return
    mine = ase_cell(written)
    if mine is None:
        differences["ASE reads what we wrote"].append(os.path.basename(path))
    elif not close(original[0], mine[0], 1e-4) or original[1] != mine[1]:
        differences["ASE: written cell and atoms"].append(os.path.basename(path))


def formula(counts):
    return " ".join(f"{element}{counts[element]}" for element in sorted(counts) if element != "H")


def our_formulas(molecule):
    """Heavy-atom formulas of the connected parts of one of our molecules, single atoms aside."""
    parent = list(range(len(molecule["atoms"])))

    def root(n):
        while parent[n] != n:
            parent[n] = parent[parent[n]]
            n = parent[n]
        return n

    for a, b in molecule["bonds"]:
        parent[root(a)] = root(b)
    parts = collections.defaultdict(collections.Counter)
    sizes = collections.Counter()
    table = gemmi.Element
    for n, atom in enumerate(molecule["atoms"]):
        parts[root(n)][table(atom[1]).name if atom[1] else "X"] += 1
        sizes[root(n)] += 1
    return {formula(parts[part]) for part in parts if sizes[part] > 1 and formula(parts[part])}


def cod_formulas(path):
    """Heavy-atom formulas of cif_molecule's molecules of the file that are no polymers, single
    atoms aside."""
    result = subprocess.run(["cif_molecule", "--continue-on-errors", path], capture_output=True,
                            text=True)
    formulas = set()
    for block in re.split(r"(?m)^data_", result.stdout)[1:]:
        found = re.search(r"(?m)^_chemical_formula_sum\s+'([^']*)'", block)
        if not found or re.search(r"(?m)^_cod_molecule_is_polymer\s+yes", block):
            continue
        counts = collections.Counter()
        for element, count in re.findall(r"([A-Z][a-z]?)(\d*)", found.group(1)):
            counts[element] += int(count) if count else 1
        if sum(counts.values()) > 1 and formula(counts):
            formulas.add(formula(counts))
    return formulas


def check_molecules(path, molecules, differences):
    theirs = cod_formulas(path)
    ours = set().union(*(our_formulas(m) for m in molecules)) if molecules else set()
    if not theirs <= ours:
        differences["cif_molecule formulas"].append(
            f"theirs only {sorted(theirs - ours)}, ours {sorted(ours)[:4]}")


def check_file(path, written, reading, again, differences):
    """reading: our blocks and molecules of path, which we wrote to written as we read it; again:
    our reading of written (None when nothing was written)."""
    blocks, molecules = reading
    try:
        document = gemmi.cif.read(path)
    except ValueError:
        # Our reader parses with gemmi too: a file it refuses must give us no molecule.
        if molecules:
            differences["molecules from a file gemmi does not parse"].append(path)
        return "not CIF to gemmi"
    theirs = {block.name: block for block in document}
    bond_count = 0
    for ours in blocks:
        # A block we refused (with its message) has no cell to compare.
        if "cell" not in ours:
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
        ours_document = gemmi.cif.read(written)
        for block, ours_block in zip([theirs[b["name"]] for b in blocks if "entry" in b and
                                      b["entry"][0] == "1"], ours_document):
            check_written_by_gemmi(block, ours_block, os.path.basename(path), differences)
        if ase is not None:
            check_written_by_ase(path, written, differences)
    if shutil.which("cif_molecule") and os.path.basename(path) not in KNOWN_MOLECULE_DIFFERENCES:
        check_molecules(path, molecules, differences)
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

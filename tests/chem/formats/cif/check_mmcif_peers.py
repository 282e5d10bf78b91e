#!/usr/bin/python3
"""Our mmCIF and chemical-component readers against the peers on the real mmCIF files.

Per mmCIF file: the atoms we read (one molecule per model) agree with gemmi's read_structure model
by model, in serial number, name, element, residue name and number, insertion code, chain,
alternate location (we keep blank and "!" ones and the first label of each residue position,
chain, number and insertion code, "A" or "1", whatever the residue's name) and ANISOU u11 times
10000; the bonds of our
plain read (no perception) inside residues are exactly the component-defined bonds of the block's
"_chem_comp_bond" rows; Open Babel reads as many atoms of the first model as gemmi keeps in all its
alternate locations, or as we do. Per component file: the atoms and bonds are those of its
"_chem_comp_atom" and "_chem_comp_bond" rows. For every molecule the metadata text we write reads
back into the same set and gemmi's cif.read_string accepts it.

A missing folder of real files is no failure unless CI=true.

Usage: check_mmcif_peers.py QZ_MMCIF_DUMP MMCIF_FOLDER WORK_FOLDER
"""
import collections
import gzip
import os
import subprocess
import sys

import gemmi
from openbabel import openbabel, pybel

openbabel.obErrorLog.SetOutputLevel(0)

# Not labels of alternate locations: atoms of every conformer.
SHARED_ALTLOCS = ("\0", " ", "!")
ORDERS = {"SING": 1, "DOUB": 2, "TRIP": 3}

Atom = collections.namedtuple(
    "Atom", "molecule model serial name element resname resnum icode chain altloc u11")


def dumps(tool, pairs, *options):
    """Our atoms, bonds and metadata of each (file, metadata folder) pair, from one run of the
    tool: a process start of the sanitized build costs more than most files' atoms."""
    if not pairs:
        return []
    arguments = [path for pair in pairs for path in pair]
    result = subprocess.run([tool, *options, "--metadata", *arguments], capture_output=True,
                            text=True, check=True)
    files = []
    for line in result.stdout.splitlines():
        fields = line.split("\t")
        if fields[0] == "file":
            files.append(([], [], {}))
            continue
        atoms, bonds, metadata = files[-1]
        if fields[0] == "atom":
            atoms.append(Atom(int(fields[1]), int(fields[2]), int(fields[3]), fields[4].strip(),
                              int(fields[5]), fields[6].strip(), int(fields[7]),
                              fields[8].strip(), fields[9].strip(), fields[10].strip(),
                              None if fields[11] == "-" else int(fields[11])))
        elif fields[0] == "bond":
            a, b = int(fields[2]), int(fields[3])
            bonds.append((int(fields[1]), min(a, b), max(a, b), int(fields[4])))
        else:
            metadata[int(fields[1])] = fields[2] == "1"
    return files


def text_of(path):
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rt") as stream:
        return stream.read()


def rounded(value):
    return int(value * 10000 + (0.5 if value >= 0 else -0.5))


def gemmi_atoms(structure):
    """gemmi's atoms of every model that we keep, as our dump lines."""
    atoms = []
    for index, model in enumerate(structure):
        kept = {}  # (chain, number, insertion code) -> the first label met there
        for chain in model:
            for residue in chain:
                position = (chain.name, residue.seqid.num, residue.seqid.icode)
                labels = [atom.altloc for atom in residue if atom.altloc not in SHARED_ALTLOCS]
                if labels:
                    kept.setdefault(position, labels[0])
                first = kept.get(position)
                for atom in residue:
                    if atom.altloc not in SHARED_ALTLOCS and atom.altloc != first:
                        continue
                    u = atom.aniso
                    u11 = rounded(u.u11) if u.u11 + u.u22 + u.u33 != 0 else None
                    atoms.append(Atom(index, int(model.name), atom.serial, atom.name,
                                      atom.element.atomic_number, residue.name,
                                      residue.seqid.num, residue.seqid.icode.strip(),
                                      chain.name, atom.altloc.strip("\0 "), u11))
    return atoms


def component_bonds(block):
    """comp_id -> [(atom 1, atom 2, order)] of the single, double and triple bonds, with the
    deuterium twin of a bond to a hydrogen."""
    bonds = collections.defaultdict(list)
    table = block.find("_chem_comp_bond.", ["comp_id", "atom_id_1", "atom_id_2", "value_order"])
    for row in table:
        order = ORDERS.get(row[3].upper()[:4])
        if order is None:
            continue
        one, two = row.str(1), row.str(2)
        bonds[row.str(0)].append((one, two, order))
        if one.startswith("H"):
            bonds[row.str(0)].append(("D" + one[1:], two, order))
        elif two.startswith("H"):
            bonds[row.str(0)].append((one, "D" + two[1:], order))
    return bonds


def expected_residue_bonds(ours, block):
    """The component bonds within each residue of each molecule, as our bond lines."""
    bonds_of = component_bonds(block)
    residues = collections.defaultdict(list)
    for index, atom in enumerate(ours):
        residues[(atom.molecule, atom.model, atom.chain, atom.resnum, atom.icode,
                  atom.resname)].append(index)
    expected = set()
    for key, members in residues.items():
        for one, two, order in bonds_of.get(key[5], []):
            for i in members:
                for j in members:
                    a, b = ours[i], ours[j]
                    if a.name != one or b.name != two:
                        continue
                    if i == j or (a.altloc and b.altloc and a.altloc != b.altloc):
                        continue
                    expected.add((key[0], i, j, order))
    return expected


def local_bonds(bonds, ours):
    """Our bonds inside one residue, with indices over the whole dump."""
    starts = {}
    for index, atom in enumerate(ours):
        starts.setdefault(atom.molecule, index)
    local = set()
    for molecule, a, b, order in bonds:
        i, j = starts[molecule] + a, starts[molecule] + b
        x, y = ours[i], ours[j]
        if (x.chain, x.resnum, x.icode, x.resname) == (y.chain, y.resnum, y.icode, y.resname):
            local.add((molecule, min(i, j), max(i, j), order))
    return local


def normalised(expected):
    return {(m, min(i, j), max(i, j), order) for m, i, j, order in expected}


def check_metadata(metadata, work, differences):
    for index, roundtrip in metadata.items():
        if not roundtrip:
            differences["metadata roundtrip"].append(index)
        with open(os.path.join(work, f"{index}.cif")) as stream:
            try:
                gemmi.cif.read_string(stream.read())
            except Exception as error:  # gemmi raises several kinds
                differences["metadata unreadable"].append(f"{index}: {error}")


def check_structure_atoms(path, work, reading, differences):
    """reading: our atoms and metadata of path, read with perception, the metadata texts in
    work. Returns our atoms."""
    ours, _, metadata = reading
    # As the reader builds it: chain parts (a polymer and the ligands of its chain) stay apart.
    theirs = gemmi_atoms(gemmi.read_structure(path, merge_chain_parts=False))
    if ours != theirs:
        unequal = [(a, b) for a, b in zip(ours, theirs) if a != b]
        differences["atoms"].append(
            f"{len(ours)} vs {len(theirs)}; first difference {unequal[0] if unequal else None}")
    check_metadata(metadata, work, differences)
    return ours


def check_structure_bonds(path, block, ours, plain_reading, differences):
    """ours: our atoms of path read with perception; plain_reading: our atoms and bonds of the
    plain read."""
    plain, bonds, _ = plain_reading
    found = local_bonds(bonds, plain)
    expected = normalised(expected_residue_bonds(plain, block))
    if found != expected:
        differences["component bonds"].append(
            f"missing {sorted(expected - found)[:3]}, extra {sorted(found - expected)[:3]}")
    first_model = [a for a in ours if a.molecule == 0]
    everything = sum(1 for chain in gemmi.read_structure(path)[0] for residue in chain
                     for atom in residue)
    babel = next(pybel.readfile("mmcif", path)) if not path.endswith(".gz") else \
        pybel.readstring("mmcif", text_of(path))
    if len(babel.atoms) not in (everything, len(first_model)):
        differences["openbabel atoms"].append(
            f"{len(babel.atoms)} vs ours {len(first_model)}, gemmi {everything}")
    return f"{len(ours)} atoms, {len(expected)} component bonds"


def check_component(work, block, plain_reading, differences):
    ours, bonds, metadata = plain_reading
    names = [name for name in block.find_values("_chem_comp_atom.atom_id")]
    if [a.name for a in ours] != [gemmi.cif.as_string(n) for n in names]:
        differences["component atoms"].append(f"{len(ours)} vs {len(names)}")
    index = {a.name: i for i, a in enumerate(ours)}
    expected = set()
    for row in block.find("_chem_comp_bond.", ["atom_id_1", "atom_id_2", "value_order"]):
        i, j = index[row.str(0)], index[row.str(1)]
        expected.add((0, min(i, j), max(i, j), ORDERS[row[2].upper()[:4]]))
    if set(bonds) != expected:
        differences["component bonds"].append(f"{len(bonds)} vs {len(expected)}")
    check_metadata(metadata, work, differences)
    return f"{len(ours)} atoms, {len(expected)} bonds"


def main():
    tool, folder, work = sys.argv[1:4]
    if not os.path.isdir(folder):
        print(f"no real mmCIF files in {folder}")
        return 1 if os.environ.get("CI") == "true" else 0
    names = [name for name in sorted(os.listdir(folder)) if name.endswith((".cif", ".cif.gz"))]
    paths = [os.path.join(folder, name) for name in names]
    works = [os.path.join(work, name) for name in names]
    blocks = []
    for path, files in zip(paths, works):
        os.makedirs(files, exist_ok=True)
        blocks.append(gemmi.cif.read_string(text_of(path))[0])
    structures = [index for index, block in enumerate(blocks) if block.find_values("_atom_site.id")]
    differences = [collections.defaultdict(list) for _ in names]
    # The read with perception comes first for the structures, and its metadata texts are checked
    # before the plain read of every file writes its own into the same folders.
    ours = {}
    readings = dumps(tool, [(paths[index], works[index]) for index in structures])
    for index, reading in zip(structures, readings):
        ours[index] = check_structure_atoms(paths[index], works[index], reading, differences[index])
    plain_readings = dumps(tool, list(zip(paths, works)), "--plain")
    failed = False
    for index, name in enumerate(names):
        if index in ours:
            counts = check_structure_bonds(paths[index], blocks[index], ours[index],
                                           plain_readings[index], differences[index])
        else:
            counts = check_component(works[index], blocks[index], plain_readings[index],
                                     differences[index])
        status = "FAIL" if differences[index] else "ok"
        failed |= bool(differences[index])
        print(f"{status} {name}: {counts}, differences {dict(differences[index]) or 'none'}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Our PDB reader and writer against the peers on the real PDB files.

Per file: the atoms we read with the default flavor (one molecule per model) agree with gemmi's
read_structure model by model, and the first model with RDKit's MolFromPDBFile, in serial number,
name, element, residue name and number, insertion code, chain, alternate location and coordinates;
the CONECT bonds of our plain read agree with RDKit's. Then our output, written with the default
output flavor, reads back to the same atoms and bonds, and gemmi and Open Babel read it with the
same atoms.

The expected differences (EXPECTED below, per file and kind) are counted, not failed on; any other
difference fails the check. A missing folder of real files is no failure unless CI=true.

Usage: check_pdb_peers.py QZ_PDB_DUMP PDB_FOLDER WORK_FOLDER
"""
import collections
import gzip
import os
import subprocess
import sys
import tempfile

import gemmi
from openbabel import openbabel, pybel
from rdkit import Chem, RDLogger

RDLogger.DisableLog("rdApp.*")
openbabel.obErrorLog.SetOutputLevel(0)

# Kinds of expected difference:
# - "gemmi altloc": we keep only blank, "A" and "1" alternate locations, gemmi keeps all.
# - "gemmi unreadable": gemmi refuses the file.
EXPECTED = {
    "1orc.pdb": {"gemmi altloc": 6},
    "2dej_APW.pdb": {"gemmi altloc": 1},
    "4hhh_frag.pdb": {"gemmi altloc": 6},
    # Charge columns holding "90": gemmi refuses the file; RDKit and we read it.
    "pdb1gdr.ent": {"gemmi unreadable": 1},
}

Atom = collections.namedtuple(
    "Atom", "molecule model serial name element mass resname resnum icode chain altloc x y z")


def dumps(tool, arguments, *options):
    """Our atoms and bonds of each file the arguments name, from one run of the tool: a process
    start of the sanitized build costs more than most files' atoms."""
    if not arguments:
        return []
    result = subprocess.run([tool, *options, *arguments], capture_output=True, text=True,
                            check=True)
    files = []
    for line in result.stdout.splitlines():
        fields = line.split("\t")
        if fields[0] == "file":
            files.append(([], []))
            continue
        atoms, bonds = files[-1]
        if fields[0] == "atom":
            atoms.append(Atom(int(fields[1]), int(fields[2]), int(fields[3]), fields[4].strip(),
                              int(fields[5]), int(fields[6]), fields[7].strip(), int(fields[8]),
                              fields[9].strip(), fields[10].strip(), fields[11].strip(),
                              float(fields[12]), float(fields[13]), float(fields[14])))
        else:
            bonds.append((int(fields[1]), min(int(fields[2]), int(fields[3])),
                          max(int(fields[2]), int(fields[3])), int(fields[4])))
    return files


def key(atom):
    return (atom.serial, atom.name, atom.resname, atom.resnum, atom.icode, atom.chain, atom.altloc)


def close(a, b):
    return all(abs(p - q) < 1.5e-3 for p, q in zip(a, b))


def compare(ours, theirs, label, differences):
    """ours, theirs: lists of (key, element, xyz); counts differences by kind into differences."""
    mine = {k: (e, xyz) for k, e, xyz in ours}
    other = {k: (e, xyz) for k, e, xyz in theirs}
    for k in mine.keys() - other.keys():
        differences[f"{label} only ours"].append(k)
    for k in other.keys() - mine.keys():
        kind = f"{label} altloc" if k[6] not in ("", "A", "1") else f"{label} only peer"
        differences[kind].append(k)
    for k in mine.keys() & other.keys():
        if mine[k][0] != other[k][0]:
            differences[f"{label} element"].append((k, mine[k][0], other[k][0]))
        if not close(mine[k][1], other[k][1]):
            differences[f"{label} coordinates"].append(k)


def ours_of(atoms, molecule):
    return [(key(a), a.element, (a.x, a.y, a.z)) for a in atoms if a.molecule == molecule]


def gemmi_models(path):
    structure = gemmi.read_structure(path)
    models = []
    for model in structure:
        atoms = []
        for chain in model:
            for residue in chain:
                for atom in residue:
                    altloc = "" if atom.altloc == "\0" else atom.altloc
                    k = (atom.serial, atom.name, residue.name, residue.seqid.num,
                         residue.seqid.icode.strip(), chain.name, altloc)
                    atoms.append((k, atom.element.atomic_number,
                                  (atom.pos.x, atom.pos.y, atom.pos.z)))
        models.append(atoms)
    return models


def rdkit_read(path):
    if path.endswith(".gz"):
        with gzip.open(path, "rt") as handle:
            return Chem.MolFromPDBBlock(handle.read(), sanitize=False, removeHs=False,
                                        proximityBonding=False)
    return Chem.MolFromPDBFile(path, sanitize=False, removeHs=False, proximityBonding=False)


def rdkit_atoms_and_bonds(path):
    mol = rdkit_read(path)
    if mol is None or mol.GetNumAtoms() == 0:
        return None, None
    conf = mol.GetConformer()
    atoms, serials = [], []
    for atom in mol.GetAtoms():
        info = atom.GetPDBResidueInfo()
        p = conf.GetAtomPosition(atom.GetIdx())
        k = (info.GetSerialNumber(), info.GetName().strip(), info.GetResidueName().strip(),
             info.GetResidueNumber(), info.GetInsertionCode().strip(), info.GetChainId().strip(),
             info.GetAltLoc().strip())
        atoms.append((k, atom.GetAtomicNum(), (p.x, p.y, p.z)))
        serials.append(info.GetSerialNumber())
    bonds = {(min(serials[b.GetBeginAtomIdx()], serials[b.GetEndAtomIdx()]),
              max(serials[b.GetBeginAtomIdx()], serials[b.GetEndAtomIdx()]))
             for b in mol.GetBonds()}
    return atoms, bonds


def check_file(path, readings, written, differences):
    """readings: our atoms and bonds of path with the default flavor and plain, and those of the
    file written from it."""
    name = os.path.basename(path)
    (atoms, bonds), (plain_atoms, plain_bonds), (again_atoms, again_bonds) = readings
    molecules = sorted({a.molecule for a in atoms})
    try:
        models = [model for model in gemmi_models(path) if model]
    except RuntimeError:
        models = []
        differences["gemmi unreadable"].append(name)
    for index, model in enumerate(models):
        if index < len(molecules):
            compare(ours_of(atoms, molecules[index]), model, "gemmi", differences)
        else:
            differences["gemmi model count"].append(index)
    rd_atoms, rd_bonds = rdkit_atoms_and_bonds(path)
    if rd_atoms is not None:
        compare(ours_of(plain_atoms, 0), rd_atoms, "rdkit", differences)
        ours = {(b[1], b[2]) for b in plain_bonds if b[0] == 0}
        for pair in ours - rd_bonds:
            differences["rdkit bond only ours"].append(pair)
        for pair in rd_bonds - ours:
            differences["rdkit conect"].append(pair)

    # The writer orders the atoms of each residue; the serial numbers stay.
    before = sorted(atoms, key=lambda a: (a.molecule, a.serial, a.name))
    after = sorted(again_atoms, key=lambda a: (a.molecule, a.serial, a.name))
    fields = lambda a: (a.molecule, a.model) + key(a) + (a.element, a.mass)
    if [fields(a) for a in before] != [fields(a) for a in after] or \
            not all(close((a.x, a.y, a.z), (b.x, b.y, b.z)) for a, b in zip(before, after)):
        differences["round trip atoms"].append(name)
    if sorted(b[:3] for b in again_bonds) != sorted(b[:3] for b in bonds):
        differences["round trip bonds"].append(name)
    # Each molecule is written as a file of its own, ended by END: the peers read the first.
    first = sum(1 for a in atoms if a.molecule == 0)
    peer_count = len(list(gemmi.read_structure(written)[0].all()))
    if peer_count != first:
        differences["gemmi reads ours"].append((peer_count, first))
    babel = next(pybel.readfile("pdb", written), None)
    babel_count = len(babel.atoms) if babel else 0
    if babel_count != first:
        differences["obabel reads ours"].append((babel_count, first))
    return len(atoms)


def main():
    tool, folder, work = sys.argv[1:4]
    if not os.path.isdir(folder):
        print(f"no real PDB files in {folder}")
        return 1 if os.environ.get("CI") == "true" else 0
    os.makedirs(work, exist_ok=True)
    names = [name for name in sorted(os.listdir(folder))
             if name.endswith((".pdb", ".ent", ".pdb.gz"))]
    paths = [os.path.join(folder, name) for name in names]
    outputs = [os.path.join(work, name.replace(".gz", "") + ".out.pdb") for name in names]
    defaults = dumps(tool, paths)
    plains = dumps(tool, paths, "--plain")
    # The writing run reads with the default flavor again; only its files are used.
    dumps(tool, [path for pair in zip(paths, outputs) for path in pair], "--write")
    # A file without atoms gives no molecule to write, and an empty file does not open.
    readable = [output for output in outputs if os.path.getsize(output)]
    agains = dict(zip(readable, dumps(tool, readable)))
    failed = False
    for name, path, output, default, plain in zip(names, paths, outputs, defaults, plains):
        differences = collections.defaultdict(list)
        again = agains.get(output, ([], []))
        count = check_file(path, (default, plain, again), output, differences)
        counts = {kind: len(items) for kind, items in differences.items()}
        expected = EXPECTED.get(name, {})
        status = "ok" if counts == expected else "FAIL"
        failed |= status == "FAIL"
        print(f"{status} {name}: {count} atoms, differences {counts or 'none'}")
        if status == "FAIL":
            for kind, items in differences.items():
                print(f"    {kind}: {items[:5]}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

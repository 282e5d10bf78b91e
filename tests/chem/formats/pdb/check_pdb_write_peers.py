#!/usr/bin/python3
"""PDB written from every real mmCIF, chemical-component and PDB file reads back in the peers as
the molecule we wrote.

Each file is converted to PDB by qz_convert (default flavors: residues ordered, elements and
charges in columns 77-80, CONECT records for heterogens, metals and cross-links). Our reader reads
the output back (qz_pdb_dump); of its first molecule, gemmi's read_structure (first model) and
RDKit's MolFromPDBFile must give the same atoms (serial, name, element, residue name and number,
insertion code, chain), and RDKit's bonds, read from the CONECT records alone, must be exactly the
pairs the file's CONECT records list and bonds that our reader reads back. gemmi 0.5.7's Python
module keeps no CONECT records, so its bonds cannot be compared.

The exceptions are listed in EXPECTED with who is right; any other difference fails. A missing
folder of real files is no failure unless CI=true.

Usage: check_pdb_write_peers.py QZ_CONVERT QZ_PDB_DUMP REAL_FOLDER REAL_EXTRA_FOLDER WORK_FOLDER
"""
import collections
import os
import subprocess
import sys

import gemmi
from rdkit import Chem, RDLogger

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir))
from real_structure_files import real_structure_files  # noqa: E402

RDLogger.DisableLog("rdApp.*")

# (file, kind): why the peer differs, and who is right.
EXPECTED = {
    ("pe_ASX.cif", "rdkit unreadable"):
        "ours: two atoms of atomic number 0 are written with element X, which gemmi reads as X and "
        "RDKit refuses (it has no PDB element for an unknown atom)",
    ("1pfe.cif.gz", "rdkit atoms"):
        "ours: water A 2063 has location B only, the one location of its position, which we keep "
        "(as gemmi's remove_alternative_conformations does); RDKit leaves it out with location B",
}

Atom = collections.namedtuple("Atom", "serial name element resname resnum icode chain altloc")


def our_readings(tool, paths):
    """Atoms and bonds (serial pairs) of the first molecule of each file, from one run."""
    result = subprocess.run([tool, "--plain", *paths], capture_output=True, text=True, check=True)
    plain = parse_dump(result.stdout)
    result = subprocess.run([tool, *paths], capture_output=True, text=True, check=True)
    perceived = parse_dump(result.stdout)
    return [(atoms, plain_bonds, bonds)
            for (atoms, bonds), (_, plain_bonds) in zip(perceived, plain)]


def parse_dump(text):
    files = []
    for line in text.splitlines():
        fields = line.split("\t")
        if fields[0] == "file":
            files.append(([], set()))
            continue
        atoms, bonds = files[-1]
        if fields[1] != "0":
            continue  # later molecules of the file
        if fields[0] == "atom":
            atoms.append(Atom(int(fields[3]), fields[4].strip(), int(fields[5]), fields[7].strip(),
                              int(fields[8]), fields[9].strip(), fields[10].strip(),
                              fields[11].strip()))
        else:
            a, b = int(fields[2]), int(fields[3])
            bonds.add((min(a, b), max(a, b)))
    return files


def key(atom):
    return (atom.serial, atom.name, atom.resname, atom.resnum, atom.icode, atom.chain)


def gemmi_atoms(path):
    structure = gemmi.read_structure(path)
    atoms = {}
    for chain in structure[0]:
        for residue in chain:
            for atom in residue:
                atoms[(atom.serial, atom.name, residue.name, residue.seqid.num,
                       residue.seqid.icode.strip(), chain.name)] = atom.element.atomic_number
    return atoms


def rdkit_atoms_and_bonds(path):
    mol = Chem.MolFromPDBFile(path, sanitize=False, removeHs=False, proximityBonding=False)
    if mol is None:
        return None, None
    atoms, serials = {}, []
    for atom in mol.GetAtoms():
        info = atom.GetPDBResidueInfo()
        atoms[(info.GetSerialNumber(), info.GetName().strip(), info.GetResidueName().strip(),
               info.GetResidueNumber(), info.GetInsertionCode().strip(),
               info.GetChainId().strip())] = atom.GetAtomicNum()
        serials.append(info.GetSerialNumber())
    bonds = {tuple(sorted((serials[b.GetBeginAtomIdx()], serials[b.GetEndAtomIdx()])))
             for b in mol.GetBonds()}
    return atoms, bonds


def conect_pairs(path):
    """The serial pairs the file's CONECT records list, before the first END."""
    pairs = set()
    with open(path) as handle:
        for line in handle:
            if line.startswith("END") and not line.startswith("ENDMDL"):
                break
            if not line.startswith("CONECT"):
                continue
            own = int(line[6:11])
            for first in range(11, 31, 5):
                field = line[first:first + 5].strip()
                if field:
                    pairs.add((min(own, int(field)), max(own, int(field))))
    return pairs


def has_atoms(path):
    if not os.path.exists(path):
        return False
    with open(path) as handle:
        return any(line.startswith(("ATOM", "HETATM")) for line in handle)


def first_block(path, out):
    """The first molecule's records (up to its END): qz_convert writes one block per molecule."""
    with open(path) as source, open(out, "w") as target:
        for line in source:
            target.write(line)
            if line.startswith("END") and not line.startswith("ENDMDL"):
                break


def compare_atoms(ours, theirs, label, problems):
    mine = {key(atom): atom.element for atom in ours}
    # We keep each residue position's first alternate location; the peers may keep them all.
    kept = {key(atom) for atom in ours}
    other = {k: v for k, v in theirs.items() if k in kept or k[0] not in {a.serial for a in ours}}
    if mine != other:
        only_ours = sorted(set(mine) - set(other))[:3]
        only_theirs = sorted(set(other) - set(mine))[:3]
        elements = sorted((k, mine[k], other[k]) for k in set(mine) & set(other)
                          if mine[k] != other[k])[:3]
        problems[label + " atoms"] = "only ours %s, only theirs %s, elements %s" % (
            only_ours, only_theirs, elements)


def check(path, written, reading):
    atoms, plain_bonds, bonds = reading
    problems = {}
    try:
        compare_atoms(atoms, gemmi_atoms(written), "gemmi", problems)
    except (RuntimeError, ValueError) as error:
        problems["gemmi unreadable"] = str(error)
    rd_atoms, rd_bonds = rdkit_atoms_and_bonds(written)
    if rd_atoms is None:
        problems["rdkit unreadable"] = "MolFromPDBFile gives None"
    else:
        compare_atoms(atoms, rd_atoms, "rdkit", problems)
        conect = conect_pairs(written)
        if rd_bonds != conect:
            problems["rdkit conect"] = "only RDKit %s, only CONECT %s" % (
                sorted(rd_bonds - conect)[:3], sorted(conect - rd_bonds)[:3])
        if not conect <= plain_bonds or not conect <= bonds:
            problems["our conect"] = "CONECT pairs we do not read back: %s" % (
                sorted(conect - (plain_bonds & bonds))[:3])
    return problems


def main():
    convert, dump, real, extra, work = sys.argv[1:6]
    paths = real_structure_files(real, extra)
    if paths is None:
        return 0
    os.makedirs(work, exist_ok=True)
    outs = [os.path.join(work, os.path.basename(path) + ".written.pdb") for path in paths]
    subprocess.run([convert, *[name for pair in zip(paths, outs) for name in pair]],
                   capture_output=True, text=True)
    # A file of header records only gives no molecule and no output.
    pairs = [(path, out) for path, out in zip(paths, outs) if has_atoms(out)]
    firsts = []
    for path, out in pairs:
        first = out.replace(".written.pdb", ".first.pdb")
        first_block(out, first)
        firsts.append(first)
    readings = our_readings(dump, firsts)
    failures = 0
    for (path, _), first, reading in zip(pairs, firsts, readings):
        name = os.path.basename(path)
        problems = check(path, first, reading)
        unexpected = {kind: text for kind, text in problems.items()
                      if (name, kind) not in EXPECTED}
        missing = [kind for (file, kind) in EXPECTED if file == name and kind not in problems]
        status = "FAIL" if unexpected or missing else "ok"
        failures += status == "FAIL"
        print("%s %s: %d atoms, %d bonds%s" % (
            status, name, len(reading[0]), len(reading[2]),
            "".join("\n    %s: %s" % item for item in unexpected.items()) +
            "".join("\n    expected %s did not happen" % kind for kind in missing)))
    print("%d files, %d failing" % (len(pairs), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

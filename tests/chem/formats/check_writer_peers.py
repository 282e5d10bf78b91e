#!/usr/bin/python3
"""The peers read what our writers wrote: every write reported Done in a format a peer reads was kept
by qz_write_roundtrip --peer-dir, with what any reader must find in it (per atom other than hydrogen
"Z/charge/heavy neighbours/hydrogens", sorted, and the number of hydrogens in all). RDKit reads the
SD, SMILES and MOL2 files, Open Babel the MOL2, CDX, XYZ and MacroModel files, gemmi the mmCIF and
small-molecule CIF files (a molecule with residues written as CIF is mmCIF). Formats of
coordinates only (XYZ, CIF) are compared on their elements, mmCIF on elements and charges; the
others on the whole invariants. A small-molecule CIF holds the asymmetric part of a molecule the
symmetry completes, and the crystal's sites that the molecule left out as well: the elements of
the unit cell gemmi builds from it need only include the molecule's.

A mismatch that the file of known faults lists for its peer, format and source file is counted
apart; any other fails the run. A peer that is not installed is skipped.

Usage: check_writer_peers.py PEER_FOLDER KNOWN_FAULTS
"""
import collections
import os
import subprocess
import sys


def invariants(atoms):
    """atoms: (Z, charge, neighbour Zs, hydrogens held as a count) of every atom, hydrogens too."""
    entries = []
    hydrogens = 0
    for z, charge, neighbours, implicit in atoms:
        heavy = sum(1 for n in neighbours if n != 1)
        if z == 1:
            hydrogens += heavy == 0
            continue
        attached = implicit + len(neighbours) - heavy
        hydrogens += attached
        entries.append("%d/%d/%d/%d" % (z, charge, heavy, attached))
    return " ".join(sorted(entries)), str(hydrogens)


def rdkit_reader():
    try:
        from rdkit import Chem, RDLogger
    except ImportError:
        return None
    RDLogger.DisableLog("rdApp.*")

    def atoms_of(mol):
        return [(a.GetAtomicNum(), a.GetFormalCharge(),
                 [n.GetAtomicNum() for n in a.GetNeighbors()],
                 a.GetTotalNumHs(includeNeighbors=False)) for a in mol.GetAtoms()]

    def parse(path, fmt, sanitize):
        if fmt == "SDF":
            return next(iter(Chem.SDMolSupplier(path, sanitize=sanitize, removeHs=False)), None)
        if fmt == "SMI":
            with open(path) as handle:
                fields = handle.readline().split()
            return Chem.MolFromSmiles(fields[0], sanitize=sanitize) if fields else None
        return Chem.MolFromMol2File(path, sanitize=sanitize, removeHs=False)

    # RDKit's clean-up step would redraw nitro groups and perchlorates as charge-separated, which
    # is its convention, not what was written; a molecule that it cannot sanitize (an atom over its
    # valences, as drawn in the source file) is read as it stands.
    def read(path, fmt):
        if fmt in ("MOL2", "MOL2H"):
            mol = parse(path, fmt, True)  # its MOL2 reader derives charges while sanitizing
            if mol is not None:
                return atoms_of(mol)
        mol = parse(path, fmt, False)
        if mol is None:
            return None
        try:
            Chem.SanitizeMol(mol, Chem.SanitizeFlags.SANITIZE_ALL ^
                             Chem.SanitizeFlags.SANITIZE_CLEANUP)
        except Exception:
            mol.UpdatePropertyCache(strict=False)
        return atoms_of(mol)

    return read


def openbabel_reader():
    try:
        from openbabel import openbabel as ob
        from openbabel import pybel
    except ImportError:
        return None
    pybel.ob.obErrorLog.SetOutputLevel(0)
    extensions = {"MOL2": "mol2", "MOL2H": "mol2", "CDX": "cdx", "XYZ": "xyz", "MMOD": "mmod"}

    def parse(path, fmt):
        if fmt != "CDX":
            return next(iter(pybel.readfile(extensions[fmt], path)), None)
        # The library's own read of a CDX file gives nothing: the command line converts it.
        run = subprocess.run(["obabel", "-icdx", path, "-osdf"], capture_output=True, text=True)
        return pybel.readstring("sdf", run.stdout) if run.stdout.strip() else None

    def read(path, fmt):
        mol = parse(path, fmt)
        if mol is None:
            return None
        atoms = []
        for atom in ob.OBMolAtomIter(mol.OBMol):
            neighbours = [n.GetAtomicNum() for n in ob.OBAtomAtomIter(atom)]
            atoms.append((atom.GetAtomicNum(), atom.GetFormalCharge(), neighbours,
                          atom.GetImplicitHCount()))
        return atoms

    return read


def gemmi_reader():
    try:
        import gemmi
    except ImportError:
        return None

    def read(path, fmt):
        atoms = []
        if fmt == "CIF":
            # Molecules with residues are written as mmCIF under this format too.
            # The whole cell: a molecule completed by the symmetry is written as its
            # asymmetric part.
            for site in gemmi.read_small_structure(path).get_all_unit_cell_sites():
                atoms.append((site.element.atomic_number, 0, [], 0))
            if atoms:
                return atoms
        structure = gemmi.read_structure(path)
        if len(structure) == 0:
            # A molecule of one residue is written as a chemical-component document.
            component = gemmi.make_chemcomp_from_block(gemmi.cif.read(path)[0])
            return [(atom.el.atomic_number, round(atom.charge), [], 0)
                    for atom in component.atoms]
        for chain in structure[0]:
            for residue in chain:
                for atom in residue:
                    atoms.append((atom.element.atomic_number, atom.charge, [], 0))
        return atoms

    return read


PEERS = [
    ("RDKit", rdkit_reader, {"SDF", "SMI", "MOL2", "MOL2H"}),
    ("OpenBabel", openbabel_reader, {"MOL2", "MOL2H", "CDX", "XYZ", "MMOD"}),
    ("gemmi", gemmi_reader, {"MMCIF", "CIF"}),
]
ELEMENTS_ONLY = {"XYZ", "CIF"}
ELEMENTS_AND_CHARGES = {"MMCIF"}
SITES_KEPT_FOR_WRITING = {"CIF"}


def heavy_elements(text, with_charges):
    keep = 2 if with_charges else 1
    return sorted("/".join(entry.split("/")[:keep]) for entry in text.split())


def compare(fmt, expected, got):
    """'' when the peer read what was written, else the first difference."""
    if fmt in ELEMENTS_ONLY or fmt in ELEMENTS_AND_CHARGES:
        with_charges = fmt in ELEMENTS_AND_CHARGES
        wrote = heavy_elements(expected[0], with_charges)
        read = heavy_elements(got[0], with_charges)
        if fmt in SITES_KEPT_FOR_WRITING:
            # The crystal's other sites (minor disorder, other molecules) are in the cell too.
            missing = collections.Counter(wrote) - collections.Counter(read)
            return "" if not missing else "wrote %s | read %s" % (" ".join(wrote), " ".join(read))
        return "" if wrote == read else "wrote %s | read %s" % (" ".join(wrote), " ".join(read))
    if expected == got:
        return ""
    wrote = collections.Counter(expected[0].split())
    read = collections.Counter(got[0].split())
    lost = " ".join(sorted((wrote - read).elements()))
    gained = " ".join(sorted((read - wrote).elements()))
    return "atoms written %s | read %s | hydrogens %s -> %s" % (lost, gained, expected[1],
                                                               got[1])


def read_known(path):
    known = set()
    with open(path) as handle:
        for line in handle:
            if line.strip() and not line.startswith("#"):
                known.add(tuple(line.rstrip("\n").split("\t")[:3]))
    return known


def main():
    folder, known_path = sys.argv[1], sys.argv[2]
    manifest = os.path.join(folder, "manifest.tsv")
    if not os.path.exists(manifest):
        print("no manifest in", folder)
        return 1
    known = read_known(known_path)
    records = [line.rstrip("\n").split("\t") for line in open(manifest)]
    failures = 0
    print("%-10s %-7s %8s %7s %6s %5s" % ("peer", "format", "written", "equal", "known", "new"))
    findings = []
    for name, make, formats in PEERS:
        read = make()
        if read is None:
            print("%s is not installed: skipped" % name)
            continue
        tally = collections.defaultdict(collections.Counter)
        for fmt, source, index, path, atoms, hydrogens in records:
            if fmt not in formats:
                continue
            count = tally[fmt]
            count["written"] += 1
            try:
                got = read(os.path.join(folder, path), fmt)
            except Exception as error:  # a peer that throws has not read the file
                got, why = None, "peer failed: %s" % (str(error) or type(error).__name__)[:120]
            else:
                why = "peer read nothing"
            difference = why if got is None else compare(fmt, (atoms, hydrogens),
                                                          invariants(got))
            if not difference:
                count["equal"] += 1
            elif (name, fmt, source) in known:
                count["known"] += 1
            else:
                count["new"] += 1
                findings.append("%s %s %s #%s (%s): %s" % (name, fmt, source, index, path,
                                                           difference))
        for fmt in sorted(tally):
            count = tally[fmt]
            print("%-10s %-7s %8d %7d %6d %5d" % (name, fmt, count["written"], count["equal"],
                                                 count["known"], count["new"]))
            failures += count["new"]
    for finding in findings:
        print("MISMATCH", finding)
    print("%d new mismatches" % failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Our MOL2 and XYZ readers and writers against RDKit and Open Babel on the real files.

Per MOL2 file, molecule by molecule: the atoms we read agree with RDKit's MolFromMol2Block and
Open Babel's -imol2 in element and coordinates, and the bonds in the atoms they join; per atom the
formal charge, the hydrogens and the sum of bond orders agree (that sum does not depend on the
Kekule form chosen for aromatic rings). Per XYZ file: elements and coordinates agree with RDKit's
MolFromXYZBlock and Open Babel's -ixyz. Then our output, written with the default output flavor,
reads back to the same molecules, and Open Babel reads it with the same atoms and bonds; the MOL2
molecules written as MacroModel files (through qz_convert) read back, by us and by Open Babel's
-immod, with the same atoms and bonds. Open Babel reads our MOPAC decks (Z-matrices, -imopin) of
the small MOL2 molecules with the same elements and interatomic distances, and our FASTA file of
the protein with one residue per letter; our reading of that file agrees with its -ifasta but for
the charges.

The expected differences (EXPECTED below, per file and kind) are counted, not failed on; any other
difference fails the check. A missing folder of real files is no failure unless CI=true.

Usage: check_text_format_peers.py QZ_FORMAT_DUMP REAL_FOLDER REAL_EXTRA_FOLDER WORK_FOLDER
"""
import collections
import json
import os
import subprocess
import sys

from openbabel import openbabel, pybel
from rdkit import Chem, RDLogger

RDLogger.DisableLog("rdApp.*")
openbabel.obErrorLog.SetOutputLevel(0)

# Kinds of expected difference, counted per molecule:
# - "rdkit formal charge", "rdkit bond orders": a charge inside a resonance group (carboxylate,
#   sulfonate, amidinium, guanidinium) sits on another of its equivalent atoms, and the bond
#   orders follow it; the net charge always agrees with RDKit's.
# - "openbabel formal charge", "openbabel net charge", "openbabel bond orders", "openbabel
#   hydrogens": Open Babel leaves groups written with "ar" bonds uncharged (carboxylates,
#   sulfonates, N.ar and C.cat cations), so its valences and net charge differ there.
# - lonePairMol.mol2: RDKit drops the lone-pair atoms, Open Babel their bonds; we keep both.
# - mol_noatoms.mol2: a record without atoms is no molecule for the read loop.
# - badgeom.xyz: RDKit refuses the element X; Open Babel moves the huge coordinates.
# - truncated-record.mol2: the second atom line ends after two coordinates: we refuse the record
#   with a message, as RDKit does; Open Babel reads a carbon at z = 0.
# - "rdkit reads our output: ...": RDKit (2022.09) takes no charge from the "charge" records of
#   UNITY_ATOM_ATTR and stops guessing charges from the valences once they are there, so a record
#   with charges the types do not carry (all but N.4 cations) is refused or read with its charges
#   lost. Open Babel needs those records and reads every molecule we write right.
# The files of real-extra, with who is right where we differ:
# - ob_c4.mol2: two nitrofurans without charge records: we read N+ and O-, Open Babel a neutral
#   four-valent N, RDKit refuses them; a magnesium salt: we and RDKit read Mg2+, Open Babel Mg
#   (RDKit puts the carboxylate double bonds on the other oxygens). We are right.
# - ob_culgi_01/03/08/10.mol2: RDKit refuses the records; we read what Open Babel reads.
# - rd_3505.mol2: an alkylguanidinium: RDKit puts the charge on another nitrogen of the group
#   (same molecule), Open Babel none. We and RDKit are right.
# - rd_Noxide.mol2, rd_chargedAmidineEC.mol2, rd_github438_1.mol2 (Na+): we read what RDKit
#   reads; Open Babel leaves the N-oxide, amidinium and sodium uncharged. We are right.
# - rd_highlySymmetricGuanidine.mol2, rd_symmetricGuanidine.mol2: guanidinium groups typed C.cat
#   with N.pl3 nitrogens that have at most one hydrogen: we keep the charge on the carbon, RDKit
#   moves it to a nitrogen with a double bond (same molecules), Open Babel reads none.
EXPECTED = {
    "Sulfonate.mol2": {"openbabel bond orders": 1, "openbabel formal charge": 1,
                       "openbabel net charge": 1, "rdkit bond orders": 1, "rdkit formal charge": 1,
                       "rdkit reads our output: formal charge": 1,
                       "rdkit reads our output: net charge": 1},
    "badgeom.xyz": {"openbabel coordinates": 1, "rdkit molecule count": 1},
    "chargedAmidine.mol2": {"openbabel formal charge": 1, "openbabel net charge": 1,
                            "rdkit bond orders": 1, "rdkit formal charge": 1,
                            "rdkit reads our output: formal charge": 1,
                            "rdkit reads our output: net charge": 1},
    "complex_aligned.mol2": {"openbabel bond orders": 1, "openbabel formal charge": 1,
                             "openbabel net charge": 1, "rdkit bond orders": 1,
                             "rdkit formal charge": 1,
                             "rdkit reads our output: unreadable": 1},
    "lonePairMol.mol2": {"openbabel bonds": 1, "rdkit atom count": 1},
    "mol_noatoms.mol2": {"rdkit molecule count": 1},
    "order.mol2": {"openbabel formal charge": 2, "openbabel hydrogens": 1,
                   "openbabel net charge": 2, "rdkit bond orders": 1, "rdkit formal charge": 1,
                   "rdkit reads our output: formal charge": 1,
                   "rdkit reads our output: net charge": 1,
                   "rdkit reads our output: unreadable": 1},
    "pyridiniumPhenyl.mol2": {"openbabel bond orders": 1, "openbabel formal charge": 1,
                              "openbabel net charge": 1,
                              "rdkit reads our output: unreadable": 1},
    "truncated-record.mol2": {"openbabel molecule count": 1, "rdkit molecule count": 1},
    "ob_c4.mol2": {"openbabel bond orders": 1, "openbabel formal charge": 3,
                   "openbabel net charge": 3, "rdkit bond orders": 1, "rdkit formal charge": 1,
                   "rdkit peer unreadable": 2, "rdkit reads our output: formal charge": 1,
                   "rdkit reads our output: unreadable": 3},
    "ob_culgi_01.mol2": {"rdkit peer unreadable": 1},
    "ob_culgi_03.mol2": {"rdkit peer unreadable": 1},
    "ob_culgi_08.mol2": {"rdkit peer unreadable": 1},
    "ob_culgi_10.mol2": {"rdkit peer unreadable": 1},
    "rd_3505.mol2": {"openbabel formal charge": 1, "openbabel net charge": 1,
                     "rdkit bond orders": 1, "rdkit formal charge": 1,
                     "rdkit reads our output: unreadable": 1},
    "rd_Noxide.mol2": {"openbabel formal charge": 1, "openbabel net charge": 1,
                       "rdkit reads our output: unreadable": 1},
    "rd_chargedAmidineEC.mol2": {"openbabel bond orders": 1, "openbabel formal charge": 1,
                                 "openbabel net charge": 1,
                                 "rdkit reads our output: unreadable": 1},
    "rd_dbtranslateCharged.mol2": {"rdkit reads our output: formal charge": 1,
                                   "rdkit reads our output: net charge": 1},
    "rd_github438_1.mol2": {"openbabel formal charge": 1, "openbabel net charge": 1,
                            "rdkit reads our output: formal charge": 1,
                            "rdkit reads our output: net charge": 1},
    "rd_highlySymmetricGuanidine.mol2": {"openbabel formal charge": 1, "openbabel net charge": 1,
                                         "rdkit bond orders": 1, "rdkit formal charge": 1,
                                         "rdkit reads our output: formal charge": 1,
                                         "rdkit reads our output: net charge": 1},
    "rd_symmetricGuanidine.mol2": {"openbabel formal charge": 1, "openbabel net charge": 1,
                                   "rdkit bond orders": 1, "rdkit formal charge": 1,
                                   "rdkit reads our output: formal charge": 1,
                                   "rdkit reads our output: net charge": 1},
}

Molecule = collections.namedtuple("Molecule", "title atoms bonds")


def dumps(tool, kind, arguments, *options):
    """Our molecules of each file the arguments name, from one run of the tool: a process start
    of the sanitized build costs more than most files' molecules."""
    if not arguments:
        return []
    result = subprocess.run([tool, kind, *options, *arguments], capture_output=True, text=True,
                            check=True)
    files = []
    for line in result.stdout.splitlines():
        # The tool begins each file with a "# FILE" line.
        if line.startswith("#"):
            files.append([])
            continue
        record = json.loads(line)
        files[-1].append(Molecule(record["title"], record["atoms"], record["bonds"]))
    return files


def dump(tool, kind, path):
    return dumps(tool, kind, [path])[0]


def mol2_blocks(path):
    with open(path, encoding="latin-1") as handle:
        text = handle.read()
    parts = text.split("@<TRIPOS>MOLECULE")
    return ["@<TRIPOS>MOLECULE" + part for part in parts[1:]]


def rdkit_molecule(mol):
    mol.UpdatePropertyCache(strict=False)
    atoms = []
    for atom in mol.GetAtoms():
        position = mol.GetConformer().GetAtomPosition(atom.GetIdx()) if mol.GetNumConformers() else None
        atoms.append([atom.GetAtomicNum(), atom.GetFormalCharge(), atom.GetTotalNumHs(includeNeighbors=True),
                      position.x if position else 0.0, position.y if position else 0.0,
                      position.z if position else 0.0])
    try:
        Chem.Kekulize(mol, clearAromaticFlags=True)
    except Chem.KekulizeException:
        pass
    bonds = [[b.GetBeginAtomIdx(), b.GetEndAtomIdx(), int(b.GetBondTypeAsDouble())]
             for b in mol.GetBonds()]
    return Molecule(mol.GetProp("_Name") if mol.HasProp("_Name") else "", atoms, bonds)


def openbabel_molecules(path, kind):
    molecules = []
    for mol in pybel.readfile(kind, path):
        atoms = []
        for atom in openbabel.OBMolAtomIter(mol.OBMol):
            hydrogens = atom.GetImplicitHCount() + atom.ExplicitHydrogenCount()
            atoms.append([atom.GetAtomicNum(), atom.GetFormalCharge(), hydrogens, atom.GetX(),
                          atom.GetY(), atom.GetZ()])
        bonds = [[b.GetBeginAtomIdx() - 1, b.GetEndAtomIdx() - 1, b.GetBondOrder()]
                 for b in openbabel.OBMolBondIter(mol.OBMol)]
        molecules.append(Molecule(mol.title, atoms, bonds))
    return molecules


def bond_pairs(molecule):
    return sorted((min(a, b), max(a, b)) for a, b, _ in molecule.bonds)


def valences(molecule):
    total = [0] * len(molecule.atoms)
    for a, b, order in molecule.bonds:
        total[a] += order
        total[b] += order
    return total


def heavy(molecule):
    """The molecule without its hydrogen atoms (each atom's hydrogen count includes them)."""
    keep = [i for i, atom in enumerate(molecule.atoms) if atom[0] != 1]
    index = {old: new for new, old in enumerate(keep)}
    bonds = [[index[a], index[b], order] for a, b, order in molecule.bonds
             if a in index and b in index]
    return Molecule(molecule.title, [molecule.atoms[i] for i in keep], bonds)


def differences(ours, theirs, what):
    """The kinds in which two readings of one molecule differ."""
    if len(ours.atoms) != len(theirs.atoms):
        return {"atom count"}
    kinds = set()
    for mine, other in zip(ours.atoms, theirs.atoms):
        if mine[0] != other[0]:
            kinds.add("element")
        if any(abs(mine[i] - other[i]) > 1e-3 for i in (3, 4, 5)):
            kinds.add("coordinates")
        if "charges" in what and mine[1] != other[1]:
            kinds.add("formal charge")
        if "charges" in what and mine[2] != other[2]:
            kinds.add("hydrogens")
    if "charges" in what and sum(a[1] for a in ours.atoms) != sum(a[1] for a in theirs.atoms):
        kinds.add("net charge")
    if "bonds" in what:
        if bond_pairs(ours) != bond_pairs(theirs):
            kinds.add("bonds")
        elif "charges" in what and valences(ours) != valences(theirs):
            kinds.add("bond orders")
    return kinds


def by_position(molecule):
    """The molecule with its atoms sorted by coordinates: the MacroModel writer perceives residues,
    which orders the atoms by residue."""
    order = sorted(range(len(molecule.atoms)), key=lambda i: tuple(molecule.atoms[i][3:6]))
    index = {old: new for new, old in enumerate(order)}
    bonds = [[index[a], index[b], order_] for a, b, order_ in molecule.bonds]
    return Molecule(molecule.title, [molecule.atoms[i] for i in order], bonds)


# Atoms that read back as atomic number 0 from our MacroModel output, by file: none, since ions take
# their ion types and other untyped elements are written in the atom-name column.
EXPECTED_UNTYPED = {}


def macromodel_failures(path, written, back, ours):
    """Our molecules written as MacroModel (the file written, which we read as back) read back
    with their atoms and bonds."""
    name = os.path.basename(path)
    failures = []
    untyped = 0
    for mine, again in zip(ours, back):
        found = differences(by_position(heavy(mine)), by_position(heavy(again)), {"bonds"})
        if found == {"element"}:
            untyped += 1
        elif found:
            failures.append(f"{name}: our MacroModel output reads back differently: {found}")
    if len(back) != len(ours) or untyped != EXPECTED_UNTYPED.get(name, 0):
        failures.append(f"{name}: our MacroModel output reads back with {len(back)} molecules, "
                        f"{untyped} with untyped atoms")
    babel = openbabel_molecules(written, "mmod")
    if [bond_pairs(m) for m in babel] != [bond_pairs(m) for m in back]:
        failures.append(f"{name}: Open Babel reads our MacroModel output with other bonds")
    for again, other in zip(back, babel):
        for index, (mine, theirs) in enumerate(zip(again.atoms, other.atoms)):
            found = macromodel_atom_difference(mine, theirs)
            if found:
                failures.append(f"{name}: Open Babel reads atom {index + 1} of our MacroModel "
                                f"output with another {found}")
                break
    return failures


# Open Babel's -immod takes the element from its own type table, where the types 31 and 32
# (charged sp2 nitrogen), 102 (chloride) and the ion types (66 Na+, 72 Mg2+) are missing: it uses
# the type number as the atomic number (31, 102, 66, 72); type 0 (no type) gives helium. It sets
# no formal charges from the types and adds no hydrogens for the united-atom types.
OPENBABEL_MACROMODEL_ELEMENTS = {(7, 31), (17, 102), (11, 66), (12, 72), (0, 2)}


def macromodel_atom_difference(ours, theirs):
    """What differs between our reading of an atom of a MacroModel file and Open Babel's, beyond
    the expected differences above; None when nothing does."""
    if ours[0] != theirs[0] and (ours[0], theirs[0]) not in OPENBABEL_MACROMODEL_ELEMENTS:
        return "element"
    if any(abs(ours[i] - theirs[i]) > 1e-3 for i in (3, 4, 5)):
        return "position"
    if ours[1] != theirs[1] and theirs[1] != 0:
        return "formal charge"
    if ours[2] != theirs[2] and theirs[2] != 0:
        return "hydrogen count"
    return None


# The MOL2 files whose molecules are written as MOPAC decks, and the protein written as FASTA.
MOPAC_SOURCES = ["benzene.mol2", "Sulfonate.mol2", "m_112.mol2", "pyridiniumPhenyl.mol2"]
FASTA_SOURCE = "complex_aligned.mol2"


def distances(atoms):
    return [((a[3] - b[3]) ** 2 + (a[4] - b[4]) ** 2 + (a[5] - b[5]) ** 2) ** 0.5
            for i, a in enumerate(atoms) for b in atoms[i + 1:]]


def convert(tool, pairs):
    """Converts each (file, output) pair with qz_convert, beside the tool: one run for all pairs,
    since a process start of the sanitized build costs more than most files' molecules."""
    if pairs:
        subprocess.run([os.path.join(os.path.dirname(tool), "qz_convert"),
                        *[path for pair in pairs for path in pair]], capture_output=True,
                       check=True)


def mopac_and_fasta_failures(tool, folder, work):
    failures = []
    paths = [os.path.join(folder, name) for name in MOPAC_SOURCES]
    decks = [os.path.join(work, name + ".mopac") for name in MOPAC_SOURCES]
    fasta = os.path.join(work, FASTA_SOURCE + ".fasta")
    convert(tool, [*zip(paths, decks), (os.path.join(folder, FASTA_SOURCE), fasta)])
    for name, deck, molecules in zip(MOPAC_SOURCES, decks, dumps(tool, "mol2", paths)):
        ours = molecules[0]
        # pybel's reader does not stop at the end of a MOPAC deck: the program converts it.
        xyz = deck + ".xyz"
        subprocess.run(["obabel", "-imopin", deck, "-oxyz", "-O", xyz], capture_output=True,
                       check=True, timeout=60)
        babel = openbabel_molecules(xyz, "xyz")
        if len(babel) != 1 or [a[0] for a in babel[0].atoms] != [a[0] for a in ours.atoms]:
            failures.append(f"{name}: Open Babel reads our MOPAC deck with other atoms")
        elif any(abs(x - y) > 2e-3 for x, y in zip(distances(ours.atoms), distances(babel[0].atoms))):
            failures.append(f"{name}: Open Babel rebuilds our Z-matrix with other distances")
    with open(fasta) as handle:
        letters = sum(len(line.strip()) for line in handle if not line.startswith(">"))
    residues = sum(mol.OBMol.NumResidues() for mol in pybel.readfile("fasta", fasta))
    if letters == 0 or residues != letters:
        failures.append(f"{FASTA_SOURCE}: Open Babel reads {residues} residues of our {letters} "
                        "FASTA letters")
    failures += fasta_reading_failures(tool, fasta)
    return failures


def openbabel_peptide(mol):
    """Open Babel's peptide of a FASTA record without its hydrogen atoms, each heavy atom with the
    hydrogens its bonds join (the reader fills the bond list but not the atoms' neighbours)."""
    heavy_index = {}
    atoms = []
    for atom in openbabel.OBMolAtomIter(mol):
        if atom.GetAtomicNum() != 1:
            heavy_index[atom.GetIdx()] = len(atoms)
            atoms.append([atom.GetAtomicNum(), atom.GetFormalCharge(), 0, 0.0, 0.0, 0.0])
    bonds = []
    for bond in openbabel.OBMolBondIter(mol):
        ends = [heavy_index.get(bond.GetBeginAtomIdx()), heavy_index.get(bond.GetEndAtomIdx())]
        if None not in ends:
            bonds.append([ends[0], ends[1], bond.GetBondOrder()])
        elif ends != [None, None]:
            atoms[ends[0] if ends[0] is not None else ends[1]][2] += 1
    return Molecule(mol.GetTitle(), atoms, bonds)


def fasta_reading_failures(tool, fasta):
    """Our reading of a FASTA file against Open Babel's -ifasta: the same heavy atoms in the same
    order, the same bonds, and the same orders and hydrogens but where Open Babel differs as
    fasta_expected_differences says."""
    name = os.path.basename(fasta)
    ours = [heavy(molecule) for molecule in dump(tool, "fasta", fasta)]
    theirs = [openbabel_peptide(mol.OBMol) for mol in pybel.readfile("fasta", fasta)]
    if len(ours) != len(theirs) or not ours:
        return [f"{name}: we read {len(ours)} FASTA records, Open Babel {len(theirs)}"]
    with open(fasta) as handle:
        sequences = [record.split("\n", 1)[1].replace("\n", "")
                     for record in handle.read().split(">")[1:]]
    failures = []
    for mine, other, sequence in zip(ours, theirs, sequences):
        found = differences(mine, other, {"bonds"}) - {"coordinates"}
        found |= fasta_unexpected_differences(mine, other)
        # Our side chains of Lys and Arg carry +1, those of Asp and Glu -1; the termini cancel.
        charge = sum(sequence.count(letter) for letter in "KR") - sum(
            sequence.count(letter) for letter in "DE")
        if sum(atom[1] for atom in mine.atoms) != charge:
            found.add("net charge")
        if found:
            failures.append(f"{name}: Open Babel reads the FASTA record {mine.title!r} "
                            f"differently: {sorted(found)}")
    return failures


def fasta_unexpected_differences(ours, theirs):
    """Open Babel builds the peptide uncharged: its N-terminus is NH2 where ours is NH3+, its
    C-terminus COOH where ours is COO-, and no atom has a formal charge. In carboxylates (termini,
    Asp, Glu) it puts the double bond on the other oxygen. Any other difference is returned."""
    kinds = set()
    last = len(ours.atoms) - 1
    for index, (mine, other) in enumerate(zip(ours.atoms, theirs.atoms)):
        if other[1] != 0:
            kinds.add("openbabel formal charge")
        terminus = (index == 0 and mine[0] == 7) or (index == last and mine[0] == 8)
        expected_hydrogens = other[2] + (1 if index == 0 else -1) if terminus else other[2]
        if mine[2] != expected_hydrogens:
            kinds.add("hydrogens")
    swapped = [i for i, (a, b) in enumerate(zip(valences(ours), valences(theirs))) if a != b]
    carbon_of = {}
    for a, b, _ in ours.bonds:
        for oxygen, carbon in ((a, b), (b, a)):
            if ours.atoms[oxygen][0] == 8 and ours.atoms[carbon][0] == 6:
                carbon_of[oxygen] = carbon
    pairs = collections.Counter(carbon_of.get(i) for i in swapped)
    if None in pairs or any(count != 2 for count in pairs.values()):
        kinds.add("bond orders")
    return kinds


def our_readings(tool, kind, paths, outputs):
    """Our molecules of each file of kind, each file written to its output as it is read; by the
    index of each file with molecules, our molecules of its output, and for MOL2 the MacroModel
    file converted from it with our molecules of that. Every kind of reading is one run of the
    tool for all files."""
    readings = dumps(tool, kind, [path for pair in zip(paths, outputs) for path in pair],
                     "--write")
    kept = [index for index, ours in enumerate(readings) if ours]
    backs = dict(zip(kept, dumps(tool, kind, [outputs[index] for index in kept])))
    macromodels = {index: outputs[index] + ".mmod" for index in kept} if kind == "mol2" else {}
    convert(tool, [(paths[index], written) for index, written in macromodels.items()])
    macromodel_backs = dumps(tool, "mmod", list(macromodels.values()))
    macromodels = {index: (written, back)
                   for (index, written), back in zip(macromodels.items(), macromodel_backs)}
    return readings, backs, macromodels


def rdkit_mol2_molecules(path):
    """RDKit's molecules of each MOL2 record of the file, None for a record it refuses."""
    molecules = []
    for block in mol2_blocks(path):
        mol = Chem.MolFromMol2Block(block, removeHs=False)
        molecules.append(rdkit_molecule(mol) if mol else None)
    return molecules


def peers_reading_ours(kind, written, ours):
    """The kinds in which the peers' readings of our output differ from the molecules we wrote, by
    peer: for MOL2 Open Babel and RDKit compare charges, hydrogens and bonds; for XYZ Open Babel
    compares the atoms."""
    readers = {"openbabel": openbabel_molecules(written, kind)}
    if kind == "mol2":
        readers["rdkit"] = rdkit_mol2_molecules(written)
    found = collections.Counter()
    for peer, theirs in readers.items():
        if len(theirs) != len(ours):
            found[f"{peer} reads our output: molecule count"] += 1
        for mine, other in zip(ours, theirs):
            if other is None:
                found[f"{peer} reads our output: unreadable"] += 1
                continue
            what = {"bonds", "charges"} if kind == "mol2" else set()
            for difference in differences(heavy(mine), heavy(other), what):
                found[f"{peer} reads our output: {difference}"] += 1
    return found


def main():
    tool, real, extra, work = sys.argv[1:5]
    folders = [(kind, os.path.join(root, kind))
               for kind in ("mol2", "xyz") for root in (real, extra)]
    if not all(os.path.isdir(folder) for _, folder in folders):
        print("no real MOL2 and XYZ files")
        return 1 if os.environ.get("CI") == "true" else 0
    os.makedirs(work, exist_ok=True)
    counted = collections.Counter()
    failures = []
    molecules = 0
    for kind, folder in folders:
        names = []
        for name in sorted(os.listdir(folder)):
            if os.path.getsize(os.path.join(folder, name)) == 0:
                print(f"{name}: empty, refused by the stream's open")
            else:
                names.append(name)
        paths = [os.path.join(folder, name) for name in names]
        outputs = [os.path.join(work, name) for name in names]
        readings, backs, macromodels = our_readings(tool, kind, paths, outputs)
        for number, (name, path, written, ours) in enumerate(zip(names, paths, outputs, readings)):
            molecules += len(ours)
            peers = {"openbabel": openbabel_molecules(path, kind)}
            if kind == "mol2":
                peers["rdkit"] = rdkit_mol2_molecules(path)
                what = {"bonds", "charges"}
            else:
                with open(path, encoding="latin-1") as handle:
                    mol = Chem.MolFromXYZBlock(handle.read())
                peers["rdkit"] = [rdkit_molecule(mol)] if mol else []
                what = set()
            for peer, theirs in peers.items():
                found = collections.Counter()
                if len(theirs) != len(ours):
                    found["molecule count"] += 1
                for index, (mine, other) in enumerate(zip(ours, theirs)):
                    if other is None:
                        found["peer unreadable"] += 1
                        continue
                    for difference in differences(mine, other, what):
                        found[difference] += 1
                for difference, count in found.items():
                    key = (name, f"{peer} {difference}")
                    counted[key] += count
            if not ours:
                continue
            back = backs[number]
            # Hydrogens that the writer puts out as atoms come back as atoms.
            if len(back) != len(ours) or any(
                    differences(heavy(mine), heavy(again), {"bonds", "charges"})
                    for mine, again in zip(ours, back)):
                failures.append(f"{name}: our output reads back differently")
            for difference, count in peers_reading_ours(kind, written, ours).items():
                counted[(name, difference)] += count
            if kind == "mol2":
                failures += macromodel_failures(path, *macromodels[number], ours)
    failures += mopac_and_fasta_failures(tool, os.path.join(real, "mol2"), work)
    for (name, kind), count in sorted(counted.items()):
        expected = EXPECTED.get(name, {}).get(kind, 0)
        print(f"{name}: {kind}: {count} (expected {expected})")
        if count != expected:
            failures.append(f"{name}: {kind}: {count} molecules, expected {expected}")
    for name, kinds in EXPECTED.items():
        for kind, count in kinds.items():
            if (name, kind) not in counted:
                failures.append(f"{name}: {kind}: 0 molecules, expected {count}")
    print(f"{molecules} molecules compared")
    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

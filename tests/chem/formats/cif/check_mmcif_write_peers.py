#!/usr/bin/python3
"""Our mmCIF writer on every real mmCIF and PDB file: the first molecule read is written as mmCIF;
our reader reads back the same atoms (name, element, residue name and number, insertion code,
chain, alternate location) and bonds (qz_mmcif_write reports every difference); gemmi parses the
output, and its read_structure gives the same atoms in the same order (a molecule of one residue
is a chemical-component document: gemmi's component of the block has the same atom names and
elements). A blank chain is written as "?".

Every mmCIF, PDB and chemical-component file of both folders is also checked whole: the file's
molecules (an entry's later models too) are written to one output, and gemmi reads from it the
same models, subchains, entities, connections, cell, space group, helices and sheets as from the
original (after its own entity set-up); a component reads as gemmi's component reader gives it
(elements, charges, bond table). The differences found are listed in EXPECTED with who is right.

Files with atoms of atomic number 0 (R groups, lone pairs, unknown elements) are written as mmCIF
and as small-molecule CIF (in a P1 box): such an atom is type "X", and we and gemmi read the same
atoms back, or the writer refuses the molecule (atoms without coordinates share one site); the
mmCIF of their 2D drawings reads back with the bonds written, none added from distances.

A missing folder of real files is no failure unless CI=true.

Usage: check_mmcif_write_peers.py QZ_MMCIF_WRITE REAL_FOLDER REAL_EXTRA_FOLDER WORK_FOLDER
"""
import collections
import os
import subprocess
import sys

import gemmi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir))
from real_structure_files import real_structure_files  # noqa: E402


def our_atoms(lines):
    atoms = []
    for line in lines:
        fields = line.split("\t")
        if fields[0] == "atom":
            atoms.append(tuple(fields[1:]))
    return atoms


def gemmi_atoms(path):
    structure = gemmi.read_structure(path)
    atoms = []
    for chain in structure[0]:
        for residue in chain:
            for atom in residue:
                chain_name = "" if chain.name == "?" else chain.name
                atoms.append((atom.name, str(atom.element.atomic_number), residue.name,
                              str(residue.seqid.num), residue.seqid.icode.strip() or ".",
                              chain_name, atom.altloc.strip("\0") or "."))
    return atoms


def gemmi_component_atoms(path):
    block = gemmi.cif.read(path)[0]
    component = gemmi.make_chemcomp_from_block(block)
    return [(atom.id, str(atom.el.atomic_number)) for atom in component.atoms]


# (file, refused as small-molecule CIF): the files whose atoms of atomic number 0 must survive.
PLACEHOLDER_FILES = [
    ("sdf/alias.mol", True),  # no coordinates: every atom on one site
    ("sdf/chebi_57262.v3k.mol", False),
    ("sdf/list-query.mol", False),
    ("mol2/lonePairMol.mol2", False),
    ("xyz/badgeom.xyz", True),  # coordinates near 1e10: six digits put every atom on one site
    ("ccd/pe_ASX.cif", False),
]


def gemmi_sites(path):
    structure = gemmi.make_small_structure_from_block(gemmi.cif.read(path)[0])
    return [(site.label, str(site.element.atomic_number)) for site in structure.sites]


def our_writes(tool, pairs, *options):
    """The tool's lines for each (path, out) pair, from one run for all of them: a process start
    of the sanitized build costs more than most files' atoms. None when the run failed."""
    result = subprocess.run([tool, *options, *[name for pair in pairs for name in pair]],
                            capture_output=True, text=True)
    if result.returncode != 0:
        print("the writer failed:", result.stderr.strip())
        return None
    files = []
    for line in result.stdout.splitlines():
        if line.startswith("file\t"):
            files.append([])
        else:
            files[-1].append(line)
    return files


# (aspect, outcome) -> files, for the table main prints: outcome "same", "listed" (an EXPECTED
# exception) or "differs".
TALLY = collections.Counter()


def tally(name, aspect, same):
    outcome = "same" if same else "listed" if (name, aspect) in EXPECTED else "differs"
    TALLY[(aspect, outcome)] += 1
    return outcome == "differs"


def check(path, out, lines):
    """Problems of path, written to out, given the tool's lines for it."""
    failed = next((line.split("\t", 2) for line in lines if line.startswith("failed\t")), None)
    if failed and failed[1] == "2":
        return []  # a file of header records only: no molecule to write
    if failed:
        return ["%s: the writer failed: %s" % (path, failed[2])]
    name = os.path.basename(path)
    differences = [line for line in lines if line.startswith("differs")]
    bonds = [line for line in differences if line.startswith("differs\tbond")]
    others = [line for line in differences if not line.startswith("differs\tbond")]
    problems = ["%s: %s" % (path, line.split("\t", 1)[1]) for line in others]
    tally(name, "atoms read back", not others)
    if tally(name, "bonds read back", not bonds):
        problems += ["%s: %s" % (path, line.split("\t", 1)[1]) for line in bonds]
    ours = our_atoms(lines)
    gemmi.cif.read(out)  # parses
    if "_atom_site." in open(out).read():
        theirs = gemmi_atoms(out)
    else:
        theirs = gemmi_component_atoms(out)
        ours = [atom[:2] for atom in ours]
    if tally(name, "atoms read by gemmi", theirs == ours):
        first = next((i for i, (a, b) in enumerate(zip(ours, theirs)) if a != b),
                     min(len(ours), len(theirs)))
        problems.append("%s: gemmi reads %d atoms, we wrote %d; first difference at %d: %s / %s"
                        % (path, len(theirs), len(ours), first, ours[first:first + 1],
                           theirs[first:first + 1]))
    return problems


def check_small(path, out, lines, refused):
    """Problems of path written as small-molecule CIF to out."""
    failed = any(line.startswith("failed\t1\t") for line in lines)
    if failed != refused:
        return ["%s: the CIF writer %s" % (path, "wrote it" if refused else "refused it")]
    if failed:
        return []
    if "_atom_site_label" not in open(out).read():
        return check(path, out, lines)  # a molecule with residues is written as mmCIF
    problems = ["%s: %s" % (path, line.split("\t", 1)[1]) for line in lines
                if line.startswith("differs")]
    ours = our_atoms(lines)
    theirs = gemmi_sites(out)
    # An atom without a name has its type symbol and position as its label.
    ours = [(name or theirs[n][0] if n < len(theirs) else name, number)
            for n, (name, number) in enumerate(ours)]
    if theirs != ours:
        problems.append("%s: gemmi reads sites %s, we wrote %s" % (path, theirs, ours))
    return problems


def check_placeholders(tool, real, extra, work):
    """Problems of the files with atoms of atomic number 0, in both formats."""
    folders = {"ccd": extra}
    paths = [os.path.join(folders.get(name.split("/")[0], real), name)
             for name, _ in PLACEHOLDER_FILES]
    problems = []
    for options, suffix in (((), ".mmcif"), (("--small",), ".small.cif")):
        outs = [os.path.join(work, os.path.basename(path) + suffix) for path in paths]
        writes = our_writes(tool, list(zip(paths, outs)), *options)
        if writes is None:
            return ["the writer failed on the files with atoms of atomic number 0"]
        for (path, out, lines), (_, refused) in zip(zip(paths, outs, writes), PLACEHOLDER_FILES):
            if options:
                problems += check_small(path, out, lines, refused)
            else:
                problems += check(path, out, lines)
    return problems


# (file, aspect): why we differ from gemmi there, and who is right.
EXPECTED = {
    ("bp_1SSU_mod.cif", "entities"):
        "one aspartate in each chain and no entity table: gemmi takes it for a ligand, we for a "
        "peptide of one residue; the file says neither",
    ("bp_7CFN.cif", "connections"):
        "ours: the entry states no _struct_conn, and we write the disulfides that distance "
        "perception finds (SG-SG 2.0 A)",
    ("1ps3_zn.pdb", "connections"):
        "ours: the zinc's four bonds are the file's CONECT records, from which gemmi 0.5.7 reads "
        "no connections; we write them as metalc rows",
    ("1ubq.pdb.gz", "helices"): "ours: the entry states none; we write those our reading perceived",
    ("1ubq.pdb.gz", "sheets"): "ours: the entry states none; we write those our reading perceived",
    ("2c92_hypervalentH.pdb", "helices"):
        "ours: the entry states none; we write those our reading perceived",
    ("bp_7CFN.cif", "helices"): "ours: the entry states none; we write those our reading perceived",
    ("bp_7CFN.cif", "sheets"): "ours: the entry states none; we write those our reading perceived",
    ("test09.pdb", "connections"):
        "ours: its CONECT records give residues of one name (UNL) bonds that differ from residue "
        "to residue, which no component of the name can hold, so we state them as connections; "
        "gemmi takes no connection from CONECT records",
    ("bp_2XHE.pdb", "connections"):
        "ours: ALA 617 has only its N (the entry leaves its other atoms out), so we state its "
        "peptide bond to LYS 616 as a link: the polymer search of a block that states every "
        "bond joins only ends that hold their CA",
}


def blank_chain(name):
    """A blank chain is written as "?", and gemmi names the subchains of that chain after it."""
    return "" if name == "?" else name


def structure_aspects(path, original):
    structure = gemmi.read_structure(path)
    if original:
        structure.setup_entities()

    def subchain(chain, name):
        return name[1:] if chain.name == "?" and name.startswith("?") else name

    model = structure[0]
    aspects = {
        "models": [m.name for m in structure],
        "subchains": sorted({(blank_chain(chain.name), subchain(chain, residue.subchain))
                             for chain in model for residue in chain}),
        "entities": sorted((entity.name, entity.entity_type.name, entity.polymer_type.name,
                            tuple(sorted(name[1:] if name.startswith("?") else name
                                         for name in entity.subchains)))
                           for entity in structure.entities),
        "connections": sorted((c.type.name, str(c.partner1), str(c.partner2))
                              for c in structure.connections),
        "cell": tuple(round(value, 3) for value in structure.cell.parameters),
        "space group": structure.spacegroup_hm,
        "helices": [(str(h.start), str(h.end)) for h in structure.helices],
        "sheets": [(sheet.name, len(sheet.strands)) for sheet in structure.sheets],
    }
    return aspects


def is_component(path):
    if not path.endswith(".cif"):
        return False
    block = gemmi.cif.read(path)[0]
    return block.find_value("_chem_comp.id") is not None and \
        not block.find_mmcif_category("_atom_site.")


# gemmi's bond types as our bond orders: metal and unspecified bonds have order 0.
ORDERS = {"Single": 1, "Double": 2, "Triple": 3, "Metal": 0, "Unspec": 0}


def component_chemistry(path):
    """Atoms as (name, atomic number, charge) and bonds as (name, name, order), both sorted."""
    component = gemmi.make_chemcomp_from_block(gemmi.cif.read(path)[0])
    atoms = sorted((atom.id, atom.el.atomic_number, int(atom.charge)) for atom in component.atoms)
    bonds = sorted(tuple(sorted((b.id1.atom, b.id2.atom))) + (ORDERS.get(b.type.name, -1),)
                   for b in component.rt.bonds)
    return atoms, bonds


def our_chemistry(lines):
    names = [(fields[0], int(fields[1])) for fields in our_atoms(lines)]
    charges = [int(line.split("\t")[1]) for line in lines if line.startswith("charge\t")]
    atoms = [(name, number, charge) for (name, number), charge in zip(names, charges)]
    bonds = []
    for line in lines:
        if line.startswith("bond\t"):
            a, b, order = (int(value) for value in line.split("\t")[1:4])
            bonds.append(tuple(sorted((names[a][0], names[b][0]))) + (order,))
    return sorted(atoms), sorted(bonds)


def check_whole(path, out, lines):
    """Problems of the whole entry written to out, against gemmi's reading of path."""
    if any(line.startswith("failed\t") for line in lines):
        return []  # reported by check
    name = os.path.basename(path)
    problems = []
    if is_component(path):
        theirs = component_chemistry(path)
        ours = our_chemistry(lines)
        for aspect, a, b in (("atoms", ours[0], theirs[0]), ("bonds", ours[1], theirs[1])):
            if tally(name, "component " + aspect, a == b):
                problems.append("%s: %s read differ from gemmi's component: only ours %s, only "
                                "gemmi's %s" % (path, aspect, sorted(set(a) - set(b))[:3],
                                                sorted(set(b) - set(a))[:3]))
        return problems
    if "_atom_site." not in open(out).read():
        return []  # one residue, written as a component: check compared its atoms
    try:
        original = structure_aspects(path, True)
    except (RuntimeError, ValueError):
        return []  # gemmi refuses the original (pdb1gdr.ent: "90" in the charge columns)
    try:
        written = structure_aspects(out, False)
    except (RuntimeError, ValueError) as error:
        return ["%s: gemmi refuses what we wrote: %s" % (path, error)]
    for aspect, value in original.items():
        if tally(name, aspect, written[aspect] == value):
            problems.append("%s: %s differ: gemmi reads %s from the original, %s from ours"
                            % (path, aspect, str(value)[:200], str(written[aspect])[:200]))
    return problems


def main():
    tool, real, extra, work = sys.argv[1:5]
    paths = real_structure_files(real, extra)
    if paths is None:
        return 0
    os.makedirs(work, exist_ok=True)
    outs = [os.path.join(work, os.path.basename(path) + ".written.cif") for path in paths]
    writes = our_writes(tool, list(zip(paths, outs)))
    if writes is None:
        return 1
    problems = check_placeholders(tool, real, extra, work)
    for path, out, lines in zip(paths, outs, writes):
        problems += check(path, out, lines)
        problems += check_whole(path, out, lines)
    count = len(paths) + len(PLACEHOLDER_FILES)
    print("%-20s %6s %6s %7s" % ("aspect", "same", "listed", "differs"))
    for aspect in sorted({aspect for aspect, _ in TALLY}):
        print("%-20s %6d %6d %7d" % (aspect, TALLY[(aspect, "same")], TALLY[(aspect, "listed")],
                                     TALLY[(aspect, "differs")]))
    for problem in problems:
        print(problem)
    print("%d files, %d problems" % (count, len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

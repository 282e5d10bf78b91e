#!/usr/bin/env python3
"""Compares our reading of every real MDL file with RDKit's SDMolSupplier and Open Babel.

Usage: check_rdkit_mdl.py QZ_MDL_DUMP SDF_DIR

Per record: atoms, bonds and orders, charges, isotopes, SD items, CIP labels and V3000 stereo
groups against RDKit; atom and bond counts against Open Babel. Records that a reader refuses are
matched by order among the records both read. The differences we expect are listed below; any
other difference fails the check. Without the folder the check passes with a note (it fails under
CI=true).
"""
import json
import os
import pathlib
import subprocess
import sys

from openbabel import pybel
from rdkit import Chem, RDLogger

RDLogger.DisableLog("rdApp.*")
pybel.ob.obErrorLog.SetOutputLevel(0)

# (file, kind) pairs where the peers read differently on purpose, with the reason.
EXPECTED = {
    # Open Babel expands the "A  " aliases into groups; we keep them as atom comments.
    ("alias.mol", "babel"),
    # "MASS=" on an R-group atom is refused (no element); RDKit stores it as the isotope. Its P
    # centre is drawn in a record flagged 3D with every z 0, which has no stereo from coordinates.
    ("chebi_57262.v3k.mol", "atoms"), ("chebi_57262.v3k.mol", "cip"),
    # A data item cut off by the end of the file is dropped; RDKit keeps it.
    ("earlyEOF.sdf", "sd"),
    # An atom list ("L") is an atom without element; RDKit makes a query atom of its first element.
    ("list-query.mol", "atoms"),
    # RDKit consumes the "_CXSMILES_Data" item into stereo groups; we keep it as data.
    ("m_with_enh_stereo.sdf", "sd"),
    # A value goes on after an empty line that no '>' or '$' line follows; RDKit ends it there.
    ("multiline.sdf", "sd"),
}
GROUP_TYPES = {1: Chem.StereoGroupType.STEREO_ABSOLUTE, 2: Chem.StereoGroupType.STEREO_OR,
               3: Chem.StereoGroupType.STEREO_AND}


def ours(dump, paths):
    """Our records of each file, from one run of the dump: a process start of the sanitized build
    costs more than most files' records."""
    if not paths:
        return []
    out = subprocess.run([dump, *map(str, paths)], capture_output=True, text=True,
                         check=True).stdout
    files = []
    for line in out.splitlines():
        # The dump begins each file with a "# FILE" line.
        if line.startswith("#"):
            files.append([])
        elif line:
            files[-1].append(json.loads(line))
    assert len(files) == len(paths), f"{len(files)} files dumped of {len(paths)}"
    return files


def rdkit_records(path):
    supplier = Chem.SDMolSupplier(str(path), sanitize=False, removeHs=False, strictParsing=False)
    records = []
    for mol in supplier:
        if mol is None:
            continue
        sanitized = Chem.Mol(mol)
        try:
            Chem.SanitizeMol(sanitized)
            Chem.AssignStereochemistry(sanitized, cleanIt=True, force=True)
            cip = {a.GetIdx(): a.GetProp("_CIPCode") for a in sanitized.GetAtoms()
                   if a.HasProp("_CIPCode")}
        except Exception:  # noqa: BLE001 - a record RDKit cannot sanitize has no labels to compare
            cip = {}
        records.append((mol, cip))
    return records


def babel_counts(path):
    fmt = "sdf" if path.suffix == ".sdf" else "mol"
    return [(m.OBMol.NumAtoms(), m.OBMol.NumBonds()) for m in pybel.readfile(fmt, str(path))]


def compare(mine, theirs, cip):
    problems = []
    atoms = [(a.GetAtomicNum(), a.GetFormalCharge(), a.GetIsotope()) for a in theirs.GetAtoms()]
    if [tuple(a[:3]) for a in mine["atoms"]] != atoms:
        problems.append(("atoms", f"atoms {mine['atoms']} != {atoms}"))
    bonds = {}
    for b in theirs.GetBonds():
        key = tuple(sorted((b.GetBeginAtomIdx(), b.GetEndAtomIdx())))
        bonds[key] = b.GetBondType()
    for begin, end, order in mine["bonds"]:
        their = bonds.pop(tuple(sorted((begin, end))), None)
        if their == Chem.BondType.AROMATIC and order in (1, 2):
            continue
        # The zero-order bonds of "M  ZBO" lines (and V3000 type 0) are order 0 in both readings.
        their_order = 0 if their in (Chem.BondType.ZERO, Chem.BondType.UNSPECIFIED) else their
        if their is None or int(their_order) != order:
            problems.append(("bond", f"bond {begin}-{end} order {order} != {their}"))
    if bonds:
        problems.append(("bond", f"bonds only RDKit has: {sorted(bonds)}"))
    their_sd = sorted((k, theirs.GetProp(k)) for k in theirs.GetPropNames())
    if sorted(map(tuple, mine["sd"])) != their_sd:
        problems.append(("sd", f"SD items {mine['sd']} != {their_sd}"))
    for atom, label in cip.items():
        if mine["cip"].get(str(atom)) != label:
            problems.append(("cip", f"CIP of atom {atom}: {mine['cip'].get(str(atom))} != {label}"))
    for atom, label in mine["cip"].items():
        if cip.get(int(atom)) != label:
            problems.append(("cip", f"CIP of atom {atom}: {label} != {cip.get(int(atom))}"))
    groups = sorted((GROUP_TYPES[t], sorted(a)) for t, a in mine["groups"])
    their_groups = sorted((g.GetGroupType(), sorted(a.GetIdx() for a in g.GetAtoms()))
                          for g in theirs.GetStereoGroups())
    if groups != their_groups:
        problems.append(("groups", f"stereo groups {groups} != {their_groups}"))
    return [(kind, f"'{mine['title']}': {text}") for kind, text in problems]


def main():
    dump, folder = sys.argv[1], pathlib.Path(sys.argv[2])
    if not folder.is_dir():
        print(f"no real MDL files in {folder}")
        return 1 if os.environ.get("CI") == "true" else 0
    problems = []
    checked = 0
    paths = sorted(folder.iterdir())
    for path, mine in zip(paths, ours(dump, paths)):
        theirs = rdkit_records(path)
        if len(mine) != len(theirs):
            problems.append(f"{path.name}: we read {len(mine)} records, RDKit {len(theirs)}")
            continue
        for record, (mol, cip) in zip(mine, theirs):
            problems += [(path.name, kind, text) for kind, text in compare(record, mol, cip)]
            checked += 1
        counts = babel_counts(path)
        mine_counts = [(len(r["atoms"]), len(r["bonds"])) for r in mine]
        if counts != mine_counts:
            problems.append((path.name, "babel", f"Open Babel counts {counts} != ours {mine_counts}"))
    problems = [p if isinstance(p, tuple) else (p, "records", p) for p in problems]
    unexpected = [p for p in problems if (p[0], p[1]) not in EXPECTED]
    seen = {(p[0], p[1]) for p in problems}
    print(f"{checked} records compared, {len(problems) - len(unexpected)} expected differences")
    for name, kind, text in unexpected:
        print(f"{name} [{kind}]: {text}")
    for name, kind in sorted(EXPECTED - seen):
        print(f"expected difference no longer seen: {name} [{kind}]")
    return 1 if unexpected or EXPECTED - seen else 0


if __name__ == "__main__":
    sys.exit(main())

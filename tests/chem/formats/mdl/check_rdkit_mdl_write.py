#!/usr/bin/env python3
"""Checks our MDL writer with RDKit and Open Babel as readers of what it writes.

Usage: check_rdkit_mdl_write.py QZ_MDL_DUMP SDF_DIR SMILES_FILE...

RDKit's own NCI sample of SMILES is added to the SMILES files when it is installed.

Molecules: every record of the real SD files, and stereoisomers of the SMILES that RDKit lays out
in 2D and writes with its own wedges. Our reading of RDKit's files holds RDKit's atom stereo
(compared as SMILES, free of CIP ranking). For each set, our reading of our own output equals our
reading of the input (graph, charges, isotopes, SD items, stereo groups, CIP labels, marks, atom
stereo), also when we choose the wedges ourselves (--rewedge); RDKit reads our output with the
atoms, bonds, charges, isotopes, SD items, stereo groups and CIP labels of its reading of the
input; Open Babel reads our output without a warning that the input did not give too. The differences the reader check expects are expected
here too. Without the real folder that part is skipped with a note (it fails under CI=true).
"""
import json
import os
import pathlib
import subprocess
import sys
import tempfile

from openbabel import openbabel as ob
from rdkit import Chem, RDConfig, RDLogger
from rdkit.Chem import AllChem, rdMolDescriptors
from rdkit.Chem.EnumerateStereoisomers import EnumerateStereoisomers, StereoEnumerationOptions

sys.path.insert(0, str(pathlib.Path(__file__).parent))
from check_rdkit_mdl import EXPECTED, compare, ours, rdkit_records  # noqa: E402

EXPECTED_HERE = EXPECTED | {
    # Its "R" atoms come from a V3000 table and go out in V2000, where Open Babel tries to expand
    # them as aliases and says it cannot.
    ("chebi_57262.v3k.mol", "babel"),
}

RDLogger.DisableLog("rdApp.*")
ISOMERS_PER_MOLECULE = 3


def rdkit_written(smiles_files, path):
    """Writes 2D stereoisomers of the SMILES with stereocentres; returns their number."""
    options = StereoEnumerationOptions(onlyUnassigned=True, maxIsomers=ISOMERS_PER_MOLECULE, rand=7)
    writer = Chem.SDWriter(str(path))
    count = 0
    for smiles_file in smiles_files:
        for line in open(smiles_file, encoding="utf-8"):
            parts = line.split()
            mol = Chem.MolFromSmiles(parts[0]) if parts else None
            if mol is None or not Chem.FindMolChiralCenters(mol, includeUnassigned=True,
                                                            useLegacyImplementation=False):
                continue
            # In cages (adamantane, bridgehead nitrogens) the stereo of one bridgehead follows
            # from the others, and a flat drawing of them is not read alike by any two readers.
            if rdMolDescriptors.CalcNumBridgeheadAtoms(mol) > 0:
                continue
            for isomer in EnumerateStereoisomers(mol, options=options):
                AllChem.Compute2DCoords(isomer)
                # Enumeration also makes isomers that no drawing holds (bridgeheads of cages):
                # only those RDKit itself reads back from its wedges are kept.
                if stereo_smiles(Chem.MolFromMolBlock(Chem.MolToMolBlock(isomer))) != \
                        stereo_smiles(isomer):
                    continue
                # A drawing with two bonds of a centre in one direction does not show the centre:
                # our writer gives its coordinates up (writing parities alone).
                if hides_a_centre(isomer):
                    continue
                isomer.SetProp("_Name", f"isomer{count}")
                isomer.SetProp("SMILES", Chem.MolToSmiles(isomer))
                writer.write(isomer)
                count += 1
    writer.close()
    return count


def hides_a_centre(mol):
    """Some atom with tetrahedral stereo has two neighbours drawn in the same direction."""
    conf = mol.GetConformer()
    for atom in mol.GetAtoms():
        if atom.GetChiralTag() == Chem.ChiralType.CHI_UNSPECIFIED:
            continue
        centre = conf.GetAtomPosition(atom.GetIdx())
        directions = []
        for nbr in atom.GetNeighbors():
            offset = conf.GetAtomPosition(nbr.GetIdx()) - centre
            length = (offset.x ** 2 + offset.y ** 2) ** 0.5
            if length == 0.0:
                return True
            directions.append((offset.x / length, offset.y / length))
        for i, (ax, ay) in enumerate(directions):
            if any(ax * bx + ay * by > 0.99999998 for bx, by in directions[i + 1:]):
                return True
    return False


def written(dump, mode, pairs):
    """Writes the records of each (source, target) pair to its target in mode, all in one run of
    the dump (a process start of the sanitized build costs more than most files' records)."""
    subprocess.run([dump, mode, *[str(path) for pair in pairs for path in pair]],
                   capture_output=True, check=True)


def unordered(record, rewedged):
    """The dump with unmarked bonds as atom pairs (the writer lists their lower atom first), and
    without the marks when they were chosen again."""
    copy = dict(record)
    if rewedged:
        copy.pop("marked")
    copy["bonds"] = sorted([min(b, e), max(b, e), order] for b, e, order in record["bonds"])
    return copy


def babel_warnings(path):
    """Open Babel's warnings and errors on reading the file (its own limits included)."""
    conversion = ob.OBConversion()
    conversion.SetInFormat("sdf")
    ob.obErrorLog.ClearLog()
    ob.obErrorLog.SetOutputLevel(-1)
    mol = ob.OBMol()
    more = conversion.ReadFile(mol, str(path))
    while more:
        mol = ob.OBMol()
        more = conversion.Read(mol)
    return list(ob.obErrorLog.GetMessagesOfLevel(ob.obWarning)) + \
        list(ob.obErrorLog.GetMessagesOfLevel(ob.obError))


def stereo_smiles(mol):
    """RDKit's canonical SMILES with atom stereo only (cis/trans is not compared here)."""
    if mol is None:
        return None
    copy = Chem.Mol(mol)
    try:
        Chem.SanitizeMol(copy)
    except Exception:  # noqa: BLE001 - a record RDKit cannot sanitize has no SMILES to compare
        return None
    for bond in copy.GetBonds():
        bond.SetStereo(Chem.BondStereo.STEREONONE)
        bond.SetBondDir(Chem.BondDir.NONE)
    return Chem.MolToSmiles(copy)


def flat_smiles(mol):
    copy = Chem.Mol(mol)
    Chem.RemoveStereochemistry(copy)
    return stereo_smiles(copy)


MODES = ("--write", "--rewedge")


def check(dump, inputs, scratch):
    """Problems of the input files ((name, path, whether to compare stereo) triples): (name, kind,
    text) triples, and the number of records. Our readings come from one dump run for the inputs
    and one for everything written, and each write mode writes every input in one run."""
    sources = [source for _, source, _ in inputs]
    originals = ours(dump, sources)
    outputs = [[scratch / f"{index}_{mode[2:]}.sdf" for mode in MODES]
               for index in range(len(sources))]
    for column, mode in enumerate(MODES):
        written(dump, mode, [(source, pair[column]) for source, pair in zip(sources, outputs)])
    agains = iter(ours(dump, [output for pair in outputs for output in pair]))
    problems = []
    checked = 0
    for (name, source, compare_stereo), original, pair in zip(inputs, originals, outputs):
        problems += check_file(name, source, compare_stereo, original,
                               [(mode, output, next(agains)) for mode, output in zip(MODES, pair)])
        checked += len(original)
    return problems, checked


def check_file(name, source, compare_stereo, original, writes):
    """Problems of one input file, given our reading of it and each write mode's output with our
    reading of that."""
    problems = []
    inputs = rdkit_records(source)
    if compare_stereo and len(inputs) == len(original):
        # Our reading holds the stereo RDKit reads, seen through SMILES so that no CIP ranking
        # stands between the two.
        for mine, (mol, _) in zip(original, inputs):
            theirs = stereo_smiles(mol)
            mine_mol = Chem.MolFromSmiles(mine["smiles"], sanitize=False)
            mine_smiles = stereo_smiles(mine_mol)
            # Hydrogen counts that the valence models give differently are the reader check's.
            if theirs is None or mine_smiles is None or flat_smiles(mol) != flat_smiles(mine_mol):
                continue
            if mine_smiles != theirs:
                problems.append((name, "stereo", f"'{mine['title']}': {mine_smiles} != {theirs}"))
    for mode, output, again in writes:
        if len(again) != len(original):
            problems.append((name, "records", f"{mode}: {len(again)} records back, {len(original)} out"))
        for before, after in zip(original, again):
            if unordered(before, mode == "--rewedge") != unordered(after, mode == "--rewedge"):
                problems.append((name, "ours", f"{mode}: '{before['title']}': {before} != {after}"))
        if mode == "--write":
            known = set(babel_warnings(source))
            for text in babel_warnings(output):
                if text not in known:
                    problems.append((name, "babel", " ".join(text.split())))
        theirs = rdkit_records(output)
        if len(theirs) != len(original) or len(inputs) != len(original):
            problems.append((name, "records", f"RDKit read {len(theirs)} of {len(original)}"))
            continue
        for mine, (_, input_cip), (mol, cip) in zip(original, inputs, theirs):
            # RDKit finds in our output the labels it finds in the input.
            expected = dict(mine, cip={str(atom): label for atom, label in input_cip.items()})
            for kind, text in compare(expected, mol, cip):
                problems.append((name, kind, f"{mode}: {text}"))
    return problems


def main():
    dump, folder, smiles_files = sys.argv[1], pathlib.Path(sys.argv[2]), sys.argv[3:]
    nci = pathlib.Path(RDConfig.RDDataDir) / "NCI" / "first_5K.smi"
    if nci.is_file():
        smiles_files.append(str(nci))
    inputs = []
    with tempfile.TemporaryDirectory() as tmp:
        scratch = pathlib.Path(tmp)
        if folder.is_dir():
            inputs += [(path.name, path, False) for path in sorted(folder.iterdir())]
        else:
            print(f"no real MDL files in {folder}")
            if os.environ.get("CI") == "true":
                return 1
        generated = scratch / "rdkit.sdf"
        if rdkit_written(smiles_files, generated):
            inputs.append(("rdkit", generated, True))
        problems, checked = check(dump, inputs, scratch)
    unexpected = [p for p in problems if (p[0], p[1]) not in EXPECTED_HERE]
    print(f"{checked} records written and read back, "
          f"{len(problems) - len(unexpected)} expected differences")
    for name, kind, text in unexpected[:50]:
        print(f"{name} [{kind}]: {text}")
    if len(unexpected) > 50:
        print(f"... {len(unexpected) - 50} more")
    return 1 if unexpected else 0


if __name__ == "__main__":
    sys.exit(main())

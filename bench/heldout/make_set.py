#!/usr/bin/python3
"""Writes the held-out molecule set of the comparison with RDKit (compare.py) into a folder.

The molecules come from files that RDKit and Open Babel ship on this machine and that the test
data were not made from as a whole; any molecule whose canonical SMILES (without stereo) also
appears in tests/data is left out, so the set holds only molecules the tests never saw. RDKit's NCI
sample is not used at all (the molecule-stream tests take its first 3000 molecules). Hand-written
cases add what the sources lack: ring-fusion and steroid stereo, enhanced stereo groups, metal
salts and complexes, isotopes, charges, stereo at nitrogen, sulfur and phosphorus, ring double
bonds and radicals. Two of every three molecules with open stereocentres or stereo double bonds get
one stereoisomer chosen at random, so that most of the set carries stereo.

RDKit writes every molecule four times, as V2000 and V3000 SD files with 2D coordinates and wedges
(2d_v2000.sdf, 2d_v3000.sdf) and with 3D coordinates and all hydrogens (3d_v2000.sdf,
3d_v3000.sdf; molecules RDKit cannot embed are left out there). The title of each record is "ho"
and the molecule's index; the SD items HO_SOURCE and HO_NOTE carry the source and texts with
commas, quotes, pipes, blanks and line feeds; about half of the molecules with stereo have the
chiral flag set. set.tsv lists index, source and input SMILES.

Usage: /usr/bin/python3 make_set.py OUT_FOLDER [REPO]   (REPO: the checkout whose tests/data is
excluded; default: two folders up from this file)
"""
import os
import random
import re
import sys

from rdkit import Chem, RDLogger
from rdkit.Chem import AllChem
from rdkit.Chem.EnumerateStereoisomers import EnumerateStereoisomers, StereoEnumerationOptions

RDLogger.DisableLog("rdApp.*")

SEED = 0x4E1D
SD_SOURCES = [
    "/usr/share/RDKit/Contrib/Fastcluster/testdata/cdk2.sdf",
    "/usr/share/RDKit/Contrib/PBF/testData/egfr.sdf",
    "/usr/share/RDKit/Projects/DbCLI/testData/pubchem.200.sdf",
    "/usr/share/openbabel/3.1.1/templates.sdf",
]
SMILES_SOURCES = [
    "/usr/share/RDKit/Contrib/fraggle/data/ChEMBL_11265_actives.smi",
    "/usr/share/RDKit/Contrib/FreeWilson/data/CHEMBL2321810.smi",
    "/usr/share/RDKit/Contrib/mmpa/data/sample.smi",
]
HAND_WRITTEN = [
    ("cis-decalin", "C1CC[C@H]2CCCC[C@H]2C1"),
    ("trans-decalin", "C1CC[C@H]2CCCC[C@@H]2C1"),
    ("cis-decalin-H", "[H][C@@]12CCCC[C@@]1([H])CCCC2"),
    ("trans-hydrindane", "C1CC[C@H]2CCC[C@@H]2C1"),
    ("cholesterol", "C[C@H](CCCC(C)C)[C@H]1CC[C@@H]2[C@@]1(CC[C@H]3[C@H]2CC=C4[C@@]3(CC[C@@H](C4)O)C)C"),
    ("testosterone", "C[C@]12CC[C@H]3[C@H]([C@@H]1CC[C@@H]2O)CCC4=CC(=O)CC[C@]34C"),
    ("estradiol", "C[C@]12CC[C@H]3[C@H]([C@@H]1CC[C@@H]2O)CCC4=C3C=CC(=C4)O"),
    ("cortisol", "C[C@]12CCC(=O)C=C1CC[C@@H]3[C@@H]2[C@H](C[C@]4([C@H]3CC[C@@]4(C(=O)CO)O)C)O"),
    ("morphine", "CN1CC[C@]23[C@@H]4[C@H]1CC5=C2C(=C(C=C5)O)O[C@H]3[C@H](C=C4)O"),
    ("quinine", "COc1ccc2nccc([C@@H](O)[C@@H]3C[C@@H]4CCN3C[C@@H]4C=C)c2c1"),
    ("norbornane-exo", "C1C[C@H]2C[C@@H]1[C@@H](O)C2"),
    ("camphor", "CC1(C)[C@@H]2CC[C@@]1(C)C(=O)C2"),
    ("1,4-dimethylcyclohexane-cis", "C[C@H]1CC[C@@H](C)CC1"),
    ("1,4-dimethylcyclohexane-trans", "C[C@H]1CC[C@H](C)CC1"),
    ("inositol", "O[C@H]1[C@H](O)[C@@H](O)[C@H](O)[C@@H](O)[C@@H]1O"),
    ("glucose", "OC[C@H]1O[C@H](O)[C@H](O)[C@@H](O)[C@@H]1O"),
    ("and-group", "C[C@H](O)[C@@H](C)F |&1:1,3|"),
    ("or-group", "C[C@H](F)C(=O)O |o1:1|"),
    ("two-groups", "C[C@@H](Cl)C[C@H](C)Br |&1:1,o2:4|"),
    ("abs-and", "C[C@H](N)C(=O)N[C@@H](C)[C@H](O)C |&1:6,8|"),
    ("cisplatin", "[NH3]->[Pt](Cl)(Cl)<-[NH3]"),
    ("ferrocene-ionic", "[cH-]1cccc1.[cH-]1cccc1.[Fe+2]"),
    ("grignard", "C[Mg]Br"),
    ("butyllithium", "[Li]CCCC"),
    ("diethylzinc", "CC[Zn]CC"),
    ("permanganate", "[K+].[O-][Mn](=O)(=O)=O"),
    ("copper-sulfate", "[Cu+2].[O-]S(=O)(=O)[O-]"),
    ("tin-chloride", "Cl[Sn](Cl)(Cl)Cl"),
    ("methylmercury", "C[Hg]Cl"),
    ("sodium-acetate", "CC(=O)[O-].[Na+]"),
    ("zinc-glycinate", "NCC(=O)O[Zn]OC(=O)CN"),
    ("titanium-chloride", "Cl[Ti](Cl)(Cl)Cl"),
    ("hexacyanoferrate", "[K+].[K+].[K+].[K+].N#C[Fe-4](C#N)(C#N)(C#N)(C#N)C#N"),
    ("trimethyl-d3", "[2H]C([2H])([2H])O"),
    ("carbon-13", "[13CH3]C(=O)O"),
    ("fluorine-18", "[18F]c1ccc(cc1)C(=O)O"),
    ("deuterium-centre", "[2H][C@@H](C)O"),
    ("deuterium-centre-other", "[2H][C@H](C)O"),
    ("carbon-14-benzene", "[14cH]1ccccc1"),
    ("uranium-235", "[235U]"),
    ("tritiated-water", "[3H]O[3H]"),
    ("nitro", "[O-][N+](=O)c1ccccc1"),
    ("tetramethylammonium", "C[N+](C)(C)C.[Cl-]"),
    ("glycine-zwitterion", "[NH3+]CC(=O)[O-]"),
    ("sulfonium", "C[S+](C)C.[I-]"),
    ("pyridine-n-oxide", "[O-][n+]1ccccc1"),
    ("carbanion", "[CH2-]C(=O)C"),
    ("carbocation", "C[C+](C)C"),
    ("diazonium", "N#[N+]c1ccccc1"),
    ("azide", "CN=[N+]=[N-]"),
    ("radical-methyl", "[CH3]"),
    ("radical-ethyl", "C[CH2]"),
    ("nitroxide", "CC1(C)CCCC(C)(C)N1[O]"),
    ("quaternary-n-centre", "CC[N@@+](C)(CC)Cc1ccccc1"),
    ("troeger-base", "Cc1ccc2c(c1)CN1Cc3cc(C)ccc3N(C2)C1"),
    ("troeger-base-stereo", "Cc1ccc2c(c1)C[N@@]1Cc3cc(C)ccc3[N@@](C2)C1"),
    ("aziridine-n", "C[N@]1C[C@@H]1C"),
    ("sulfoxide", "C[S@](=O)c1ccccc1"),
    ("sulfoxide-other", "C[S@@](=O)c1ccccc1"),
    ("phosphine", "C[P@](CC)c1ccccc1"),
    ("phosphate-centre", "CO[P@](=O)(OC)Oc1ccccc1"),
    ("amine-open", "CN(CC)C(C)c1ccccc1"),
    ("cis-cyclooctene", "C1CC/C=C\\CCC1"),
    ("trans-cyclooctene", "C1CC/C=C/CCC1"),
    ("cyclododecene-e", "C1CCCC/C=C/CCCCC1"),
    ("sorbic-acid", "C/C=C/C=C/C(=O)O"),
    ("maleic-acid", "OC(=O)/C=C\\C(=O)O"),
    ("oxime-e", "C/C(=N/O)c1ccccc1"),
    ("oxime-z", "C/C(=N\\O)c1ccccc1"),
    ("imine", "C/N=C/c1ccccc1"),
    ("retinal", "CC1=C(C(C)(C)CCC1)/C=C/C(C)=C/C=C/C(C)=C/C=O"),
    ("tamoxifen", "CC/C(=C(\\c1ccccc1)c1ccc(OCCN(C)C)cc1)c1ccccc1"),
    ("stilbene-halo", "F/C(Cl)=C(\\Br)I"),
    ("allene-like-chain", "C/C=C/[C@H](C)/C=C\\C"),
    ("pseudo-asymmetric", "C[C@H](O)[C@@H](O)[C@H](C)O"),
    ("meso-tartaric", "O[C@@H]([C@@H](O)C(=O)O)C(=O)O"),
    ("spiro-centre", "C1C[C@]2(CCO2)OC1"),
    ("macrocycle", "C1CCCCCCCCCCCCCCCCCCC1"),
    ("multi-component", "CC(=O)O.CCN(CC)CC"),
    ("water-salt", "O.O.[Na+].[Cl-]"),
    ("boron-ate", "[B-](F)(F)(F)F.[Na+]"),
    ("silane", "C[Si](C)(C)Cl"),
    ("selenium", "C[Se]C"),
    ("iodine-hypervalent", "CC(=O)OI1(OC(C)=O)c2ccccc2C(=O)O1"),
    ("sulfur-hexavalent", "FS(F)(F)(F)(F)F"),
    ("phosphonium", "C[P+](c1ccccc1)(c1ccccc1)c1ccccc1.[Br-]"),
    ("explicit-h2", "[H][H]"),
    ("hydride", "[Na+].[H-]"),
    ("aromatic-n-h", "c1cc[nH]c1"),
    ("tautomer-pyridone", "O=c1cccc[nH]1"),
    ("charged-aromatic", "c1cc[cH-]c1.[Na+]"),
    ("tropylium", "c1cc[cH+]ccc1"),
]
# SD-item texts that stress writers and readers: separators, quotes, blanks and line feeds.
NOTES = ["plain", "comma, separated", 'say "hi"', "it's", "pipe | inside", "  padded  ",
         "line one\nline two", "semi;colon\ttab", "x"]
ENUMERATE_EVERY = 3  # of molecules with open stereo, all but every third get a stereoisomer


def excluded_keys(repo):
    """Canonical SMILES without stereo of every text token of tests/data that RDKit parses."""
    keys = set()
    token = re.compile(r"[^\s\",|]+")
    for folder, _, files in os.walk(os.path.join(repo, "tests", "data")):
        for name in files:
            path = os.path.join(folder, name)
            if name.endswith((".sdf", ".mol")):
                for mol in Chem.SDMolSupplier(path):
                    if mol is not None:
                        keys.add(Chem.MolToSmiles(mol, isomericSmiles=False))
                continue
            if name.endswith((".py", ".hex", ".mae", ".maegz", ".qzb")):
                continue
            try:
                with open(path, encoding="utf-8") as stream:
                    text = stream.read()
            except UnicodeDecodeError:
                continue
            for word in set(token.findall(text)):
                if len(word) < 2 or word.isdigit():
                    continue
                mol = Chem.MolFromSmiles(word)
                if mol is not None and mol.GetNumAtoms():
                    keys.add(Chem.MolToSmiles(mol, isomericSmiles=False))
    return keys


def candidates():
    """(source, name, molecule) from the sources in turn, then the hand-written cases."""
    for path in SD_SOURCES:
        for number, mol in enumerate(Chem.SDMolSupplier(path)):
            if mol is not None:
                name = mol.GetProp("_Name").strip() if mol.HasProp("_Name") else ""
                yield os.path.basename(path), name or str(number + 1), mol
    for path in SMILES_SOURCES:
        with open(path, encoding="utf-8") as stream:
            for number, line in enumerate(stream):
                fields = line.split()
                mol = Chem.MolFromSmiles(fields[0]) if fields else None
                if mol is not None:
                    name = fields[1] if len(fields) > 1 else str(number + 1)
                    yield os.path.basename(path), name, mol
    for name, smiles in HAND_WRITTEN:
        mol = Chem.MolFromSmiles(smiles)
        if mol is None:
            raise SystemExit("hand-written case does not parse: %s %s" % (name, smiles))
        yield "hand-written", name, mol


def has_open_stereo(mol):
    isomers = EnumerateStereoisomers(
        mol, options=StereoEnumerationOptions(onlyUnassigned=True, maxIsomers=2, unique=True))
    return len(list(isomers)) > 1


def with_random_stereoisomer(mol, rng):
    options = StereoEnumerationOptions(onlyUnassigned=True, maxIsomers=1, unique=True,
                                       rand=rng.randrange(1 << 30), tryEmbedding=False)
    for isomer in EnumerateStereoisomers(mol, options=options):
        return Chem.MolFromSmiles(Chem.MolToSmiles(isomer)) or mol
    return mol


def has_stereo(mol):
    smiles = Chem.MolToSmiles(mol)
    return any(mark in smiles for mark in "@/\\")


def label(mol, index, source, name, rng):
    """The title, the same SD items on every record (a CSV file has one column set) and a chiral
    flag of our choosing: RDKit writes every property that is not private, and a few private ones
    (the CXSMILES extension text, the source's chiral flag)."""
    for key in list(mol.GetPropNames()) + ["_CXSMILES_Data", "_MolFileChiralFlag"]:
        mol.ClearProp(key)
    mol.SetProp("_Name", "ho%d" % index)
    mol.SetProp("HO_SOURCE", "%s %s" % (source, name))
    mol.SetProp("HO_NOTE", NOTES[index % len(NOTES)])
    if has_stereo(mol) and not mol.GetStereoGroups() and rng.random() < 0.5:
        mol.SetIntProp("_MolFileChiralFlag", 1)


def embedded(mol, index):
    hydrogens = Chem.AddHs(mol)
    params = AllChem.ETKDGv3()
    params.randomSeed = SEED + index
    params.maxIterations = 200
    if AllChem.EmbedMolecule(hydrogens, params) != 0:
        return None
    Chem.AssignStereochemistryFrom3D(hydrogens)
    return hydrogens


def write(writers, dim, mol):
    for writer in writers[dim]:
        writer.write(mol)


def main():
    out = sys.argv[1]
    repo = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(
        os.path.abspath(__file__)), "..", "..")
    os.makedirs(out, exist_ok=True)
    excluded = excluded_keys(repo)
    rng = random.Random(SEED)
    writers = {}
    for dim in ("2d", "3d"):
        writers[dim] = []
        for v3000 in (False, True):
            writer = Chem.SDWriter(os.path.join(out, "%s_%s.sdf" % (dim, "v3000" if v3000 else
                                                                    "v2000")))
            writer.SetForceV3000(v3000)
            writers[dim].append(writer)
    seen = set()
    index = 0
    skipped = 0
    not_embedded = 0
    open_stereo = 0
    with open(os.path.join(out, "set.tsv"), "w", encoding="utf-8") as table:
        for source, name, mol in candidates():
            key = Chem.MolToSmiles(mol, isomericSmiles=False)
            if source != "hand-written" and key in excluded:
                skipped += 1
                continue
            if has_open_stereo(mol):
                open_stereo += 1
                if open_stereo % ENUMERATE_EVERY:
                    mol = with_random_stereoisomer(mol, rng)
            smiles = Chem.MolToSmiles(mol)
            if smiles in seen:
                continue
            seen.add(smiles)
            label(mol, index, source, name, rng)
            flat = Chem.Mol(mol)
            AllChem.Compute2DCoords(flat)
            write(writers, "2d", flat)
            solid = embedded(mol, index)
            if solid is None:
                not_embedded += 1
            else:
                write(writers, "3d", solid)
            table.write("%d\t%s %s\t%s\n" % (index, source, name, smiles))
            index += 1
    for dim_writers in writers.values():
        for writer in dim_writers:
            writer.close()
    print("%d molecules (%d left out as seen in tests/data, %d not embedded in 3D) in %s"
          % (index, skipped, not_embedded, out))


if __name__ == "__main__":
    main()

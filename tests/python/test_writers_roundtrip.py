"""A molecule read from a Maestro file and written again keeps its data: every readable real file
and a few thousand RDKit-made stereo molecules, read into molecules with QZMaestroReader, written
with QZMaestroWriter (.mae and .maegz) and read again give the records of the first read, and
RDKit's MaeMolSupplier reads the same canonical isomeric SMILES from our file as from the original."""

import math
import random
import struct

import pytest

from quorvane import qzchem, qzmaestro

from maestro_examples import read_molecules, read_records

# Perception would change the molecule (charges, hydrogens) on its way; this test is about what
# the writer keeps of the data that were read.
CONFIG = qzmaestro.QZMaestroReaderConfig(qzmaestro.TAG_ALL, qzmaestro.PERCEPTION_NONE, 1)


def real_mae_files(real_data):
    return sorted(p for p in (real_data / "mae").iterdir() if not p.name.startswith("."))


def readable_records(path):
    """The file's records, or None when the record reader refuses the file (its own tests)."""
    try:
        return read_records(str(path))
    except OSError:
        return None


def round_trip(path, out):
    """The file read into molecules, written to out and read back as records."""
    molecules = read_molecules(qzmaestro.QZMaestroReader(str(path), CONFIG))
    writer = qzmaestro.QZMaestroWriter(str(out))
    assert all(writer.Write(mol) for mol in molecules)
    writer.Close()
    return read_records(str(out))


def single(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def same_float(a, b):
    """Coordinates, B-factors and occupancies travel in single precision."""
    return single(a) == single(b)


def bonds_once(record):
    """The writer puts the smaller atom first and keeps the first row of a pair."""
    seen = {}
    for bond in record.bonds:
        pair = tuple(sorted((bond.atom1_index, bond.atom2_index)))
        seen.setdefault(pair, bond.order)
    return sorted((a, b, order) for (a, b), order in seen.items())


def atom_differences(want, got, element_color):
    problems = []
    for field in ("atomic_number", "formal_charge", "atom_name", "residue_name", "residue_number",
                  "chain_id", "is_ligand_atom"):
        if getattr(want, field) != getattr(got, field):
            problems.append("%s %r != %r" % (field, getattr(want, field), getattr(got, field)))
    # The toolkit keeps one blank for "no insertion code", as a file's blank and an empty text.
    if want.insert_code.strip() != got.insert_code.strip():
        problems.append("insert_code %r != %r" % (want.insert_code, got.insert_code))
    for field in ("x", "y", "z", "bfactor", "occupancy"):
        if not same_float(getattr(want, field), getattr(got, field)):
            problems.append("%s %r != %r" % (field, getattr(want, field), getattr(got, field)))
    properties = want.properties.asdict()
    properties.setdefault("s_m_color_rgb", element_color(want.atomic_number))
    if properties != got.properties.asdict():
        problems.append("properties %r != %r" % (properties, got.properties.asdict()))
    return problems


def record_differences(want, got, element_color):
    problems = []
    if want.title != got.title:
        problems.append("title %r != %r" % (want.title, got.title))
    if want.ct_properties.asdict() != got.ct_properties.asdict():
        problems.append("ct_properties %r != %r" % (want.ct_properties.asdict(),
                                                    got.ct_properties.asdict()))
    if len(want.atoms) != len(got.atoms):
        return problems + ["%d atoms != %d" % (len(want.atoms), len(got.atoms))]
    for i in range(len(want.atoms)):
        problems += ["atom %d: %s" % (i, p)
                     for p in atom_differences(want.atoms[i], got.atoms[i], element_color)]
    # Isotopes and partial charges are seen from Python only in the text form ("%g"); secondary
    # structure not at all (the C++ round trip compares it).
    hidden = [[part for part in line.split() if part.startswith(("isotope=", "partial_charge="))]
              for line in want.ToString().splitlines()[1:len(want.atoms) + 1]]
    got_hidden = [[part for part in line.split() if part.startswith(("isotope=", "partial_charge="))]
                  for line in got.ToString().splitlines()[1:len(got.atoms) + 1]]
    if hidden != got_hidden:
        problems.append("isotopes or partial charges differ")
    if bonds_once(want) != bonds_once(got):
        problems.append("bonds differ")
    return problems


@pytest.fixture(scope="module")
def element_color():
    """The converter's colour per element, as it writes it for a bare atom."""
    colors = {}

    def color(number):
        if number not in colors:
            mol = qzchem.QZGraphMol()
            mol.NewAtom(number)
            record = qzmaestro.MaestroMol()
            qzmaestro.MolConverter().ConvertToMaestro(record, mol)
            colors[number] = record.atoms[0].properties["s_m_color_rgb"]
        return colors[number]
    return color


def test_real_files_read_write_read_give_the_same_records(real_data, tmp_path, element_color):
    compared = 0
    for path in real_mae_files(real_data):
        first = readable_records(path)
        if first is None:
            continue
        for suffix in (".mae", ".maegz"):
            back = round_trip(path, tmp_path / ("back" + suffix))
            assert len(back) == len(first), path.name
            for index, (want, got) in enumerate(zip(first, back)):
                problems = record_differences(want, got, element_color)
                assert not problems, "%s entry %d (%s): %s" % (path.name, index, suffix,
                                                               "; ".join(problems[:5]))
        compared += 1
    assert compared >= 20


# RDKit-made molecules: stereoisomers of small scaffolds with stereocentres and stereo double
# bonds, embedded once each; rotated copies and mirror images (every centre inverted) make the
# thousands without thousands of embeddings.
SCAFFOLDS = ["CC(N)C(=O)O", "CC(O)C(Cl)CC=CC", "OC1CCC(C)CC1", "CC(F)(Cl)Br", "CC=CC(C)O",
             "NC(CS)C(=O)O", "CC1CC(O)C(N)C1", "CC=CC=CC(C)N", "OC(C(O)C=O)C(O)CO",
             "C1CC2CCC1C2O", "CC(C)C(N)C(=O)NC(C)C(=O)[O-]", "C[N+](C)(C)CC(O)C"]
COPIES = 48


def rdkit_stereo_molecules():
    from rdkit import Chem, RDLogger
    from rdkit.Chem import AllChem
    from rdkit.Chem.EnumerateStereoisomers import EnumerateStereoisomers
    RDLogger.DisableLog("rdApp.*")
    rng = random.Random(29)
    molecules = []
    for smiles in SCAFFOLDS:
        for isomer in EnumerateStereoisomers(Chem.MolFromSmiles(smiles)):
            mol = Chem.AddHs(isomer)
            if AllChem.EmbedMolecule(mol, randomSeed=17) != 0:
                continue
            base = [tuple(p) for p in mol.GetConformer().GetPositions()]
            for copy in range(COPIES):
                molecules.append((Chem.MolToSmiles(isomer), mol,
                                  transformed(base, rng, mirror=copy % 2 == 1)))
    return molecules


def transformed(points, rng, mirror):
    """A random rotation and shift of the points, mirrored in the xy plane when asked."""
    a, b, c = (rng.uniform(0, 2 * math.pi) for _ in range(3))
    ca, sa, cb, sb, cc, sc = math.cos(a), math.sin(a), math.cos(b), math.sin(b), math.cos(c), \
        math.sin(c)
    rows = [(cb * cc, sa * sb * cc - ca * sc, ca * sb * cc + sa * sc),
            (cb * sc, sa * sb * sc + ca * cc, ca * sb * sc - sa * cc),
            (-sb, sa * cb, ca * cb)]
    shift = [rng.uniform(-50, 50) for _ in range(3)]
    out = []
    for p in points:
        q = [sum(r[k] * p[k] for k in range(3)) + shift[i] for i, r in enumerate(rows)]
        out.append((q[0], q[1], -q[2] if mirror else q[2]))
    return out


def maestro_text(molecules):
    """The molecules as a Maestro file: elements, coordinates, formal charges and bonds."""
    blocks = ['{\n  s_m_m2io_version\n  :::\n  2.0.0\n}\n']
    for index, (smiles, mol, points) in enumerate(molecules):
        atoms = "".join("    %d %d %.6f %.6f %.6f %d\n" % (i + 1, atom.GetAtomicNum(), x, y, z,
                                                         atom.GetFormalCharge())
                        for i, (atom, (x, y, z)) in enumerate(zip(mol.GetAtoms(), points)))
        # Smaller atom first: MaeMolSupplier passes over rows the other way round, which files
        # use to list a bond a second time.
        bonds = "".join("    %d %d %d %d\n" % ((i + 1,) + tuple(sorted(
            (bond.GetBeginAtomIdx() + 1, bond.GetEndAtomIdx() + 1))) +
            (int(bond.GetBondTypeAsDouble()),)) for i, bond in enumerate(mol.GetBonds()))
        blocks.append(
            'f_m_ct {\n  s_m_title\n  i_user_index\n  :::\n  "%s"\n  %d\n'
            '  m_atom[%d] {\n    # First column is atom index #\n    i_m_atomic_number\n'
            '    r_m_x_coord\n    r_m_y_coord\n    r_m_z_coord\n    i_m_formal_charge\n    :::\n'
            '%s    :::\n  }\n'
            '  m_bond[%d] {\n    # First column is bond index #\n    i_m_from\n    i_m_to\n'
            '    i_m_order\n    :::\n%s    :::\n  }\n}\n'
            % (smiles, index, mol.GetNumAtoms(), atoms, mol.GetNumBonds(), bonds))
    return "".join(blocks)


def rdkit_smiles(path):
    """Canonical isomeric SMILES per entry as MaeMolSupplier reads the file, or the reason it
    cannot."""
    from rdkit import Chem, RDLogger
    RDLogger.DisableLog("rdApp.*")
    try:
        supplier = Chem.MaeMolSupplier(str(path))
    except RuntimeError as error:
        return ["file refused: %s" % error]
    result = []
    while not supplier.atEnd():
        try:
            mol = next(supplier)
        except (RuntimeError, StopIteration) as error:
            result.append("entry refused: %s" % error)
            continue
        result.append(Chem.MolToSmiles(mol) if mol is not None else "entry not sanitised")
    return result


@pytest.fixture(scope="module")
def stereo_file(tmp_path_factory):
    pytest.importorskip("rdkit")
    molecules = rdkit_stereo_molecules()
    assert len(molecules) >= 2000
    path = tmp_path_factory.mktemp("stereo") / "rdkit_stereo.mae"
    path.write_text(maestro_text(molecules))
    return path, molecules


def test_rdkit_molecules_read_write_read_give_the_same_records(stereo_file, tmp_path,
                                                                element_color):
    path, _ = stereo_file
    first = read_records(str(path))
    for suffix in (".mae", ".maegz"):
        back = round_trip(path, tmp_path / ("stereo" + suffix))
        assert len(back) == len(first)
        for index, (want, got) in enumerate(zip(first, back)):
            problems = record_differences(want, got, element_color)
            assert not problems, "entry %d (%s): %s" % (index, suffix, "; ".join(problems[:5]))


def test_rdkit_reads_the_same_stereo_from_our_file(stereo_file, tmp_path):
    path, molecules = stereo_file
    original = rdkit_smiles(path)
    # Every entry of the file RDKit made reads back in RDKit.
    assert len(original) == len(molecules)
    assert not [s for s in original if " " in s], "RDKit refused entries it made"
    ours = rdkit_smiles(round_trip_file(path, tmp_path / "stereo_ours.mae"))
    assert ours == original


def round_trip_file(path, out):
    round_trip(path, out)
    return out


# Entries whose SMILES RDKit reads differently from our file, with the reason. Empty: every entry
# of every real file RDKit reads gives the same canonical isomeric SMILES.
RDKIT_EXCEPTIONS = {}


def test_rdkit_reads_the_same_smiles_from_our_real_files(real_data, tmp_path):
    pytest.importorskip("rdkit")
    differences = {}
    for path in real_mae_files(real_data):
        if not path.name.endswith(".mae") or readable_records(path) is None:
            continue
        original = rdkit_smiles(path)
        ours = rdkit_smiles(round_trip_file(path, tmp_path / path.name))
        for index, (a, b) in enumerate(zip(original, ours)):
            if a != b:
                differences["%s:%d" % (path.name, index)] = (a, b)
        if len(original) != len(ours):
            differences[path.name] = ("%d entries" % len(original), "%d entries" % len(ours))
    assert sorted(differences) == sorted(RDKIT_EXCEPTIONS), differences

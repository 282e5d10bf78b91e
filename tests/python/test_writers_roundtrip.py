"""A molecule read from a Maestro file and written again keeps its data: every readable real file
and a few thousand RDKit-made stereo molecules, read into molecules with QZMaestroReader, written
with QZMaestroWriter (.mae and .maegz) and read again give the records of the first read, and
RDKit's MaeMolSupplier reads the same canonical isomeric SMILES from our file as from the original."""

import struct

import pytest

from quorvane import qzchem, qzmaestro

from maestro_examples import read_molecules, read_records
from rdkit_peer import in_peer_process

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
    # The stereo properties are written from the molecule's stereo, which the SMILES test compares.
    if entry_data(want) != entry_data(got):
        problems.append("ct_properties %r != %r" % (entry_data(want), entry_data(got)))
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


# With the flag of an entry whose cis/trans properties are all it has (not to be read from its
# drawing), which the writer adds where a double bond could have cis/trans stereo but has none.
STEREO_PREFIXES = ("s_st_Chirality_", "s_st_AtomNumChirality_", "s_st_EZ_", "b_qz_cis_trans_stated")


def entry_data(record):
    """The entry properties but for the stereo ones."""
    return {key: value for key, value in record.ct_properties.asdict().items()
            if not key.startswith(STEREO_PREFIXES)}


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


@pytest.fixture(scope="module")
def stereo_file(tmp_path_factory):
    pytest.importorskip("rdkit")
    text, count = in_peer_process("stereo_maestro_text")
    assert count >= 2000
    path = tmp_path_factory.mktemp("stereo") / "rdkit_stereo.mae"
    path.write_text(text)
    return path, count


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
    path, count = stereo_file
    original, ours = in_peer_process(
        "mae_smiles", [path, round_trip_file(path, tmp_path / "stereo_ours.mae")])
    # Every entry of the file RDKit made reads back in RDKit.
    assert len(original) == count
    assert not [s for s in original if " " in s], "RDKit refused entries it made"
    assert ours == original


def round_trip_file(path, out):
    round_trip(path, out)
    return out


# Entries whose SMILES RDKit reads differently from our file, with the reason; every other entry
# of every real file RDKit reads gives the same canonical isomeric SMILES.
IMINE = "C=NH drawn in 2D without cis/trans properties: we take its configuration from the drawing " \
        "and write it, RDKit reads none from the original"
RDKIT_EXCEPTIONS = {
    "stereochem.mae:3": "a stereo property that is not of the form is dropped (with a warning), "
                        "so RDKit reads our entry and refuses the original",
    "zinc.leads.500.q.mae:14": IMINE,
    "zinc.leads.500.q.mae:145": IMINE,
    "zinc.leads.500.q.mae:230": IMINE,
    "zinc.leads.500.q.mae:249": IMINE,
    "zinc.leads.500.q.mae:274": IMINE,
    "zinc.leads.500.q.mae:400": IMINE,
}


def test_rdkit_reads_the_same_smiles_from_our_real_files(real_data, tmp_path):
    pytest.importorskip("rdkit")
    paths = [path for path in real_mae_files(real_data)
             if path.name.endswith(".mae") and readable_records(path) is not None]
    written = [round_trip_file(path, tmp_path / path.name) for path in paths]
    readings = in_peer_process("mae_smiles", paths + written)
    differences = {}
    for path, original, ours in zip(paths, readings, readings[len(paths):]):
        for index, (a, b) in enumerate(zip(original, ours)):
            if a != b:
                differences["%s:%d" % (path.name, index)] = (a, b)
        if len(original) != len(ours):
            differences[path.name] = ("%d entries" % len(original), "%d entries" % len(ours))
    assert sorted(differences) == sorted(RDKIT_EXCEPTIONS), differences

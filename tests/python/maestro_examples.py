"""The bundled example Maestro files and small helpers the reader and writer tests share."""

import pathlib

from quorvane import qzmaestro

REPO = pathlib.Path(__file__).resolve().parents[2]
SMALL_MOLECULES = str(REPO / "examples" / "maestro" / "small_molecules.mae")
HEAVY_ATOMS = str(REPO / "examples" / "maestro" / "heavy_atoms.maegz")

# Titles, atom and bond counts of the entries of small_molecules.mae, as its text states them
# (the m_atom[N] and m_bond[N] headers), and the titles of heavy_atoms.maegz.
SMALL_MOLECULE_ENTRIES = [("ethanol", 9, 8), ("aspirin", 21, 21), ("caffeine", 24, 25),
                          ("glycine zwitterion", 10, 9)]
HEAVY_ATOM_TITLES = ["benzene", "paracetamol", "acetate"]


def read_records(file_name):
    """Every entry of the file as a MaestroMol, read with MaestroReader."""
    reader = qzmaestro.MaestroReader(file_name)
    records = []
    while True:
        record = qzmaestro.MaestroMol()
        if not reader.Read(record):
            return records
        records.append(record)


def record_summary(records):
    return [(r.title, r.NumAtoms(), r.NumBonds()) for r in records]

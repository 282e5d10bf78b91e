#!/usr/bin/python3
"""Writes the binding-site fixtures of the bio tests from real complexes, with gemmi and numpy.

Each fixture holds the polymer atoms ("protein") and the ligand atoms ("ligand") of the first
model, one row per atom: [atomic number, x, y, z, residue name (3 columns, right-justified),
residue number, insertion code, chain, alternate location, atom name (4 columns)]; and "site",
the residues with an atom closer than "cutoff" angstroms to a ligand atom, found here by brute
force, as residue texts Name:Number:InsertCode:Chain:Fragment:AltLoc (fragment 0, the alternate
location of the residue's first atom) in residue order (chain, number, insertion code, name).
Usage: /usr/bin/python3 make_binding_site_fixtures.py <real data folder> <output folder>
"""
import json
import os
import sys

import gemmi
import numpy

CUTOFF = 5.0
# (file under the real data folder, ligand residue name, fixture name)
COMPLEXES = [
    # One serine next to an ATP analogue with its magnesium.
    ("pdb/2dej_APW.pdb", "APW", "2dej_APW_site.json"),
    # A peptide with a pentanediol from the crystallisation buffer.
    ("mmcif/5i55.cif", "MPD", "5i55_MPD_site.json"),
    # Two quinoxaline groups between a DNA duplex (chain A) and the peptide that carries them.
    ("mmcif/1pfe.cif.gz", "QUI", "1pfe_QUI_site.json"),
]


def code(value):
    return value if value not in ("\0", "") else " "


def atom_row(residue, chain, atom):
    return [atom.element.atomic_number, round(atom.pos.x, 3), round(atom.pos.y, 3),
            round(atom.pos.z, 3), "%3s" % residue.name, residue.seqid.num,
            code(residue.seqid.icode), chain.name, code(atom.altloc), atom.padded_name().ljust(4)]


def fixture(path, source, ligand_name):
    structure = gemmi.read_structure(path)
    structure.setup_entities()
    protein, ligand = [], []
    for chain in structure[0]:
        for residue in chain:
            if residue.entity_type == gemmi.EntityType.Polymer:
                protein.append((chain, residue))
            elif residue.name == ligand_name:
                ligand.append((chain, residue))
    ligand_xyz = numpy.array([[a.pos.x, a.pos.y, a.pos.z] for _, r in ligand for a in r])
    site = []
    for chain, residue in protein:
        xyz = numpy.array([[a.pos.x, a.pos.y, a.pos.z] for a in residue])
        d = numpy.sqrt(((xyz[:, None, :] - ligand_xyz[None, :, :]) ** 2).sum(axis=2))
        # A distance this close to the cutoff would make the answer depend on rounding.
        assert not (abs(d - CUTOFF) < 1e-3).any(), (source, residue)
        if (d < CUTOFF).any():
            icode = code(residue.seqid.icode)
            text = ":".join(["%3s" % residue.name, str(residue.seqid.num), icode, chain.name, "0",
                             code(residue[0].altloc)])
            site.append((chain.name, residue.seqid.num, icode, residue.name, text))
    site.sort()
    return {
        "source": source,
        "ligandName": ligand_name,
        "cutoff": CUTOFF,
        "protein": [atom_row(r, c, a) for c, r in protein for a in r],
        "ligand": [atom_row(r, c, a) for c, r in ligand for a in r],
        "site": [entry[-1] for entry in site],
    }


def main():
    real, out = sys.argv[1], sys.argv[2]
    for source, ligand_name, name in COMPLEXES:
        data = fixture(os.path.join(real, source), source, ligand_name)
        with open(os.path.join(out, name), "w") as f:
            f.write("{\n")
            f.write('"source": %s, "ligandName": %s, "cutoff": %s,\n'
                    % (json.dumps(data["source"]), json.dumps(ligand_name), CUTOFF))
            for key in ("protein", "ligand"):
                rows = ",\n".join(json.dumps(row) for row in data[key])
                f.write('"%s": [\n%s],\n' % (key, rows))
            f.write('"site": %s\n}\n' % json.dumps(data["site"]))


if __name__ == "__main__":
    main()

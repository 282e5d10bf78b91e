#!/usr/bin/python3
"""Dumps the entries of Maestro files as a peer reads them, for the real-file check of the Maestro
readers.

usage: dump_mae_rdkit.py MAE_FOLDER OUTPUT_FOLDER

For each file FILE in MAE_FOLDER (.mae, .maegz, .mae.gz, .cms, .cms.gz) writes OUTPUT_FOLDER/FILE.json:
    {"file": FILE,
     "entries": [ENTRY, ...],      # in file order, as far as the peer got
     "error": null or TEXT}        # the peer's message when it stopped on a parse error
where ENTRY is null when the peer read the entry's text but could not build a molecule from it,
else
    {"title": TEXT, "elements": [Z, ...], "coords": [[x, y, z], ...],
     "formal_charges": [q, ...], "bonds": [[first, second, order], ...]}
Atom numbers count from 0; bond orders are 1, 2, 3, 0 for a zero-order bond and -1 for any other
bond type. The peer reads without sanitising and keeps hydrogens, so the dump is the file's own
connection table. A missing MAE_FOLDER is no error: nothing is written.
"""
import gzip
import json
import os
import sys

from rdkit import Chem, RDLogger

SUFFIXES = (".mae", ".maegz", ".mae.gz", ".cms", ".cms.gz")
ORDERS = {
    Chem.BondType.ZERO: 0,
    Chem.BondType.SINGLE: 1,
    Chem.BondType.DOUBLE: 2,
    Chem.BondType.TRIPLE: 3,
}


def entry(mol):
    if mol is None:
        return None
    positions = mol.GetConformer().GetPositions().tolist() if mol.GetNumConformers() else []
    return {
        "title": mol.GetProp("_Name") if mol.HasProp("_Name") else "",
        "elements": [atom.GetAtomicNum() for atom in mol.GetAtoms()],
        "coords": positions,
        "formal_charges": [atom.GetFormalCharge() for atom in mol.GetAtoms()],
        "bonds": [[bond.GetBeginAtomIdx(), bond.GetEndAtomIdx(), ORDERS.get(bond.GetBondType(), -1)]
                  for bond in mol.GetBonds()],
    }


def dump(path):
    """The entries the peer reads from path and its error text, if it stopped on one."""
    entries = []
    stream = gzip.open(path, "rb") if path.endswith("gz") else None
    try:
        supplier = Chem.MaeMolSupplier(stream if stream else path, sanitize=False, removeHs=False)
        while not supplier.atEnd():
            entries.append(entry(next(supplier)))
    except StopIteration:
        pass
    except RuntimeError as error:
        return entries, str(error).strip()
    finally:
        if stream:
            stream.close()
    return entries, None


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    source, target = argv[1], argv[2]
    os.makedirs(target, exist_ok=True)
    for old in os.listdir(target):
        if old.endswith(".json"):
            os.remove(os.path.join(target, old))
    if not os.path.isdir(source):
        print("no Maestro folder at %s: nothing dumped" % source)
        return 0
    RDLogger.DisableLog("rdApp.*")
    for name in sorted(os.listdir(source)):
        if not name.endswith(SUFFIXES):
            continue
        entries, error = dump(os.path.join(source, name))
        with open(os.path.join(target, name + ".json"), "w", encoding="utf-8") as out:
            json.dump({"file": name, "entries": entries, "error": error}, out)
        print("dumped %s: %d entries%s" % (name, len(entries), ", then: " + error if error else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

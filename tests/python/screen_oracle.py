"""RDKit as the oracle of screen pattern rows: the golden feature lists of the screen creators
(tests/data/screens/<creator>.tsv) and, for a SMARTS row and a molecule, whether it matches and
how many unique matches (matches over the same atoms counted once) it has, with the screens' match
limit."""
import csv
import functools
import pathlib

from rdkit import Chem, RDLogger

SCREENS = pathlib.Path(__file__).resolve().parents[1] / "data" / "screens"
CREATORS = ("molecule", "mdl", "smarts")
# Screen patterns stop counting at this many matches.
MATCH_LIMIT = 16384


def golden_rows(creator):
    """The rows of a creator's list in registration order: dicts with index, name, slot, smarts,
    threshold and bit (None where the list has "-")."""
    with open(SCREENS / f"{creator}.tsv", encoding="utf-8", newline="") as table:
        rows = []
        for row in csv.DictReader(table, delimiter="\t", quoting=csv.QUOTE_NONE):
            rows.append({key: (None if value == "-" else
                               value if key in ("name", "smarts") else int(value))
                         for key, value in row.items()})
        return rows


def golden_smarts(creator):
    """The distinct SMARTS of a creator's list, in first-use order."""
    return list(dict.fromkeys(row["smarts"] for row in golden_rows(creator) if row["smarts"]))


@functools.lru_cache(maxsize=None)
def pattern(smarts):
    """RDKit's query molecule of a SMARTS row, or None when RDKit cannot read it."""
    RDLogger.DisableLog("rdApp.*")
    try:
        return Chem.MolFromSmarts(smarts)
    finally:
        RDLogger.EnableLog("rdApp.*")


def molecule(smiles):
    mol = Chem.MolFromSmiles(smiles)
    if mol is None:
        raise ValueError(f"RDKit cannot read the SMILES {smiles!r}")
    return mol


def has_match(smarts, smiles):
    return molecule(smiles).HasSubstructMatch(pattern(smarts))


def unique_matches(smarts, smiles):
    return len(molecule(smiles).GetSubstructMatches(pattern(smarts), uniquify=True,
                                                    maxMatches=MATCH_LIMIT))

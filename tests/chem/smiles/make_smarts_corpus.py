#!/usr/bin/python3
"""Writes tests/data/chem/smiles/smarts_corpus.tsv: real-world SMARTS patterns with the atom and
bond counts of RDKit's query molecule for each, one per line as
"SMARTS<TAB>atoms<TAB>bonds<TAB>source".

The patterns come from the data files RDKit ships under /usr/share/RDKit/Data: functional groups
and their hierarchy, fragment descriptors, Crippen atom types, salts, Richard Lewis' filters, the
patty atom-typing rules and the PAINS filters. Patterns that RDKit does not accept are dropped, and
so are reaction patterns ('>'), patterns with blanks and repeats. The large sources are thinned to
an evenly spaced selection, keeping every pattern that uses recursive SMARTS ("$("), so that the
corpus stays near 550 patterns with all sources and features represented.

Run by hand with the system Python that has RDKit: /usr/bin/python3 make_smarts_corpus.py
"""
import csv
import os

from rdkit import Chem, RDLogger

RDLogger.DisableLog("rdApp.*")

DATA = "/usr/share/RDKit/Data"
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(
    os.path.join(HERE, "..", "..", "data", "chem", "smiles", "smarts_corpus.tsv"))

# Largest number of patterns taken from one source after the recursive ones.
QUOTA = {"Pains/wehi_pains.csv": 90, "SmartsLib/RLewis_smarts.txt": 110,
         "SmartsLib/patty_rules.txt": 70}


def tab_field(path, index, comment):
    """Field `index` of each tab-separated line that is not a comment."""
    with open(os.path.join(DATA, path), encoding="utf-8") as lines:
        for line in lines:
            if not line.strip() or line.lstrip().startswith(comment):
                continue
            fields = [field.strip() for field in line.rstrip("\n").split("\t") if field.strip()]
            if len(fields) > index:
                yield fields[index]


def first_token(path, comment="#"):
    """The first blank-separated token of each line that is not a comment."""
    with open(os.path.join(DATA, path), encoding="utf-8") as lines:
        for line in lines:
            tokens = line.split()
            if tokens and not tokens[0].startswith(comment):
                yield tokens[0]


def pains():
    with open(os.path.join(DATA, "Pains/wehi_pains.csv"), encoding="utf-8") as rows:
        for row in csv.reader(rows):
            if row:
                yield row[0]


SOURCES = [
    ("FunctionalGroups.txt", lambda: tab_field("FunctionalGroups.txt", 1, "//")),
    ("Functional_Group_Hierarchy.txt",
     lambda: tab_field("Functional_Group_Hierarchy.txt", 1, "//")),
    ("FragmentDescriptors.csv", lambda: tab_field("FragmentDescriptors.csv", 2, "#")),
    ("Crippen.txt", lambda: tab_field("Crippen.txt", 1, "#")),
    ("Salts.txt", lambda: first_token("Salts.txt", "//")),
    ("SmartsLib/RLewis_smarts.txt", lambda: first_token("SmartsLib/RLewis_smarts.txt")),
    ("SmartsLib/patty_rules.txt", lambda: first_token("SmartsLib/patty_rules.txt")),
    ("Pains/wehi_pains.csv", pains),
]


def usable(smarts):
    return smarts and ">" not in smarts and not any(c.isspace() for c in smarts)


def thin(patterns, quota):
    """All recursive patterns up to the quota, then evenly spaced others to fill it."""
    recursive = [p for p in patterns if "$(" in p][: quota // 2]
    others = [p for p in patterns if p not in recursive]
    room = quota - len(recursive)
    if len(others) > room:
        step = len(others) / room
        others = [others[int(i * step)] for i in range(room)]
    keep = set(recursive) | set(others)
    return [p for p in patterns if p in keep]


def main():
    seen = set()
    rows = []
    for source, read in SOURCES:
        patterns = []
        for smarts in read():
            if not usable(smarts) or smarts in seen:
                continue
            query = Chem.MolFromSmarts(smarts)
            if query is None:
                continue
            seen.add(smarts)
            patterns.append((smarts, query.GetNumAtoms(), query.GetNumBonds()))
        if source in QUOTA:
            kept = set(thin([p[0] for p in patterns], QUOTA[source]))
            patterns = [p for p in patterns if p[0] in kept]
        rows.extend((smarts, atoms, bonds, source) for smarts, atoms, bonds in patterns)
    with open(OUT, "w", encoding="utf-8") as out:
        out.write("# Real-world SMARTS patterns from RDKit's data files, written by\n")
        out.write("# tests/chem/smiles/make_smarts_corpus.py; RDKit accepts each one.\n")
        out.write("# SMARTS<TAB>RDKit query atom count<TAB>RDKit query bond count<TAB>source\n")
        for smarts, atoms, bonds, source in rows:
            out.write(f"{smarts}\t{atoms}\t{bonds}\t{source}\n")
    recursive = sum("$(" in row[0] for row in rows)
    print(f"{len(rows)} patterns, {recursive} with recursive SMARTS, written to {OUT}")


if __name__ == "__main__":
    main()

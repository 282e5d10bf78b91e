#!/usr/bin/python3
"""Python's json and csv modules and RDKit on the molecule JSON stream and the CSV file that
qz_json_csv_write wrote for the corpus: every JSON object and every CSV row must parse, carry the
title and SD items written, and the "smiles" member and CSV column 0 must have RDKit's canonical
SMILES of the corpus input (corpus column 2). Fails when a text does not parse or the SMILES
agreement falls below the floor (that of our canonical SMILES writer).

Usage: check_json_csv.py QZ_JSON_CSV_WRITE CORPUS [--floor FRACTION]
"""
import argparse
import csv
import json
import os
import subprocess
import sys
import tempfile

from rdkit import Chem, RDLogger

RDLogger.DisableLog("rdApp.*")


def canon(smiles):
    mol = Chem.MolFromSmiles(smiles)
    return None if mol is None else Chem.MolToSmiles(mol)


def json_objects(text):
    """The objects of a stream of JSON objects written back to back."""
    decoder = json.JSONDecoder()
    position = 0
    while position < len(text):
        value, position = decoder.raw_decode(text, position)
        yield value


def note(index):
    return "one|two, three" if index % 2 else "first\nsecond 'x'"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program", help="the qz_json_csv_write executable")
    parser.add_argument("corpus", help="corpus.smi")
    parser.add_argument("--floor", type=float, default=1.0, help="least SMILES agreement that passes")
    args = parser.parse_args()
    with open(args.corpus) as stream:
        expected = [line.rstrip("\n").split("\t")[1] for line in stream if line.strip()]
    with tempfile.TemporaryDirectory() as folder:
        json_path = os.path.join(folder, "corpus.json")
        csv_path = os.path.join(folder, "corpus.csv")
        subprocess.run([args.program, args.corpus, json_path, csv_path], check=True)
        with open(json_path, encoding="utf-8") as stream:
            objects = list(json_objects(stream.read()))
        with open(csv_path, newline="", encoding="utf-8") as stream:
            rows = list(csv.reader(stream))
    problems = []
    agree = {"json": 0, "csv": 0}
    for obj in objects:
        sddata = dict(obj.get("sddata", []))
        index = int(sddata["index"])
        if obj["type"] != "mol" or obj["title"] != 'line %d, "quoted"' % index:
            problems.append("object %d: type or title %r" % (index, obj.get("title")))
        if sddata["note"] != note(index):
            problems.append("object %d: note %r" % (index, sddata["note"]))
        agree["json"] += canon(obj.get("smiles", "")) == expected[index]
    header, body = rows[0], rows[1:]
    if header != ["SMILES", "TITLE", "index", "note"]:
        problems.append("CSV header %r" % header)
    for row in body:
        index = int(row[2])
        if row[1] != 'line %d, "quoted"' % index:
            problems.append("row %d: title %r" % (index, row[1]))
        # Multi-line values stand on one line as '|'-separated, single-quoted pieces.
        written = "first|second 'x'" if index % 2 == 0 else "'one|two, three'"
        if row[3] != written:
            problems.append("row %d: note %r" % (index, row[3]))
        agree["csv"] += canon(row[0]) == expected[index]
    print("%d JSON objects and %d CSV rows for %d corpus lines" %
          (len(objects), len(body), len(expected)))
    for name in ("json", "csv"):
        print("%s: RDKit agrees with %d SMILES (%.2f%%), floor %.2f%%" %
              (name, agree[name], 100.0 * agree[name] / len(expected), 100.0 * args.floor))
    for problem in problems[:10]:
        print(problem)
    ok = not problems and len(objects) == len(body) and all(
        count >= args.floor * len(expected) for count in agree.values())
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())

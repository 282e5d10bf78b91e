"""Python's json and gzip modules against the documents we write for grids and record fields,
through the tool qz_grid_documents:

- every JSON document (grid objects, the JSON texts of the grid and molecule field types, a record
  carrying Chem.Grid, Chem.GridVec, Chem.SkewGrid, Chem.SkewGridVec, Chem.Mol and Chem.MolVec
  fields) parses with json.loads;
- the grid objects hold what the grid held: member order, rounding, a value per point, the unit
  cell, the title with its quotes (escaped to entities when asked), the generic data;
- the stored bytes of a Chem.Mol field are a gzip stream that gzip.decompress turns into the
  molecule's binary form.

Usage: check_grid_documents.py TOOL WORKDIR   (prints "N passed, M failed"; exit 1 on a failure)
"""
import gzip
import json
import math
import os
import subprocess
import sys


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, condition, what):
        if condition:
            self.passed += 1
        else:
            self.failed += 1
            print("FAILED:", what)


def load(workdir, name):
    with open(os.path.join(workdir, name), encoding="utf-8") as handle:
        return json.loads(handle.read())


def main():
    tool, workdir = sys.argv[1], sys.argv[2]
    os.makedirs(workdir, exist_ok=True)
    subprocess.run([tool, workdir], check=True)
    checks = Checks()

    scalar = load(workdir, "scalar.json")
    checks.check(list(scalar)[:8] == ["type", "version", "title", "gridtype", "center",
                                      "dimensions", "resolution", "values"],
                 f"member order {list(scalar)}")
    checks.check(scalar["type"] == "grid" and scalar["version"] == "0.91", "type and version")
    checks.check(scalar["title"] == 'a "quoted" <title>', f"title {scalar['title']!r}")
    checks.check(scalar["gridtype"] == "Electrostatic", "grid type name")
    checks.check(scalar["center"] == [0.12346, -2.0, 3.0], f"centre {scalar['center']}")
    checks.check(scalar["dimensions"] == [3, 2, 2], "dimensions")
    checks.check(len(scalar["values"]) == math.prod(scalar["dimensions"]), "a value per point")
    checks.check(scalar["values"][1] == 0.1 and scalar["values"][4] == 0.0, "value rounding")
    checks.check(scalar["values"][11] == round(9.123456789, 8) or
                 abs(scalar["values"][11] - 9.12345695) < 1e-7, f"last value {scalar['values'][11]}")
    checks.check(scalar.get("note") == 'text with \\ and "', f"generic data {scalar.get('note')!r}")
    checks.check(scalar.get("_center") == 5, "a datum named like a grid key")

    escaped = load(workdir, "scalar-escaped.json")
    checks.check(escaped["title"] == 'a "quoted" &lt;title&gt;', "escaped title")
    checks.check("note" not in escaped, "no generic data without the flavor bit")

    skew = load(workdir, "skew.json")
    checks.check(list(skew)[:3] == ["type", "version", "unitcell"], "unit cell third")
    checks.check(skew["unitcell"] == [10.0, 12.0, 14.0, 90.0, 100.0, 110.0], "unit cell")
    checks.check(skew["values"] == [1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0], "skew values")

    point = load(workdir, "point.json")
    checks.check(point == {"type": "grid", "version": "0.91", "center": [0.0, 0.0, 0.0],
                           "dimensions": [1, 1, 1], "resolution": 0.5, "values": [2.5]},
                 f"single point {point}")

    gridvec = load(workdir, "gridvec.json")
    checks.check(len(gridvec) == 3 and gridvec[1] is None, "grid vector with an absent element")
    checks.check(gridvec[2]["values"] == [2.5], "a single point in a vector keeps its value")
    checks.check("note" not in gridvec[0], "a file image keeps no generic data")

    molvec = load(workdir, "molvec.json")
    checks.check(molvec[0] is None and molvec[1]["title"] == "ethylamine", "molecule vector")
    mol = load(workdir, "mol.json")
    checks.check(mol["type"] == "mol" and mol["title"] == "benzoic acid", "molecule JSON")

    record = load(workdir, "record.json")
    checks.check(isinstance(record, dict), "record JSON parses")
    text = json.dumps(record)
    for name in ["Chem.Grid", "Chem.GridVec", "Chem.SkewGrid", "Chem.SkewGridVec", "Chem.Mol",
                 "Chem.MolVec"]:
        checks.check(name in text, f"record names {name}")

    with open(os.path.join(workdir, "mol.gz"), "rb") as handle:
        stored = handle.read()
    with open(os.path.join(workdir, "mol.qzb"), "rb") as handle:
        plain = handle.read()
    checks.check(stored[:2] == b"\x1f\x8b", "Chem.Mol bytes are a gzip stream")
    checks.check(gzip.decompress(stored) == plain and len(plain) > 0,
                 "gzip.decompress gives the binary form")

    print(f"{checks.passed} passed, {checks.failed} failed")
    return 1 if checks.failed else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Writes secondarystructure_dssp.txt: the secondary structure that Debian's mkdssp (dssp package)
assigns to every residue of the real PDB files, for the secondary-structure test. Run by hand with
/usr/bin/python3; the output is committed.

Each line: file name, chain, residue number, insertion code ("-" for none) and the DSSP letter
("-" for none: H, G and I helices, E strands, B bridges, T turns, S bends, P polyproline),
tab-separated. mkdssp is strict about header records, so it reads a cleaned copy: a plain HEADER
line, then the ATOM, HETATM and TER records of the first model, a blank chain identifier read as
"A" (the test reads the files the same way). Files it still refuses are left
out and named on the standard error stream.
"""
import gzip
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REAL_PDB = "/work/shared/data/real/pdb"
MKDSSP = "/usr/bin/mkdssp"


def pdb_text(path):
    if path.endswith(".gz"):
        with gzip.open(path, "rt") as handle:
            return handle.read()
    with open(path) as handle:
        return handle.read()


def first_model_atoms(text):
    kept = ["HEADER    PROTEIN                                 01-JAN-00   XXXX"]
    for line in text.splitlines():
        if line.startswith("ENDMDL"):
            break
        if line.startswith(("ATOM  ", "HETATM", "TER")):
            if len(line) > 21 and line[21] == " ":
                line = line[:21] + "A" + line[22:]
            kept.append(line)
    kept.append("END")
    return "\n".join(kept) + "\n"


def dssp_rows(name, text):
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "in.pdb")
        target = os.path.join(work, "out.dssp")
        with open(source, "w") as handle:
            handle.write(first_model_atoms(text))
        run = subprocess.run([MKDSSP, "--output-format", "dssp", source, target],
                             capture_output=True, text=True)
        if run.returncode != 0 or not os.path.exists(target):
            sys.stderr.write("%s: mkdssp refused: %s\n" % (name, run.stderr.strip()[:200]))
            return []
        with open(target) as handle:
            lines = handle.read().splitlines()
    rows = []
    started = False
    for line in lines:
        if line.startswith("  #  RESIDUE"):
            started = True
            continue
        if not started or len(line) < 17 or line[13] == "!":
            continue
        number = line[5:10].strip()
        insert = line[10].strip() or "-"
        chain = line[11].strip() or "-"
        letter = line[16].strip() or "-"
        rows.append("%s\t%s\t%s\t%s\t%s" % (name, chain, number, insert, letter))
    return rows


def main():
    rows = []
    for name in sorted(os.listdir(REAL_PDB)):
        if not (name.endswith(".pdb") or name.endswith(".ent") or name.endswith(".pdb.gz")):
            continue
        rows.extend(dssp_rows(name, pdb_text(os.path.join(REAL_PDB, name))))
    with open(os.path.join(HERE, "secondarystructure_dssp.txt"), "w") as out:
        out.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Compares our reading and writing of molecules with RDKit on a held-out set (make_set.py).

For each SD file of the set (2D with wedges and 3D, V2000 and V3000) the checks are:

  read           our SD read, written as canonical isomeric SMILES by qz_convert and canonicalised
                 by RDKit, against RDKit's own read of the same record (atoms, charges, hydrogen
                 counts and stereo);
  X ours         the file written by us as X (SD, SMILES, JSON, QZB, CSV) and read back by us,
                 against our direct read;
  X RDKit        the same file read by RDKit where it reads X (SD, SMILES, the SMILES column of
                 CSV), against our direct read;
  data via X     the SD items of in.sdf -> out.X -> back.sdf, all converted by us, against in.sdf
                 (not for SMILES, which has no place for them);
  chiral via X   the chiral flag of the counts line on the same path.

Every SMILES is canonicalised by RDKit from SMILES text on both sides, so the two sides differ only
in what the molecules are. Records are matched by title ("ho" and the set index). The agreement per
check is printed last; each difference before it, as check, file, index, source, "got" (what the
check tests: our read, the read back, RDKit's read of our file, the items or flag come back) and
"want" (what it is compared with: RDKit's read, our direct read, the input file).

Usage: /usr/bin/python3 compare.py QZ_CONVERT [--set FOLDER] [--out LISTING]
(without --set the set is made into a temporary folder first).
"""
import argparse
import collections
import csv
import os
import re
import subprocess
import sys
import tempfile

from rdkit import Chem, RDLogger

RDLogger.DisableLog("rdApp.*")

HERE = os.path.dirname(os.path.abspath(__file__))
INPUTS = ["2d_v2000.sdf", "2d_v3000.sdf", "3d_v2000.sdf", "3d_v3000.sdf"]
FORMATS = ["sdf", "smi", "json", "qzb", "csv"]
RDKIT_READS = ["sdf", "smi", "csv"]
# SMILES has no place for SD items.
CARRY_DATA = ["sdf", "json", "qzb", "csv"]


def canonical(smiles):
    if smiles is None:
        return "<none>"
    mol = Chem.MolFromSmiles(smiles)
    return Chem.MolToSmiles(mol) if mol is not None else "<unparsable %s>" % smiles


def rdkit_sd(path):
    """Title -> canonical SMILES of RDKit's read of each record."""
    found = {}
    for mol in Chem.SDMolSupplier(path):
        if mol is not None:
            found[mol.GetProp("_Name")] = canonical(Chem.MolToSmiles(mol))
    return found


def smiles_lines(path):
    """Title -> SMILES of a file of "SMILES title" lines."""
    found = {}
    with open(path, encoding="utf-8") as stream:
        for line in stream:
            smiles, _, title = line.rstrip("\n").partition(" ")
            found[title.strip()] = smiles
    return found


def csv_smiles(path):
    with open(path, encoding="utf-8", newline="") as stream:
        return {row.get("TITLE", ""): row.get("SMILES") for row in csv.DictReader(stream)}


def sd_records(path):
    """Title -> (chiral flag, SD items) of each record, parsed from the text."""
    found = {}
    with open(path, encoding="utf-8", errors="replace") as stream:
        text = stream.read()
    for record in text.split("$$$$\n"):
        lines = record.split("\n")
        if len(lines) < 4:
            continue
        chiral = None
        if "V3000" in lines[3]:
            for line in lines:
                if line.startswith("M  V30 COUNTS"):
                    fields = line.split()
                    chiral = fields[7] if len(fields) > 7 else "0"
                    break
        else:
            chiral = lines[3][12:15].strip() or "0"
        items = {}
        end = next((i for i, line in enumerate(lines) if line.startswith("M  END")), len(lines))
        i = end + 1
        while i < len(lines):
            key = re.search(r"<([^>]*)>", lines[i]) if lines[i].startswith(">") else None
            i += 1
            if key is None:
                continue
            value = []
            while i < len(lines) and lines[i] != "":
                value.append(lines[i])
                i += 1
            items[key.group(1)] = "\n".join(value)
        found[lines[0]] = (chiral, items)
    return found


class Comparison:
    def __init__(self, convert, folder, scratch):
        self.convert = convert
        self.folder = folder
        self.scratch = scratch
        self.sources = {}
        with open(os.path.join(folder, "set.tsv"), encoding="utf-8") as table:
            for line in table:
                index, source, smiles = line.rstrip("\n").split("\t")
                self.sources["ho" + index] = source
        self.counts = collections.OrderedDict()
        self.differences = []
        self.failures = []

    def run(self, source, target):
        done = subprocess.run([self.convert, source, target], capture_output=True, text=True)
        if done.returncode != 0:
            self.failures.append("%s -> %s: exit %d: %s" % (
                os.path.basename(source), os.path.basename(target), done.returncode,
                " / ".join(sorted(set(done.stderr.strip().splitlines()))[:5])))
        return target

    def ours(self, path):
        """Title -> canonical SMILES of our read of path."""
        written = self.run(path, os.path.splitext(path)[0] + ".read.smi")
        return {title: canonical(smiles) for title, smiles in smiles_lines(written).items()}

    def check(self, name, file, wanted, got):
        agree = total = 0
        for title, want in wanted.items():
            total += 1
            have = got.get(title, "<missing>")
            if have == want:
                agree += 1
            else:
                self.differences.append((name, file, title, self.sources.get(title, "?"), have,
                                         want))
        counted = self.counts.setdefault(name, [0, 0])
        counted[0] += agree
        counted[1] += total

    def compare_file(self, name):
        path = os.path.join(self.folder, name)
        stem = os.path.join(self.scratch, os.path.splitext(name)[0])
        ours = self.ours(path)
        self.check("read", name, rdkit_sd(path), ours)
        original = sd_records(path)
        for fmt in FORMATS:
            written = self.run(path, "%s.out.%s" % (stem, fmt))
            self.check("%s ours" % fmt, name, ours, self.ours(written))
            if fmt in RDKIT_READS:
                theirs = {"sdf": rdkit_sd, "smi": smiles_lines, "csv": csv_smiles}[fmt](written)
                if fmt != "sdf":
                    theirs = {title: canonical(smiles) for title, smiles in theirs.items()}
                self.check("%s RDKit" % fmt, name, ours, theirs)
            back = sd_records(self.run(written, "%s.back.%s.sdf" % (stem, fmt)))
            if fmt in CARRY_DATA:
                self.check("data via %s" % fmt, name,
                           {t: repr(items) for t, (_, items) in original.items()},
                           {t: repr(items) for t, (_, items) in back.items()})
            self.check("chiral via %s" % fmt, name,
                       {t: chiral for t, (chiral, _) in original.items()},
                       {t: chiral for t, (chiral, _) in back.items()})

    def report(self, stream):
        for difference in self.differences:
            stream.write("%s\t%s\t%s\t%s\tgot: %s\twant: %s\n" % difference)
        for failure in self.failures:
            stream.write("qz_convert failed: %s\n" % failure)
        stream.write("\n%-16s %9s %7s\n" % ("check", "agree", "%"))
        for name, (agree, total) in self.counts.items():
            stream.write("%-16s %4d/%-4d %7.2f\n" % (name, agree, total,
                                                    100.0 * agree / total if total else 100.0))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("convert")
    parser.add_argument("--set", help="a folder written by make_set.py")
    parser.add_argument("--out", help="also write the listing to this file")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as scratch:
        folder = args.set
        if folder is None:
            folder = os.path.join(scratch, "set")
            subprocess.run([sys.executable, os.path.join(HERE, "make_set.py"), folder], check=True)
        comparison = Comparison(os.path.abspath(args.convert), folder, scratch)
        for name in INPUTS:
            comparison.compare_file(name)
        comparison.report(sys.stdout)
        if args.out:
            with open(args.out, "w", encoding="utf-8") as stream:
                comparison.report(stream)


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Open Babel reads the CDX files that qz_cdx_write wrote for the corpus: every file must give one
molecule with the atoms (atomic numbers, formal charges, hydrogen counts, in file order) and the
bonds we wrote,
with their orders (aromatic rings are written in Kekule orders, which Open Babel keeps). Open Babel
reads the signed byte of Atom_Charge without its sign (255 for -1), so charges are compared modulo
256.

Usage: check_babel_cdx.py QZ_CDX_WRITE CORPUS [--count N]
"""
import argparse
import os
import subprocess
import sys
import tempfile

from openbabel import openbabel as ob


def babel_graphs(folder, names):
    """Title to (atomic numbers, charges, {(low, high): order}) of every file as Open Babel reads
    it. Its command-line reader is the one that builds the molecules of a CDX document (the
    library's plain read gives none), so all files go through one obabel run to an SD file, which
    names each molecule by its file and which the library then reads."""
    sdf = os.path.join(folder, "babel.sdf")
    subprocess.run(["obabel", "-icdx"] + [os.path.join(folder, name) for name in names] +
                   ["-osdf", "-O", sdf, "--addfilename"], check=True, capture_output=True)
    conversion = ob.OBConversion()
    conversion.SetInFormat("sdf")
    graphs = {}
    mol = ob.OBMol()
    more = conversion.ReadFile(mol, sdf)
    while more:
        graphs[mol.GetTitle()] = graph_of(mol)
        mol = ob.OBMol()
        more = conversion.Read(mol)
    return graphs


def graph_of(mol):
    elements = [atom.GetAtomicNum() for atom in ob.OBMolAtomIter(mol)]
    charges = [atom.GetFormalCharge() for atom in ob.OBMolAtomIter(mol)]
    hydrogens = [atom.GetImplicitHCount() for atom in ob.OBMolAtomIter(mol)]
    bonds = {}
    for bond in ob.OBMolBondIter(mol):
        ends = sorted((bond.GetBeginAtomIdx() - 1, bond.GetEndAtomIdx() - 1))
        bonds[tuple(ends)] = bond.GetBondOrder()
    return elements, charges, hydrogens, bonds


def our_graph(fields):
    elements = [int(v) for v in fields[0].split(",")]
    charges = [int(v) for v in fields[1].split(",")]
    hydrogens = [int(v) for v in fields[2].split(",")]
    bonds = {}
    for item in fields[3].split(",") if fields[3] else []:
        ends, order = item.split(":")
        begin, end = (int(v) for v in ends.split("-"))
        bonds[tuple(sorted((begin, end)))] = order
    return elements, charges, hydrogens, bonds


def compare(ours, theirs):
    """The first difference as text, or None."""
    if theirs is None:
        return "Open Babel read no molecule"
    if ours[0] != theirs[0]:
        return "atomic numbers %s, Open Babel %s" % (ours[0], theirs[0])
    if [c % 256 for c in ours[1]] != [c % 256 for c in theirs[1]]:
        return "charges %s, Open Babel %s" % (ours[1], theirs[1])
    if ours[2] != theirs[2]:
        return "hydrogens %s, Open Babel %s" % (ours[2], theirs[2])
    if set(ours[3]) != set(theirs[3]):
        return "bonds %s, Open Babel %s" % (sorted(ours[3]), sorted(theirs[3]))
    for ends, order in ours[3].items():
        if int(order) != theirs[3][ends]:
            return "bond %s of order %s, Open Babel %d" % (ends, order, theirs[3][ends])
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program", help="the qz_cdx_write executable")
    parser.add_argument("corpus", help="corpus.smi")
    parser.add_argument("--count", type=int, default=500, help="corpus molecules to write")
    args = parser.parse_args()
    ob.obErrorLog.SetOutputLevel(0)
    problems = []
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([args.program, args.corpus, folder, str(args.count)], check=True)
        with open(os.path.join(folder, "graphs.tsv")) as stream:
            lines = [line.rstrip("\n").split("\t") for line in stream if line.strip()]
        theirs = babel_graphs(folder, [fields[0] for fields in lines])
        for fields in lines:
            difference = compare(our_graph(fields[1:]), theirs.get(fields[0]))
            if difference:
                problems.append("%s: %s" % (fields[0], difference))
    print("%d CDX files written, %d read by Open Babel with another graph" % (len(lines), len(problems)))
    for problem in problems[:20]:
        print("  " + problem)
    if len(lines) < args.count * 0.95:
        print("too few molecules written")
        return 1
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Times reading mmCIF files: ours with the default flavor (reader, bonds from the block and
after-read perception) and plain (reader and its own bonds), against gemmi's read_structure and
Open Babel's mmCIF reader in the same run. The files are the largest real mmCIF file (by atom
sites) and one of about 10^5 atoms built from it by gemmi: copies of its first model, each shifted
and with chains of its own. Prints atoms per second and each program's time over ours (above 1:
slower than ours); gemmi and Open Babel have one reading each, which stands in both columns.

Usage: /usr/bin/python3 bench/mmcif.py BUILD/bench/qz_bench_mmcif
       [--folder ../shared/data/real/mmcif] [--runs 3]
"""
import argparse
import os
import sys
import tempfile

import gemmi
from openbabel import openbabel as ob

from qzbenchreads import best, print_header, print_rows, time_ours

ob.obErrorLog.SetOutputLevel(0)

TARGET_ATOMS = 100000


def atom_sites(path):
    return gemmi.read_structure(path)[0].count_atom_sites()


def build_large(source, path):
    """About TARGET_ATOMS atoms: copies of the source's first model on a grid, with chain names
    of their own, written by gemmi."""
    structure = gemmi.read_structure(source, merge_chain_parts=False)
    model = structure[0]
    copies = max(1, TARGET_ATOMS // model.count_atom_sites())
    large = gemmi.Structure()
    large.name = "LARGE"
    large.cell = structure.cell
    built = gemmi.Model("1")
    for copy in range(copies):
        shift = gemmi.Position(60.0 * (copy % 20), 60.0 * (copy // 20), 0.0)
        for chain in model:
            twin = chain.clone()
            twin.name = "%s%d" % (chain.name, copy)
            for residue in twin:
                residue.subchain = "%s%d" % (residue.subchain, copy)
                for atom in residue:
                    atom.pos = atom.pos + shift
            built.add_chain(twin)
    large.add_model(built)
    large.setup_entities()
    large.assign_serial_numbers()
    large.make_mmcif_document().write_file(path)
    return copies


def time_gemmi(path, runs):
    seconds = best(runs, lambda: gemmi.read_structure(path))
    return seconds, seconds


def time_babel(path, runs):
    def read():
        conversion = ob.OBConversion()
        conversion.SetInFormat("mmcif")
        mol = ob.OBMol()
        more = conversion.ReadFile(mol, path)
        while more:
            mol = ob.OBMol()
            more = conversion.Read(mol)

    seconds = best(runs, read)
    return seconds, seconds


def bench_arguments(doc, program):
    """The arguments of the mmCIF benches: the program, the folder of real files, the runs."""
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=doc.split("\n\n")[0])
    parser.add_argument("program", help="the %s executable" % program)
    parser.add_argument("--folder", default=os.path.join(here, "..", "..", "shared", "data",
                                                         "real", "mmcif"))
    parser.add_argument("--runs", type=int, default=3, help="runs per program; the fastest counts")
    return parser.parse_args()


def largest_structure(folder):
    """The mmCIF file of the folder with the most atom sites."""
    structures = [os.path.join(folder, name) for name in os.listdir(folder)
                  if name.endswith((".cif", ".cif.gz")) and
                  gemmi.cif.read(os.path.join(folder, name))[0].find_values("_atom_site.id")]
    return max(structures, key=atom_sites)


def main():
    args = bench_arguments(__doc__, "qz_bench_mmcif")
    largest = largest_structure(args.folder)
    with tempfile.TemporaryDirectory() as folder:
        large = os.path.join(folder, "large.cif")
        copies = build_large(largest, large)
        print_header(args.runs)
        for path in (largest, large):
            ours_default, ours_plain, atoms = time_ours(args.program, path, args.runs)
            rows = [("ours", (ours_default, ours_plain)), ("gemmi", time_gemmi(path, args.runs)),
                    ("obabel", time_babel(path, args.runs))]
            name = os.path.basename(path) if path != large else "built (%d copies)" % copies
            print_rows(name, atoms, rows)
    return 0


if __name__ == "__main__":
    sys.exit(main())

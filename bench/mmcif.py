#!/usr/bin/python3
"""Times reading mmCIF files: ours with the default flavor (reader, bonds from the block and
after-read perception) and plain (reader and its own bonds), against gemmi's read_structure and
Open Babel's mmCIF reader in the same run, each side pinned to the same core and run at least
three times (bench/qzbenchtiming.py). The files are the largest real mmCIF file (by atom sites) and
one of about 10^5 atoms built from it by gemmi: copies of its first model, each shifted and with
chains of its own. Prints atoms per second and each program's time over ours (above 1: we are
faster), the median of the runs with their range.

Each column compares the same job. "plain": our reader alone against gemmi's read_structure,
which builds its hierarchy and perceives nothing, and against Open Babel's reader with its
connectivity and bond-order perception switched off (-ab -as). "default": our default flavor
against Open Babel's default read, which connects the atoms and perceives bond orders (ours also
finds rings, hydrogens, charges and secondary structure, so it does more); gemmi has no such read.
The peers run through Python, one call per file, which costs them nothing worth counting.

Usage: /usr/bin/python3 bench/mmcif.py BUILD/bench/qz_bench_mmcif
       [--folder ../shared/data/real/mmcif] [--runs 3]
"""
import argparse
import os
import sys
import tempfile

import gemmi
from openbabel import openbabel as ob

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import qzbenchtiming as timing  # noqa: E402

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


def time_ours(program, path, runs):
    """({"default", "plain"} Timings, atoms) of our read program."""
    figures = timing.run_json([program, path, runs])
    return timing.passes_of(figures, ("default", "plain")), figures["atoms"]


def time_gemmi(path, runs):
    return {"plain": timing.measure(lambda: gemmi.read_structure(path), runs)}


def time_babel(path, runs):
    """{"default", "plain"} Timings of Open Babel's reader with and without its perception."""
    def reader(options):
        def read():
            conversion = ob.OBConversion()
            conversion.SetInFormat("mmcif")
            for option in options:
                conversion.AddOption(option, ob.OBConversion.INOPTIONS)
            mol = ob.OBMol()
            more = conversion.ReadFile(mol, path)
            while more:
                mol = ob.OBMol()
                more = conversion.Read(mol)
        return read

    reader(())()  # Open Babel loads its format plugins on first use: not the reader's work
    # b: no bonds from distances, s: no bond orders perceived
    return timing.measure_passes([("default", reader(())), ("plain", reader(("b", "s")))], runs)


def bench_arguments(doc, program):
    """The arguments of the mmCIF benches: the program, the folder of real files, the runs."""
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=doc.split("\n\n")[0])
    parser.add_argument("program", help="the %s executable" % program)
    parser.add_argument("--folder", default=os.path.join(here, "..", "..", "shared", "data",
                                                         "real", "mmcif"))
    parser.add_argument("--runs", type=int, default=timing.RUNS, help="runs per program")
    args = parser.parse_args()
    args.runs = max(args.runs, timing.RUNS)
    return args


def largest_structure(folder):
    """The mmCIF file of the folder with the most atom sites."""
    structures = [os.path.join(folder, name) for name in os.listdir(folder)
                  if name.endswith((".cif", ".cif.gz")) and
                  gemmi.cif.read(os.path.join(folder, name))[0].find_values("_atom_site.id")]
    return max(structures, key=atom_sites)


def timed_structures(args):
    """Pins this process to its core, then yields (path, name) of the largest real mmCIF file and of
    the 10^5-atom file built from its copies (in a temporary folder, gone when the loop ends)."""
    largest = largest_structure(args.folder)
    core = timing.pin_to_one_core()
    print("every side pinned to core %d, median of %d runs (range)" % (core, args.runs))
    with tempfile.TemporaryDirectory() as folder:
        large = os.path.join(folder, "large.cif")
        copies = build_large(largest, large)
        yield largest, os.path.basename(largest)
        yield large, "built (%d copies)" % copies


def main():
    args = bench_arguments(__doc__, "qz_bench_mmcif")
    for path, name in timed_structures(args):
        ours, atoms = time_ours(args.program, path, args.runs)
        print("%s, %d atoms" % (name, atoms))
        timing.print_rows([("ours", ours, atoms),
                           ("gemmi (Python)", time_gemmi(path, args.runs), atoms),
                           ("Open Babel (Python)", time_babel(path, args.runs), atoms)],
                          atoms, [("default", "default"), ("plain", "plain")], "atoms", "at/s")
    return 0


if __name__ == "__main__":
    sys.exit(main())

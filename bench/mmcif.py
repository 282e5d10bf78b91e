#!/usr/bin/python3
"""Times reading mmCIF files: ours with the default flavor (reader, bonds from the block and
after-read perception) and plain (reader and its own bonds), against gemmi's read_structure (in
C++) and Open Babel's mmCIF reader in the same run, each side pinned to the same core and run at
least three times (bench/qzbenchtiming.py). The files are the largest real mmCIF file (by atom
sites) and two of about 10^4 and 10^5 atoms built from it by gemmi: copies of its first model, each
shifted and with chains of its own. Prints atoms per second and each program's time over ours
(above 1: we are faster), the median of the runs with their range; between the two built files
the growth exponent log(t2/t1) / log(n2/n1) of each read, and the peak memory per atom of ours and
gemmi's, each measured by a program that does that one read.

Each column compares the same job. "plain": our reader alone against gemmi's read_structure,
which builds its hierarchy and perceives nothing, and against Open Babel's reader with its
connectivity and bond-order perception switched off (-ab -as). "default": our default flavor
against Open Babel's default read, which connects the atoms and perceives bond orders (ours also
finds rings, hydrogens, charges and secondary structure, so it does more); gemmi has no such read.
Open Babel runs through Python, one call per file, which costs it nothing worth counting. It reads
only the files of at most BABEL_MAX_ATOMS atoms: its default read of the 10^5-atom file takes
longer than the rest of the bench together.

Usage: /usr/bin/python3 bench/mmcif.py BUILD/bench/qz_bench_mmcif
       [--folder ../shared/data/real/mmcif] [--runs 3]
"""
import argparse
import gzip
import os
import shutil
import sys
import tempfile

import gemmi
from openbabel import openbabel as ob

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import qzbenchtiming as timing  # noqa: E402

ob.obErrorLog.SetOutputLevel(0)

SIZES = (10000, 100000)
BABEL_MAX_ATOMS = 20000


def atom_sites(path):
    return gemmi.read_structure(path)[0].count_atom_sites()


def build_large(source, path, target):
    """About target atoms: copies of the source's first model on a grid, with chain names of their
    own, written by gemmi."""
    structure = gemmi.read_structure(source, merge_chain_parts=False)
    model = structure[0]
    copies = max(1, target // model.count_atom_sites())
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


def gemmi_program(program):
    """gemmi's C++ bench program, built beside ours."""
    return os.path.join(os.path.dirname(os.path.abspath(program)), "qz_bench_mmcif_gemmi")


def time_ours(program, path, runs):
    """({"default", "plain"} Timings, atoms, {"default", "plain"} peak bytes) of our read program,
    each peak from a run of that read alone."""
    figures = timing.run_json([program, path, runs])
    peaks = {way: timing.run_json([program, path, 1, way])["peak_bytes"]
             for way in ("default", "plain")}
    return timing.passes_of(figures, ("default", "plain")), figures["atoms"], peaks


def time_gemmi(program, path, runs):
    """({"plain": Timing}, peak bytes) of gemmi's C++ read_structure."""
    figures = timing.run_json([gemmi_program(program), path, runs, "read"])
    return {"plain": timing.of_runs(figures["seconds"])}, figures["peak_bytes"]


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
    """Pins this process to its core, then yields (path, name, built) of the largest real mmCIF
    file and of the files of SIZES atoms built from its copies (in a temporary folder, gone when
    the loop ends)."""
    largest = largest_structure(args.folder)
    core = timing.pin_to_one_core()
    print("every side pinned to core %d, median of %d runs (range)" % (core, args.runs))
    with tempfile.TemporaryDirectory() as folder:
        # Every side reads the same text: a compressed file is timed as its text.
        plain = os.path.join(folder, os.path.basename(largest).replace(".gz", ""))
        with gzip.open(largest, "rb") if largest.endswith(".gz") else open(largest, "rb") as source:
            with open(plain, "wb") as text:
                shutil.copyfileobj(source, text)
        yield plain, os.path.basename(largest), False
        for size in SIZES:
            path = os.path.join(folder, "built_%d.cif" % size)
            copies = build_large(largest, path, size)
            yield path, "built (%d copies)" % copies, True


def print_growth(built, columns):
    """The growth exponent of each (side, column) and the peak memory per atom of each side
    between the first and the last built file; built holds (atoms, {side: {column: Timing}},
    {side: peak bytes}) of each."""
    (small_atoms, small, small_peaks), (large_atoms, large, large_peaks) = built[0], built[-1]
    counts = (small_atoms, large_atoms)
    print("growth exponent from %d to %d atoms: %s" % (small_atoms, large_atoms, ", ".join(
        "%s %s %.2f" % (side, column, timing.growth_exponent(
            small[side][column], large[side][column], small_atoms, large_atoms))
        for side, column in columns)))
    for side in small_peaks:
        print("peak memory of %s: %s" % (side, timing.memory_text(
            (small_peaks[side], large_peaks[side]), counts)))


def main():
    args = bench_arguments(__doc__, "qz_bench_mmcif")
    built = []
    for path, name, is_built in timed_structures(args):
        ours, atoms, peaks = time_ours(args.program, path, args.runs)
        gemmi_read, gemmi_peak = time_gemmi(args.program, path, args.runs)
        print("%s, %d atoms" % (name, atoms))
        rows = [("ours", ours, atoms), ("gemmi (C++)", gemmi_read, atoms)]
        if atoms <= BABEL_MAX_ATOMS:
            rows.append(("Open Babel (Python)", time_babel(path, args.runs), atoms))
        else:
            print("Open Babel not timed above %d atoms" % BABEL_MAX_ATOMS)
        timing.print_rows(rows, atoms, [("default", "default"), ("plain", "plain")], "atoms",
                          "at/s")
        if is_built:
            built.append((atoms, {"ours": ours, "gemmi": gemmi_read},
                          {"ours default": peaks["default"], "ours plain": peaks["plain"],
                           "gemmi": gemmi_peak}))
    print_growth(built, [("ours", "default"), ("ours", "plain"), ("gemmi", "plain")])
    return 0


if __name__ == "__main__":
    sys.exit(main())

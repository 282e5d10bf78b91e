#!/usr/bin/python3
"""Times reading a 10,000-entry drug-like Maestro file, plain (.mae) and gzip (.maegz), with our
QZMaestroReader (without perception and with the default perception, on 1, 2, 4 and 8 threads)
against maeparser alone (every block parsed, every atom and bond value touched), RDKit's
MaeMolSupplier and Open Babel's Maestro reader in the same run, and prints entries per second for
each reader and the ratios of ours to one thread of ours, to maeparser alone and to each peer. Then
the same for a file of copies of a real protein entry, and the times of single entries of 10^5 and
10^6 atoms read again in one process and as the first read of a fresh process, with maeparser's
time over ours, the peak memory per atom of each side and the growth exponent from one size to the
other (1: time linear in an entry's size).

The file is generated once per seed and cached: drug-like molecules (one fragment, 10 to 50 heavy
atoms, weight 150 to 600) drawn with the seed from the SMILES files RDKit ships, hydrogens added,
3D coordinates from ETKDG with the seed, written by Open Babel's Maestro writer (this RDKit has no
Maestro writer); entries cycle through the drawn molecules, each entry with a title of its own.

Each side reads every entry into a molecule and drops it; the peers do what comes closest to ours.
RDKit's MaeMolSupplier reads without sanitising and keeping hydrogens ("raw", beside ours without
perception) and with its default sanitising ("sanitized", beside the default perception); it runs
through Python, a microsecond or two per entry against the hundred its parse takes. Open Babel's
program reads each entry into a molecule and writes nothing ("-onul"), since its Python module
crashes on the second entry of any Maestro file; its start (loading its plugins), timed on a file
of the first entry alone, is taken off each of its runs.

Timing (bench/qzbenchtiming.py): every one-thread reader (ours on one thread, maeparser, RDKit,
Open Babel) runs pinned to the bench's one core, QZ_BENCH_CORE, at least three times; figures are
the median with the range of the runs, and each ratio (peer time over ours, above 1: we are faster;
one thread's time over N threads') carries the range the runs allow. maeparser alone and ours
without perception on one thread, the pair that says what our reader adds to the parse, are started
in turns, five starts of each, their runs pooled and the ratio of the two starts of each round
printed as well: the core slows by half for minutes at a time (other work on the machine), within
one program's runs too, and page faults do not explain it (ours takes some 2,200 per protein-file
process, all in its first run), so a slow spell must fall on both sides alike (and two benches run
at once share the highest core unless QZ_BENCH_CORE gives each one a core of its own). The threaded
runs need cores of their own: on a virtual machine the cores can differ in speed by half (seen
here: three of eight, which three changing within minutes), and a ratio would then tell which cores
the scheduler chose. Before each file the same CPU-bound loop is timed on each core, and ours on N
threads (N converting threads, the caller's among them, and one thread that cuts the text) runs on
the N + 1 fastest. Both C++ programs keep the memory they free for their next allocations
(QZBench::KeepFreedMemory): with glibc's defaults maeparser alone gave each protein entry's tables
back to the system and took some 240 page faults per entry for them again, and the cost of those
made its times, and the protein row's ratios, swing by half from run to run.

Usage: /usr/bin/python3 bench/maestro_read.py BUILD/bench/qz_bench_maestro_read [--entries 10000]
[--molecules 1500] [--seed 12] [--runs 3] [--cache FOLDER] [--copies 300]
The program qz_bench_maeparser_read is taken from the same folder.
"""
import argparse
import contextlib
import gzip
import math
import os
import random
import re
import statistics
import subprocess
import time

from openbabel import pybel
from rdkit import Chem, RDConfig, RDLogger
from rdkit.Chem import AllChem, Descriptors

import qzbenchtiming as timing

SMILES_FILES = [
    os.path.join(RDConfig.RDDataDir, "NCI", "first_5K.smi"),
    os.path.join(RDConfig.RDContribDir, "FreeWilson", "data", "CHEMBL2321810.smi"),
]


def drug_like(smiles):
    mol = Chem.MolFromSmiles(smiles)
    if mol is None or len(Chem.GetMolFrags(mol)) != 1:
        return None
    if not 10 <= mol.GetNumHeavyAtoms() <= 50 or not 150 <= Descriptors.MolWt(mol) <= 600:
        return None
    return mol


def candidates():
    seen = set()
    for path in SMILES_FILES:
        if not os.path.exists(path):
            continue
        with open(path) as lines:
            for line in lines:
                fields = line.split()
                if fields and fields[0] not in seen:
                    seen.add(fields[0])
                    yield fields[0]


def embedded(smiles_list, count, seed):
    """Up to count molecules with hydrogens and ETKDG coordinates, drawn in seeded order."""
    order = list(smiles_list)
    random.Random(seed).shuffle(order)
    params = AllChem.ETKDGv3()
    params.randomSeed = seed
    out = []
    for smiles in order:
        mol = drug_like(smiles)
        if mol is None:
            continue
        mol = Chem.AddHs(mol)
        if AllChem.EmbedMolecule(mol, params) != 0:
            continue
        out.append(mol)
        if len(out) == count:
            break
    return out


def generate(folder, entries, molecules, seed):
    """The cached .mae and .maegz of this size and seed, made when missing."""
    stem = os.path.join(folder, "druglike_%d_%d_%d" % (entries, molecules, seed))
    plain, packed = stem + ".mae", stem + ".maegz"
    if os.path.exists(plain) and os.path.exists(packed):
        return plain, packed
    os.makedirs(folder, exist_ok=True)
    RDLogger.DisableLog("rdApp.*")
    start = time.perf_counter()
    mols = embedded(candidates(), molecules, seed)
    if not mols:
        raise SystemExit("no SMILES files of RDKit found: " + ", ".join(SMILES_FILES))
    blocks = [Chem.MolToMolBlock(mol) for mol in mols]
    writer = pybel.Outputfile("mae", plain + ".part", overwrite=True)
    for i in range(entries):
        mol = pybel.readstring("mol", blocks[i % len(blocks)])
        mol.title = "entry %d" % (i + 1)
        writer.write(mol)
    writer.close()
    os.replace(plain + ".part", plain)
    with open(plain, "rb") as source, gzip.open(packed, "wb") as target:
        target.write(source.read())
    print("generated %d entries from %d molecules in %.0f s: %s (%.1f MB), %s (%.1f MB)" %
          (entries, len(mols), time.perf_counter() - start, plain, os.path.getsize(plain) / 1e6,
           packed, os.path.getsize(packed) / 1e6))
    return plain, packed


@contextlib.contextmanager
def pinned(cores):
    """This process on cores for the time of the block."""
    allowed = os.sched_getaffinity(0)
    os.sched_setaffinity(0, cores)
    try:
        yield
    finally:
        os.sched_setaffinity(0, allowed)


def core_speeds(cores):
    """The cores, fastest first, with the seconds of one probe loop on each (the fastest of
    three)."""
    seconds = {}
    for core in sorted(cores):
        with pinned({core}):
            best = None
            for _ in range(3):
                start = time.perf_counter()
                sum(i * i for i in range(1500000))
                elapsed = time.perf_counter() - start
                best = elapsed if best is None else min(best, elapsed)
        seconds[core] = best
    return sorted(seconds.items(), key=lambda item: item[1])


ALLOWED = set()  # the cores this process may use, before it pins itself to one; see main
CORES = []  # (core, probe seconds), fastest first; see time_cores


def time_cores():
    """Times the cores again: which of them are slow changes within minutes here."""
    CORES[:] = core_speeds(ALLOWED)
    return ("cores for the threaded runs, fastest first (probe seconds): " +
            ", ".join("%d %.3f" % c for c in CORES))


def run_json_on(threads, command):
    """The JSON line of command: on the bench's core for one thread, else on the threads + 1
    fastest cores (the threads and the one that cuts the text)."""
    if threads == 1:
        return timing.run_json(command)
    return timing.run_json(command, {core for core, _ in CORES[:threads + 1]})


def one_thread(read, runs):
    """(entries, Timing) of runs calls of read on the bench's core; read answers the entries."""
    entries = []
    seconds = timing.measure(lambda: entries.append(read()), runs)
    return entries[-1], seconds


def rdkit_reader(path, sanitize):
    def read():
        stream = gzip.open(path, "rb") if path.endswith("gz") else None
        supplier = Chem.MaeMolSupplier(stream if stream else path, sanitize=sanitize,
                                       removeHs=sanitize)
        entries = sum(1 for mol in supplier if mol is not None)
        if stream:
            stream.close()
        return entries
    return read


def first_entry(path, folder):
    """A plain file of the first entry of path, made when missing: Open Babel's start."""
    target = os.path.join(folder, "first_entry_of_" + os.path.basename(path).split(".")[0] +
                          ".mae")
    if not os.path.exists(target):
        with (gzip.open(path, "rt") if path.endswith("gz") else open(path)) as source:
            text = source.read()
        second = text.find("f_m_ct", text.index("f_m_ct") + 1)
        with open(target + ".part", "w") as out:
            out.write(text[:second] if second > 0 else text)
        os.replace(target + ".part", target)
    return target


def open_babel_reader(path, folder, runs):
    """(entries, Timing) of Open Babel's command-line program on path, each run less the median
    of its runs on the first entry alone (the program's start)."""
    def read(source):
        kind = "maegz" if source.endswith("gz") else "mae"
        start = time.perf_counter()
        result = subprocess.run(["obabel", "-i" + kind, source, "-onul"], check=True,
                                capture_output=True, text=True)
        seconds = time.perf_counter() - start
        match = re.search(r"(\d+) molecules? converted", result.stderr)
        if not match:
            raise RuntimeError("Open Babel read nothing from %s: %s" % (source, result.stderr))
        return int(match.group(1)), seconds

    start = timing.collect(lambda: read(first_entry(path, folder))[1], runs).median
    runs_read = [read(path) for _ in range(max(runs, timing.RUNS))]
    return runs_read[-1][0], timing.of_runs([seconds - start for _, seconds in runs_read])


def ours(program, path, perception, threads, runs):
    run = run_json_on(threads, [program, path, perception, threads, runs])
    return run["entries"], timing.of_runs(run["seconds"])


def maeparser_alone(program, path, runs):
    run = timing.run_json([program, path, runs])
    return run["entries"], timing.of_runs(run["seconds"])


def in_turns(commands, rounds):
    """(entries, Timing, start medians) of each one-thread command, the commands started in turns
    rounds times on the bench's core, the Timing of the runs of every start pooled and the medians
    of each start's runs in start order. This machine's core slows by half for minutes at a time
    (other work on it and on its neighbours), within one program's runs as well: one side timed
    after the other could meet a slow spell alone, while in turns each slow spell falls on both
    sides, and the starts of one round, back to back, mostly meet the same speed."""
    entries = [0] * len(commands)
    seconds = [[] for _ in commands]
    medians = [[] for _ in commands]
    for _ in range(rounds):
        for k, command in enumerate(commands):
            run = timing.run_json(command)
            entries[k] = run["entries"]
            seconds[k].extend(run["seconds"])
            medians[k].append(statistics.median(run["seconds"]))
    return [(entries[k], timing.of_runs(seconds[k]), medians[k]) for k in range(len(commands))]


REAL_PROTEIN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "shared",
                            "data", "real", "mae", "1kv1.maegz")


def protein_copies(folder, copies):
    """A plain file of copies of the real protein entry, made when missing; None without it."""
    path = os.path.join(folder, "protein_1kv1_x%d.mae" % copies)
    if os.path.exists(path):
        return path
    if not os.path.exists(REAL_PROTEIN):
        return None
    with gzip.open(REAL_PROTEIN, "rt") as source:
        text = source.read()
    start = text.index("f_m_ct")
    header, entry = text[:start], text[start:].rstrip() + "\n"
    os.makedirs(folder, exist_ok=True)
    with open(path + ".part", "w") as target:
        target.write(header)
        for _ in range(copies):
            target.write(entry)
    os.replace(path + ".part", path)
    return path


def large_entry(folder, atoms):
    """A plain file of one entry of about this many atoms (whole waters on a grid), made when
    missing."""
    waters = atoms // 3
    path = os.path.join(folder, "waters_%d_atoms.mae" % (3 * waters))
    if os.path.exists(path):
        return path
    os.makedirs(folder, exist_ok=True)
    side = int(round(waters ** (1.0 / 3.0))) + 1
    rows, bonds = [], []
    for w in range(waters):
        x, y, z = 3.1 * (w % side), 3.1 * (w // side % side), 3.1 * (w // (side * side))
        residue = w + 1
        for k, (element, dx, dy, name) in enumerate(((8, 0.0, 0.0, "O"), (1, 0.96, 0.0, "H1"),
                                                     (1, -0.24, 0.93, "H2"))):
            rows.append('%d %d %.4f %.4f %.4f 0 "%-4s" HOH %d W\n' % (
                3 * w + k + 1, element, x + dx, y + dy, z, name, residue))
        bonds.append("%d %d %d 1\n" % (2 * w + 1, 3 * w + 1, 3 * w + 2))
        bonds.append("%d %d %d 1\n" % (2 * w + 2, 3 * w + 1, 3 * w + 3))
    with open(path + ".part", "w") as target:
        target.write("{\n  s_m_m2io_version\n  :::\n  2.0.0\n}\n\nf_m_ct {\n  s_m_title\n  :::\n"
                     "  waters\n  m_atom[%d] {\n    i_m_atomic_number\n    r_m_x_coord\n"
                     "    r_m_y_coord\n    r_m_z_coord\n    i_m_formal_charge\n"
                     "    s_m_pdb_atom_name\n    s_m_pdb_residue_name\n    i_m_residue_number\n"
                     "    s_m_chain_name\n    :::\n" % len(rows))
        target.writelines(rows)
        target.write("    :::\n  }\n  m_bond[%d] {\n    i_m_from\n    i_m_to\n    i_m_order\n"
                     "    :::\n" % len(bonds))
        target.writelines(bonds)
        target.write("    :::\n  }\n}\n")
    os.replace(path + ".part", path)
    return path


THREADS = (1, 2, 4, 8)
# Starts of maeparser alone and of ours without perception on one thread, in turns (see in_turns).
TURNS = 5


def load():
    """The machine's load as uptime tells it: other work on the machine slows the threaded runs."""
    return "load %.2f %.2f %.2f on %d cores" % (os.getloadavg() + (os.cpu_count(),))


def compare(program, maeparser, path, peer_readers, runs, perceptions):
    """Times the peers, (name, (entries, Timing)) pairs after maeparser alone, and prints their
    rates and ours for each perception and thread count with the ratios."""
    print("\n%s, median of %d runs (range; maeparser alone and ours without perception on one "
          "thread: of %d runs, %d starts in turns), %s\n%s" % (
              os.path.basename(path), runs, runs * TURNS, TURNS, load(), time_cores()))
    (floor_entries, floor, floor_starts), (ours_entries, ours_alone, ours_starts) = in_turns(
        [[maeparser, path, runs], [program, path, "none", 1, runs]], TURNS)
    peers = [("maeparser alone", (floor_entries, floor))] + peer_readers
    print("%-28s %8s %-24s %11s | %-19s | %s" % (
        "reader", "entries", "seconds", "entries/s", "1 thread / this",
        " | ".join("%-19s" % (name + " / ours") for name, _ in peers)))
    for name, (entries, seconds) in peers:
        print("%-28s %8d %-24s %11.0f |" % (name, entries, seconds, entries / seconds.median))
    for perception in perceptions:
        one = None
        for threads in THREADS:
            if perception == "none" and threads == 1:
                entries, seconds = ours_entries, ours_alone
            else:
                entries, seconds = ours(program, path, perception, threads, runs)
            one = one or seconds
            ratios = " | ".join("%-19s" % timing.ratio_text(peer, seconds)
                                for _, (_, peer) in peers)
            print("%-28s %8d %-24s %11.0f | %-19s | %s" % (
                "ours %s, %d thread%s" % (perception, threads, "s" if threads > 1 else ""),
                entries, seconds, entries / seconds.median, timing.ratio_text(one, seconds),
                ratios))
    rounds = timing.of_runs([floor_seconds / our_seconds
                             for floor_seconds, our_seconds in zip(floor_starts, ours_starts)])
    print("maeparser alone / ours none, 1 thread, of the two starts of each round: "
          "%.2fx (%.2f-%.2f)" % rounds)


def peak_per_atom(command, atoms):
    """The peak resident memory per atom of one read in a fresh process."""
    return timing.run_json(command)["peak_bytes"] / atoms


def large_entries(program, maeparser, folder, runs):
    """Seconds for one entry of 10^5 and of 10^6 atoms, one thread, without perception: runs
    reads in one process ("warm": a read after the first reuses memory that the allocator kept,
    which it does for blocks below 32 MB only, so the 10^5 entry gains and the 10^6 one does not),
    and runs first reads in fresh processes ("first": every read touches new memory, as a
    program's first read of a file does); the medians, maeparser's time over ours, and the peak
    memory per atom of one first read. The warm reads of ours and of maeparser alone are started
    in turns (see in_turns), their runs pooled."""
    print("\nsingle large entries, median of %d runs (seconds; one thread, no perception; warm "
          "ours and maeparser: of %d runs, %d starts in turns), %s"
          % (runs, runs * TURNS, TURNS, load()))
    print("%-22s %10s %10s %10s | %10s %10s | %-28s | %s" % (
        "entry", "ours warm", "maeparser", "RDKit raw", "ours first", "maeparser",
        "maeparser / ours warm, first", "peak B/atom ours, maeparser"))
    first = lambda read_once: timing.collect(lambda: read_once()[1].median, runs)
    times = {}
    for atoms in (10 ** 5, 10 ** 6):
        path = large_entry(folder, atoms)
        (_, warm, _), (_, floor, _) = in_turns(
            [[program, path, "none", 1, runs], [maeparser, path, runs]], TURNS)
        timed = (warm, floor,
                 one_thread(rdkit_reader(path, False), runs)[1],
                 first(lambda: ours(program, path, "none", 1, 1)),
                 first(lambda: maeparser_alone(maeparser, path, 1)))
        times[atoms] = tuple(seconds.median for seconds in timed)
        ratios = "%.2fx, %.2fx" % (times[atoms][1] / times[atoms][0],
                                   times[atoms][4] / times[atoms][3])
        peaks = "%.0f, %.0f" % (peak_per_atom([program, path, "none", 1, 1], atoms),
                                peak_per_atom([maeparser, path, 1], atoms))
        print("%-22s %10.3f %10.3f %10.3f | %10.3f %10.3f | %-28s | %s" % (
            (os.path.basename(path),) + times[atoms] + (ratios, peaks)))
    growth = [big / small for big, small in zip(times[10 ** 6], times[10 ** 5])]
    print("%-22s %10.1f %10.1f %10.1f | %10.1f %10.1f" % (("10^6 / 10^5",) + tuple(growth)))
    print("%-22s %10.2f %10.2f %10.2f | %10.2f %10.2f" % (
        ("growth exponent",) + tuple(math.log10(ratio) for ratio in growth)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program", help="the qz_bench_maestro_read executable")
    parser.add_argument("--entries", type=int, default=10000, help="entries in the file")
    parser.add_argument("--molecules", type=int, default=1500, help="distinct molecules")
    parser.add_argument("--seed", type=int, default=12, help="seed of the draw and of ETKDG")
    parser.add_argument("--runs", type=int, default=timing.RUNS, help="runs per reader")
    parser.add_argument("--cache", default="maestro_read_cache", help="folder of generated files")
    parser.add_argument("--copies", type=int, default=300, help="protein entries in that file")
    args = parser.parse_args()
    runs = max(args.runs, timing.RUNS)
    maeparser = os.path.join(os.path.dirname(args.program), "qz_bench_maeparser_read")
    RDLogger.DisableLog("rdApp.*")
    ALLOWED.update(os.sched_getaffinity(0))
    print("one-thread readers pinned to core %d" % timing.pin_to_one_core())
    for path in generate(args.cache, args.entries, args.molecules, args.seed):
        peers = [("RDKit raw (Python)", one_thread(rdkit_reader(path, False), runs)),
                 ("RDKit sanitized (Python)", one_thread(rdkit_reader(path, True), runs)),
                 ("Open Babel (program)", open_babel_reader(path, args.cache, runs))]
        compare(args.program, maeparser, path, peers, runs, ("none", "default"))
    protein = protein_copies(args.cache, args.copies)
    if protein is None:
        print("\nno protein file at %s: the protein run is left out" % REAL_PROTEIN)
    else:
        peers = [("RDKit raw (Python)", one_thread(rdkit_reader(protein, False), runs))]
        compare(args.program, maeparser, protein, peers, runs, ("none", "default"))
    large_entries(args.program, maeparser, args.cache, runs)
    print("\nat the end: %s" % load())


if __name__ == "__main__":
    main()

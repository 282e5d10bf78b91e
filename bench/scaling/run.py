#!/usr/bin/python3
"""Times the read, write, perception, search and screen steps on large inputs, each at two sizes
a factor 4 to 10 apart, and prints per step the time and peak memory at both sizes and the growth
exponent log(t2/t1) / log(n2/n1). Times are processor seconds of the step, which the machine's
other work disturbs less than wall time: every program runs pinned to one core
(bench/qzbenchtiming.py: QZ_BENCH_CORE), and a time is the median of three to five runs, taken in
turn with the other size's so that both see the same load. Each step runs in a process of its own
(qz_bench_scaling, one JSON line), whose peak resident memory (getrusage ru_maxrss of the child)
is the step's.
Exits with 1 when an exponent reaches 1.25 or a step needs more than 1 GB.

The inputs: one aromatic ring of 10,002 and 100,002 atoms (a SMILES line c1ccc...c1); a V3000
chain with an absolute-stereo collection over all its atoms; a chain and a nested-branch SMILES
whose atoms all carry generic data, through QZB; the same chain and nested SMILES as search
queries (the search made, then matched against the molecule) and a query of many parts (waters,
each part's start chosen among the atoms left); polystyrene screened by the three
screen types; 2D layout of a star (one atom bonded to all others), of the chain, of the aromatic
ring, of a row of fused rings (one ring system), of a chain of glucose rings (one ring system each) and of as many separate glucose units (one
component each), and the layout with the macrocycle option of a plain ring far larger than a
macrocycle; carbon atoms on a cubic lattice 1.5 A apart as PDB HETATM records, read with the
default flavor (after-read perception); and copies of ubiquitin (1ubq, renumbered, one chain each)
through PDB read, every molecule writer (SD, QZB, PDB, MOL2, mmCIF, XYZ, JSON, CDX, MacroModel,
Maestro, SMILES, SLN, CSV, FASTA), each file but the SLN one (a format written only) read back,
and the three screens.

Where RDKit does the same job (reading the SMILES, the protein PDB and our SD file, writing
SMILES, fingerprinting), it is timed in the same run on both inputs, three runs each on the same
core, each in a Python process of its own that times only the step (one call on one large
molecule, so Python's share is nil): the last columns give its growth exponent and its time over
ours on the large input with the range of the runs (above 1: we are faster), or on the small one
("@n1") when it does not finish the large one within two minutes.

Usage: /usr/bin/python3 bench/scaling/run.py BUILD/bench/qz_bench_scaling [--cache DIR]
       [--only SUBSTRING] [--no-peers]
"""
import argparse
import json
import math
import os
import selectors
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from pdbcopies import CHAINS, write_copies  # noqa: E402
import qzbenchtiming as timing  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
UBIQUITIN = os.path.join(ROOT, "..", "shared", "data", "real", "pdb", "1ubq.pdb.gz")
MAX_EXPONENT = 1.25
MAX_BYTES = 1 << 30
PEER_TIMEOUT = 120
# Formats the system writes but does not read.
WRITE_ONLY = {"sln"}


# --- inputs -------------------------------------------------------------------------------------

def write_text(path, text):
    with open(path, "w") as out:
        out.write(text)


def aromatic_ring(n, path):
    write_text(path, "c1" + "c" * (n - 2) + "c1 ring\n")


def chain_smiles(n, path):
    write_text(path, "C" * n + " chain\n")


def nested_smiles(n, path):
    """n carbons, each after the first opening a branch that holds all the rest."""
    write_text(path, "C(" * (n - 1) + "C" + ")" * (n - 1) + " nested\n")


def star_smiles(n, path):
    """One carbon bonded to n - 1 others."""
    write_text(path, "C(" + ")(".join(["C"] * (n - 1)) + ") star\n")


def plain_ring(n, path):
    """One ring of n carbons with single bonds only."""
    write_text(path, "C1" + "C" * (n - 2) + "C1 plain ring\n")


def ring_ladder(n, path):
    """About n carbons in one ring system: six-membered rings fused in a row, each sharing one bond
    with the ring before and one with the ring after, so that two ring closures are open at most."""
    parts = ["C1CCC2C(C1)"]
    open_digit = 2
    for _ in range(max(0, (n - 10) // 4)):
        parts.append("CC%dC(C%d)" % (3 - open_digit, open_digit))
        open_digit = 3 - open_digit
    parts.append("CCCC%d" % open_digit)
    write_text(path, "".join(parts) + " ring ladder\n")


def waters(n, path):
    """n water molecules in one SMILES line: a query of n parts."""
    write_text(path, ".".join(["O"] * n) + " waters\n")


def polystyrene(n, path):
    """About n heavy atoms: styrene units of eight."""
    write_text(path, "CC(c1ccccc1)" * max(1, n // 8) + " polystyrene\n")


GLUCOSE_UNIT = "C1OC(CO)C(O)C(O)C1O"  # eleven heavy atoms with the link oxygen


def glucose_chain(n, path):
    """About n heavy atoms: glucose rings joined through their ring-closing carbon's oxygen, one
    ring system each."""
    write_text(path, GLUCOSE_UNIT * max(1, n // 11) + " glucose chain\n")


def glucose_pieces(n, path):
    """About n heavy atoms: separate glucose units, one component each."""
    write_text(path, ".".join([GLUCOSE_UNIT] * max(1, n // 11)) + " glucose pieces\n")


def v3000_chain(n, path):
    """A carbon chain in a V3000 record with one absolute-stereo collection over every atom; the
    long collection line is continued as the format allows."""
    lines = ["chain", "  bench", "", "  0  0  0     0  0            999 V3000",
             "M  V30 BEGIN CTAB", "M  V30 COUNTS %d %d 0 0 0" % (n, n - 1),
             "M  V30 BEGIN ATOM"]
    for i in range(1, n + 1):
        lines.append("M  V30 %d C %.4f %.4f 0 0" % (i, 1.3 * i, 0.75 * (i % 2)))
    lines.append("M  V30 END ATOM")
    lines.append("M  V30 BEGIN BOND")
    for i in range(1, n):
        lines.append("M  V30 %d 1 %d %d" % (i, i, i + 1))
    lines.append("M  V30 END BOND")
    lines.append("M  V30 BEGIN COLLECTION")
    words = ["MDLV30/STEABS", "ATOMS=(%d" % n] + [str(i) for i in range(1, n + 1)]
    words[-1] += ")"
    line = "M  V30"
    for word in words:
        if len(line) + 1 + len(word) > 78:
            lines.append(line + " -")
            line = "M  V30"
        line += " " + word
    lines.append(line)
    lines += ["M  V30 END COLLECTION", "M  V30 END CTAB", "M  END", "$$$$"]
    write_text(path, "\n".join(lines) + "\n")


def carbon_lattice(n, path):
    """About n carbon atoms on a cubic lattice 1.5 A apart, as HETATM records, one residue per
    lattice row."""
    side = max(2, round(n ** (1.0 / 3.0)))
    serial = 0
    with open(path, "w") as out:
        for i in range(side):
            for j in range(side):
                row = i * side + j
                for k in range(side):
                    serial += 1
                    out.write("HETATM%5d  C   GRD %s%4d    %8.3f%8.3f%8.3f  1.00  0.00           C\n"
                              % (serial % 100000, CHAINS[row // 10000 % len(CHAINS)],
                                 row % 10000, 1.5 * i, 1.5 * j, 1.5 * k))
        out.write("END\n")


# --- peers --------------------------------------------------------------------------------------

RDKIT_PRELUDE = """
import sys, time
from rdkit import Chem, RDLogger
RDLogger.DisableLog("rdApp.*")
path = sys.argv[1]
"""

PEERS = {
    "smiles-read": "start = time.process_time()\n"
                   "mol = Chem.MolFromSmiles(open(path).read().split()[0])\n",
    "sd-read": "start = time.process_time()\n"
               "mols = [m for m in Chem.ForwardSDMolSupplier(path, removeHs=False)]\n",
    "pdb-read": "start = time.process_time()\n"
                "mol = Chem.MolFromPDBFile(path, removeHs=False)\n",
    "smiles-write": "mol = Chem.MolFromPDBFile(path, removeHs=False)\n"
                    "start = time.process_time()\n"
                    "text = Chem.MolToSmiles(mol)\n",
    "fingerprint": "mol = Chem.MolFromPDBFile(path, removeHs=False) if path.endswith('.pdb') "
                   "else Chem.MolFromSmiles(open(path).read().split()[0])\n"
                   "start = time.process_time()\n"
                   "fp = Chem.PatternFingerprint(mol)\n",
}


def time_peer(kind, path):
    """Timing of RDKit's step over timing.RUNS runs, or None when a run fails or times out."""
    script = RDKIT_PRELUDE + PEERS[kind] + "print(time.process_time() - start)\n"
    seconds = []
    for _ in range(timing.RUNS):
        try:
            result = subprocess.run([sys.executable, "-c", script, path], capture_output=True,
                                    text=True, timeout=PEER_TIMEOUT)
            seconds.append(float(result.stdout.split()[-1]))
        except (subprocess.TimeoutExpired, ValueError, IndexError):
            return None
    return timing.of_runs(seconds)


# --- running ------------------------------------------------------------------------------------

def run_child(argv):
    """Popen and wait4 in one, so the child's rusage is its own."""
    read_end, write_end = os.pipe()
    err_read, err_write = os.pipe()
    pid = os.fork()
    if pid == 0:
        os.dup2(write_end, 1)
        os.dup2(err_write, 2)
        os.close(read_end)
        os.close(err_read)
        try:
            os.execv(argv[0], argv)
        finally:
            os._exit(127)
    os.close(write_end)
    os.close(err_write)
    chunks = {read_end: [], err_read: []}
    selector = selectors.DefaultSelector()
    for fd in chunks:
        selector.register(fd, selectors.EVENT_READ)
    open_fds = set(chunks)
    while open_fds:
        for key, _ in selector.select():
            data = os.read(key.fd, 65536)
            if data:
                chunks[key.fd].append(data)
            else:
                selector.unregister(key.fd)
                os.close(key.fd)
                open_fds.discard(key.fd)
    _, status, usage = os.wait4(pid, 0)
    out = b"".join(chunks[read_end]).decode()
    err = b"".join(chunks[err_read]).decode(errors="replace")
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.stderr.write(err[-2000:])
        raise RuntimeError("%s failed with %d" % (" ".join(argv), code))
    figures = json.loads(out.strip().splitlines()[-1])
    return figures, usage.ru_maxrss * 1024, err.count("\n")


def measure(argvs, key):
    """Both sizes' runs taken in turn, so that both see the same load on the machine: per size
    the Timing of three to five runs (no more once they have taken three seconds in all), the
    largest peak and the warning lines of the last run."""
    seconds, peak, warnings = [[] for _ in argvs], [0] * len(argvs), [0] * len(argvs)
    spent = 0.0
    for turn in range(5):
        for i, argv in enumerate(argvs):
            figures, bytes_used, warnings[i] = run_child(argv)
            seconds[i].append(figures[key])
            peak[i] = max(peak[i], bytes_used)
            spent += figures[key]
        if turn + 1 >= timing.RUNS and spent >= 3.0:
            break
    return [timing.of_runs(values) for values in seconds], peak, warnings


def at_least(seconds, floor=1e-6):
    """The Timing with no figure below floor, so that a ratio over it stays finite."""
    return timing.Timing(*(max(value, floor) for value in seconds))


class Case:
    def __init__(self, name, sizes, make, argv, key="seconds", peer=None, input_index=0):
        self.name, self.sizes, self.make, self.argv = name, sizes, make, argv
        self.key, self.peer, self.input_index = key, peer, input_index


def cases(program, cache):
    def path(stem, n, ext):
        return os.path.join(cache, "%s-%d.%s" % (stem, n, ext))

    def made(maker, stem, ext):
        def make(n):
            target = path(stem, n, ext)
            if not os.path.exists(target):
                maker(n, target + ".part")
                os.replace(target + ".part", target)
            return [target]
        return make

    def then(make_input, *steps_out):
        """The input, then the outputs of steps run once before (write steps that later steps read)."""
        def make(n):
            files = make_input(n)
            for argv_of in steps_out:
                argv = argv_of(files, n)
                if not os.path.exists(argv[-1]):
                    run_child([program] + argv)
                files.append(argv[-1])
            return files
        return make

    ring = made(aromatic_ring, "ring", "smi")
    chain = made(chain_smiles, "chain", "smi")
    nested = made(nested_smiles, "nested", "smi")
    water = made(waters, "waters", "smi")
    styrene = made(polystyrene, "polystyrene", "smi")
    glucose = made(glucose_chain, "glucose", "smi")
    star = made(star_smiles, "star", "smi")
    plain = made(plain_ring, "plain-ring", "smi")
    ladder = made(ring_ladder, "ring-ladder", "smi")
    pieces = made(glucose_pieces, "glucose-pieces", "smi")
    v3000 = made(v3000_chain, "v3000", "sdf")
    lattice = made(carbon_lattice, "lattice", "pdb")
    protein = made(lambda n, target: write_copies(UBIQUITIN, n, target), "ubiquitin", "pdb")
    # Every format with a writer, as the first molecule of the protein file is written to it and
    # read back; RDKit is timed beside where it does the same job.
    # (label, extension, RDKit's write step, RDKit's read step)
    written_formats = [("SD", "sdf", None, "sd-read"), ("QZB", "qzb", None, None),
                       ("PDB", "pdb", None, None), ("MOL2", "mol2", None, None),
                       ("mmCIF", "cif", None, None), ("XYZ", "xyz", None, None),
                       ("JSON", "json", None, None), ("CDX", "cdx", None, None),
                       ("MacroModel", "mmd", None, None), ("Maestro", "mae", None, None),
                       ("SMILES", "smi", "smiles-write", "smiles-read"), ("SLN", "sln", None, None),
                       ("CSV", "csv", None, None), ("FASTA", "fasta", None, None)]
    protein_written = then(
        protein, *[lambda files, n, ext=ext: ["write", files[0], path("ubiquitin", n, "out." + ext)]
                   for _, ext, _, _ in written_formats])

    result = [
        Case("aromatic ring, SMILES read", (10002, 100002), ring, lambda f: ["read", f[0]],
             peer="smiles-read"),
        Case("V3000 chain + stereo collection, read", (10000, 100000), v3000,
             lambda f: ["read", f[0]]),
        Case("QZB read, chain, data on every atom", (10000, 100000), chain,
             lambda f: ["qzb-atom-data", f[0], f[0] + ".qzb"]),
        Case("QZB read, nested branches, data on every atom", (10000, 100000), nested,
             lambda f: ["qzb-atom-data", f[0], f[0] + ".qzb"]),
        Case("search plan, chain query", (10000, 100000), chain, lambda f: ["plan", f[0]]),
        Case("search match, chain query", (10000, 100000), chain, lambda f: ["plan", f[0]],
             key="match_s"),
        Case("search plan, nested-branch query", (10000, 100000), nested,
             lambda f: ["plan", f[0]]),
        Case("search plan, many-part query (waters)", (10000, 100000), water,
             lambda f: ["plan", f[0]]),
        Case("Molecule screen, polystyrene", (10000, 100000), styrene,
             lambda f: ["screen", "1", f[0]], peer="fingerprint"),
        Case("MDL screen, polystyrene", (10000, 100000), styrene, lambda f: ["screen", "2", f[0]]),
        Case("SMARTS screen, polystyrene", (10000, 100000), styrene,
             lambda f: ["screen", "3", f[0]]),
        Case("star, 2D layout", (10000, 100000), star, lambda f: ["layout", f[0]]),
        Case("chain, 2D layout", (10000, 100000), chain, lambda f: ["layout", f[0]]),
        Case("aromatic ring, 2D layout", (10002, 100002), ring, lambda f: ["layout", f[0]]),
        Case("plain ring, 2D layout with macrocycles", (10000, 100000), plain,
             lambda f: ["layout-macrocycle", f[0]]),
        Case("fused ring ladder, 2D layout", (10000, 100000), ladder, lambda f: ["layout", f[0]]),
        Case("glucose chain, 2D layout", (20000, 200000), glucose, lambda f: ["layout", f[0]]),
        Case("glucose pieces, 2D layout", (20000, 200000), pieces, lambda f: ["layout", f[0]]),
        Case("carbon lattice, PDB read (default flavor)", (10000, 100000), lattice,
             lambda f: ["read", f[0]]),
        Case("protein, PDB read (default flavor)", (25000, 100000), protein,
             lambda f: ["read", f[0]], peer="pdb-read"),
    ]
    for index, (label, ext, write_peer, read_peer) in enumerate(written_formats, start=1):
        result.append(Case("protein, %s write" % label, (25000, 100000), protein,
                           lambda f, ext=ext: ["write", f[0], f[0] + ".timed." + ext],
                           peer=write_peer))
        if ext not in WRITE_ONLY:
            result.append(Case("protein, %s read back" % label, (25000, 100000), protein_written,
                               lambda f, index=index: ["read", f[index]], peer=read_peer,
                               input_index=index))
    result += [
        Case("protein, Molecule screen", (25000, 100000), protein,
             lambda f: ["screen", "1", f[0]], peer="fingerprint"),
        Case("protein, MDL screen", (25000, 100000), protein, lambda f: ["screen", "2", f[0]]),
        Case("protein, SMARTS screen", (25000, 100000), protein,
             lambda f: ["screen", "3", f[0]]),
    ]
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("program")
    parser.add_argument("--cache", help="folder for the generated inputs (default: a temporary one)")
    parser.add_argument("--only", help="run only the steps whose name holds this text")
    parser.add_argument("--no-peers", action="store_true", help="time no RDKit step")
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    temporary = None
    if args.cache:
        os.makedirs(args.cache, exist_ok=True)
        cache = args.cache
    else:
        temporary = tempfile.TemporaryDirectory(prefix="qz_bench_scaling_")
        cache = temporary.name

    print("every program pinned to core %d; medians of 3 to 5 runs" % timing.pin_to_one_core())
    header = "%-48s %9s %9s %8s %8s %7s %7s %6s %6s %-22s" % (
        "step", "n1", "n2", "t1 s", "t2 s", "MB1", "MB2", "exp", "RDKit", "RDKit/us (range)")
    print(header)
    print("-" * len(header))
    failures = []
    for case in cases(program, cache):
        if args.only and args.only not in case.name:
            continue
        inputs = [case.make(n) for n in case.sizes]
        times, peaks, warnings = measure([[program] + case.argv(files) for files in inputs],
                                         case.key)
        (n1, n2), (m1, m2), w2 = case.sizes, peaks, warnings[1]
        t1, t2 = (seconds.median for seconds in times)
        files = inputs[1]
        exponent = math.log(max(t2, 1e-4) / max(t1, 1e-4)) / math.log(n2 / n1)
        peer_exponent, ratio = "", ""
        if case.peer and not args.no_peers:
            p1 = time_peer(case.peer, inputs[0][case.input_index])
            p2 = time_peer(case.peer, files[case.input_index]) if p1 is not None else None
            if p2 is not None:
                peer_exponent = "%.2f" % (math.log(max(p2.median, 1e-4) / max(p1.median, 1e-4)) /
                                          math.log(n2 / n1))
                ratio = timing.ratio_text(p2, at_least(times[1]))
            elif p1 is not None:
                ratio = timing.ratio_text(p1, at_least(times[0])) + "@n1"
            else:
                ratio = "timeout"
        note = " (%d warning lines)" % w2 if w2 > 20 else ""
        print("%-48s %9d %9d %8.3f %8.3f %7.0f %7.0f %6.2f %6s %-22s%s" % (
            case.name, n1, n2, t1, t2, m1 / 1e6, m2 / 1e6, exponent, peer_exponent, ratio, note),
            flush=True)
        if exponent >= MAX_EXPONENT:
            failures.append("%s: exponent %.2f" % (case.name, exponent))
        if max(m1, m2) > MAX_BYTES:
            failures.append("%s: %.0f MB" % (case.name, max(m1, m2) / 1e6))
    if failures:
        print("\nOver the bounds (exponent below %.2f, at most 1 GB):" % MAX_EXPONENT)
        for failure in failures:
            print("  " + failure)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

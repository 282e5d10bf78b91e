"""Large PDB inputs built from a real file: copies of its first model, each shifted on a grid and
given its own chain ID (residue numbers moved on once the chain IDs run out), with serial numbers
running on. Shared by the PDB and the scaling benches; needs nothing beyond the standard library."""
import gzip

CHAINS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
# Serial numbers have five columns.
MAX_ATOMS = 99999


def first_model_atoms(path):
    """The ATOM and HETATM lines of the first model, padded to 80 columns; path may be gzipped."""
    lines = []
    with (gzip.open(path, "rt") if path.endswith(".gz") else open(path)) as handle:
        for line in handle:
            if line.startswith(("ATOM  ", "HETATM")):
                lines.append(line.rstrip("\n").ljust(80))
            elif line.startswith("ENDMDL") and lines:
                break
    return lines


def write_copies(source, atoms, path):
    """About atoms atoms (at most MAX_ATOMS): copies of the first model of source on a grid 60 A
    apart, one chain each, a TER after each copy. Returns the number of atoms written."""
    model = first_model_atoms(source)
    copies = max(1, min(atoms, MAX_ATOMS) // len(model))
    span = max(int(line[22:26]) for line in model) + 1
    serial = 0
    with open(path, "w") as out:
        for copy in range(copies):
            dx, dy = 60.0 * (copy % 10), 60.0 * (copy // 10)
            shift = span * (copy // len(CHAINS))
            for line in model:
                serial += 1
                x, y = float(line[30:38]) + dx, float(line[38:46]) + dy
                out.write("%s%5d%s%s%4d%s%8.3f%8.3f%s\n" % (
                    line[:6], serial, line[11:21], CHAINS[copy % len(CHAINS)],
                    int(line[22:26]) + shift, line[26:30], x, y, line[46:]))
            out.write("TER\n")
        out.write("END\n")
    return serial

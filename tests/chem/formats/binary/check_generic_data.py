"""An independent reader of QZB generic-data records, written from the record layout alone: it
decodes the record that qz_qzb_generic_data writes and the hand-reversed fixture, and compares
every entry with the values expected here.

Usage: check_generic_data.py TOOL FIXTURE   (prints "N passed, M failed"; exit 1 on a failure)
"""
import math
import struct
import subprocess
import sys

# Record names that travel as one code byte.
WELL_KNOWN = {1: "QZBasePOD"}
WELL_KNOWN.update({code: name for code, name in enumerate([
    "QZMolBase", "QZMCMolBase", "QZAtomPOD", "QZBondPOD", "QZConfPOD", "QZConfSDData",
    "QZMCMolCartConf", "QZMolAtomNames", "QZMolAtomTypes", "QZMolCT", "QZMolFloatCoord",
    "QZMolPartialCharge", "QZMolRadii", "QZMolResidue", "QZMolSDData", "QZMolTitle",
    "QZConfTitle", "MDLParity", "QZBondStereo", "QZMolComment", "QZConfEnergy", "QZBase",
    "QZMolDimension", "QZConfDimension", "zQZMCMolBase", "QZMolAtomIntType", "QZMolBondIntType",
    "QZMolRotor", "QZConfTorsion", "QZMCMolRotorCart", "QZMolEnergy", "QZStyleList",
    "QZStyleMap", "QZStyleAtomID", "QZStyleConfs", "QZStyleID", "QZMCMolCartConfHalfFloat",
    "QZMCMolCartConfDouble", "QZConfTorsionHalfFloat", "QZConfTorsionDouble",
    "QZConfTorsionCompressed", "QZConfTorsionHalfFloatCompressed",
    "QZConfTorsionDoubleCompressed", "QZContainer", "QZGroup", "zstdQZMCMolBase",
    "QZPrimarySubSearchScreen"], start=10)})

# kind: (struct letter of one element, element size, which marker governs, layout)
#   layout "scalar": one element; "sized": Length then elements; "marked": own marker byte,
#   Length, elements.
KINDS = {
    1: ("i", 4, "int", "scalar"), 2: ("B", 1, None, "scalar"), 3: ("B", 1, None, "sized"),
    4: ("f", 4, "float", "scalar"), 5: ("f", 4, "float", "sized"), 6: ("c", 1, None, "sized"),
    7: ("B", 1, None, "sized"), 8: ("d", 8, "float", "scalar"), 16: ("s", 1, None, "sized"),
    17: ("d", 8, "float", "sized"), 18: ("e", 2, "own", "marked"), 32: ("i", 4, "int", "sized"),
    64: ("I", 4, "int", "sized"), 80: ("B", 1, None, "sized"), 81: ("c", 1, None, "sized"),
    82: ("B", 1, None, "sized"), 83: ("h", 2, "own", "marked"), 84: ("H", 2, "own", "marked"),
    85: ("i", 4, "int", "sized"), 86: ("I", 4, "int", "sized"), 87: ("f", 4, "float", "sized"),
    88: ("d", 8, "float", "sized"), 97: ("e", 2, "own", "marked"),
}


class Reader:
    def __init__(self, data):
        self.data = data
        self.at = 0

    def left(self):
        return len(self.data) - self.at

    def byte(self):
        if self.at >= len(self.data):
            raise ValueError("ran out of bytes")
        self.at += 1
        return self.data[self.at - 1]

    def take(self, count):
        if count > self.left():
            raise ValueError("ran out of bytes")
        self.at += count
        return self.data[self.at - count:self.at]

    def length(self):
        # 7-bit groups, least significant first; the LAST byte is the one with bit 7 set.
        value = 0
        for i in range(10):
            b = self.byte()
            value |= (b & 0x7F) << (7 * i)
            if b & 0x80:
                return value
        raise ValueError("unterminated length")

    def tag(self):
        code = self.byte()
        if code == 0:
            return self.take(self.length()).decode("latin-1")
        return WELL_KNOWN.get(code, "UnknownQZB%d" % code)


def decode_values(raw, letter, size, swap):
    count = len(raw) // size
    if letter == "s":
        return raw.decode("utf-8")
    if letter == "c":
        return raw.decode("latin-1")
    order = ">" if swap else "<"
    return list(struct.unpack(order + letter * count, raw[:count * size]))


def decode_body(data):
    """The entries of a generic-data body as a list of (name, kind, value)."""
    body = Reader(data)
    swap = {"int": body.byte() != 1, "float": body.byte() != ord("?")}
    entries = []
    while body.left():
        name = body.tag()
        kind = body.byte()
        if kind == 96:
            body.tag()  # "!HandledQZBTag:" and the name
            if body.byte() != ord("Q"):
                raise ValueError("nested record without its check byte")
            entries.append((name, kind, decode_record(Reader(body.take(body.length())))))
            continue
        letter, size, marker, layout = KINDS[kind]
        own_swap = swap.get(marker, False)
        if layout == "marked":
            own_swap = body.byte() != 1
        raw = body.take(size if layout == "scalar" else body.length())
        values = decode_values(raw, letter, size, own_swap)
        entries.append((name, kind, values[0] if layout == "scalar" else values))
    return entries


def decode_record(reader):
    """One record: (name, its decoded payload)."""
    name = reader.tag()
    payload = Reader(reader.take(reader.length()))
    if name == "QZBasePOD":
        return name, decode_body(payload.data)
    if name.startswith("QZBase"):
        # A typed data record: the entry's name, then the value's own record.
        entry = payload.tag()
        return name, entry, decode_record(payload) if payload.left() else None
    children = []
    while payload.left():
        children.append(decode_record(payload))
    return name, children


EXPECTED = [
    ("int", 1, -7), ("uint", 1, 4000000000 - 2**32), ("true", 2, 1),
    ("bool_array", 3, [1, 0, 1]), ("float", 4, 1.5), ("float_array", 5, [0.25, -2.0]),
    ("char_array", 6, "abc"), ("uchar_array", 7, [0, 200, 255]), ("double", 8, -1e300),
    ("text", 16, "h\u00e9llo"), ("double_array", 17, [3.25, -0.5]), ("half_array", 18, [1.0, -2.5]),
    ("int_array", 32, [1, -2, 3]), ("uint_array", 64, [4000000000]),
    ("bool_vector", 80, [0, 1, 1]), ("char_vector", 81, "xy"), ("uchar_vector", 82, [1, 254]),
    ("short_vector", 83, [-1, 300]), ("ushort_vector", 84, [65535, 2]),
    ("int_vector", 85, [-5, 5]), ("empty_int_vector", 85, []),
    ("uint_vector", 86, [7, 4294967295]), ("float_vector", 87, [0.5, -8.0]),
    ("double_vector", 88, [1e-300, 2.0]), ("half_vector", 97, [0.5]), ("UnknownQZB7", 1, 9),
    ("note", 96, ("QZBaseQZAnnotation", "note",
                  ("QZAnnotation", [("QZBasePOD", [("n", 1, 5), ("why", 16, "kept")])]))),
]

EXPECTED_REVERSED = [
    ("count", 1, 258), ("ratio", 4, 1.5), ("energy", 8, -2.25), ("ids", 85, [1, -1]),
    ("xyz", 88, [0.5, 3.0]), ("charges", 5, [-0.5, 0.25]), ("flags", 84, [0x0102]),
    ("name", 16, "abc"),
]


def same(a, b):
    if isinstance(a, float) or isinstance(b, float):
        return a == b and math.copysign(1, a) == math.copysign(1, b)
    if isinstance(a, (list, tuple)) and isinstance(b, (list, tuple)):
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    return a == b


def compare(what, entries, expected):
    passed = failed = 0
    if [e[0] for e in entries] != [e[0] for e in expected]:
        print("%s: entry names differ: %s" % (what, [e[0] for e in entries]))
        return 0, 1
    for got, want in zip(entries, expected):
        if same(list(got), list(want)):
            passed += 1
        else:
            failed += 1
            print("%s: %s read as %r, expected %r" % (what, want[0], got, want))
    return passed, failed


def main():
    tool, fixture = sys.argv[1], sys.argv[2]
    record = Reader(subprocess.run([tool], check=True, stdout=subprocess.PIPE).stdout)
    name, entries = decode_record(record)
    passed, failed = compare("written record", entries, EXPECTED)
    if name != "QZBasePOD" or record.left():
        failed += 1
        print("the tool wrote %r with %d bytes after it" % (name, record.left()))
    with open(fixture, encoding="ascii") as f:
        hex_text = " ".join(line for line in f if not line.startswith("#"))
    more = compare("reversed fixture", decode_body(bytes.fromhex(hex_text)), EXPECTED_REVERSED)
    passed, failed = passed + more[0], failed + more[1]
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

"""An independent decoder of the design-unit and receptor records, written from their layout
alone: it decodes the group records that qz_du_payload writes, checks every field against the
values the tool's fixture sets, writes the same unit back with every number stored byte-reversed
(markers 0x41, 0x81 and 0x21) for the tool to read, and hands the tool truncated copies, which
must be refused cleanly.

Usage: check_du_payload.py TOOL WORKDIR   (prints "N passed, M failed"; exit 1 on a failure)
"""
import gzip
import json
import os
import struct
import subprocess
import sys

class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, condition, what):
        if condition:
            self.passed += 1
        else:
            self.failed += 1
            print("FAILED:", what)


class Reader:
    """Bytes consumed front to back; running out raises ValueError."""

    def __init__(self, data):
        self.data = data
        self.at = 0

    def left(self):
        return len(self.data) - self.at

    def take(self, count):
        if count > self.left():
            raise ValueError("ran out of bytes")
        self.at += count
        return self.data[self.at - count:self.at]

    def byte(self):
        return self.take(1)[0]

    # Record framing: base-128 groups, low first, the last byte with its high bit set.
    def length(self):
        value, shift = 0, 0
        for _ in range(10):
            b = self.byte()
            value |= (b & 0x7F) << shift
            shift += 7
            if b & 0x80:
                return value
        raise ValueError("length without an end")

    def tag(self):
        code = self.byte()
        if code:
            return code
        return self.take(self.length()).decode()

    def record(self):
        name = self.tag()
        return name, self.take(self.length())

    # Marked values.
    def marker(self):
        m = self.byte()
        if m & 0x1F != 1:
            raise ValueError("bad marker %#x" % m)
        return m

    def number(self, letter, size, flag):
        m = self.marker()
        raw = self.take(size)
        return struct.unpack(("<" if not m & flag else ">") + letter, raw)[0]

    def int32(self):
        return self.number("i", 4, 0x40)

    def uint32(self):
        return self.number("I", 4, 0x40)

    def float32(self):
        return self.number("f", 4, 0x80)

    def float64(self):
        return self.number("d", 8, 0x80)

    def boolean(self):
        self.marker()
        return self.byte() != 0

    def char(self):
        self.marker()
        return chr(self.byte())

    def string(self):
        m = self.marker()
        size = struct.unpack("<I" if not m & 0x40 else ">I", self.take(4))[0]
        return self.take(size)


def records(data):
    reader = Reader(data)
    found = []
    while reader.left():
        found.append(reader.record())
    return found


def decode_grid(r, named):
    grid = {"name": r.string().decode() if named else None}
    grid["dims"] = [r.uint32() for _ in range(3)]
    grid["spacing"] = r.float32()
    grid["mid"] = [r.float32() for _ in range(3)]
    m = r.marker()
    count = grid["dims"][0] * grid["dims"][1] * grid["dims"][2]
    order = ">" if m & 0x80 else "<"
    grid["values"] = list(struct.unpack(order + "%df" % count, r.take(4 * count)))
    return grid


def decode_constraints(r):
    constraints = []
    for _ in range(r.uint32()):
        c = {"name": r.string().decode(), "type": r.uint32(), "enabled": r.boolean(),
             "atom": r.string().decode(), "residue": r.string().decode(),
             "occupancy": r.float32(), "bfactor": r.float32(),
             "numbers": [r.int32() for _ in range(5)], "alt": r.char(), "sequence": r.int32(),
             "chain": r.string().decode(), "subchain": r.string().decode(),
             "insert": r.char(), "het": r.boolean()}
        constraints.append(c)
    return constraints


def decode_receptor(payload):
    r = Reader(payload)
    receptor = {"kinds": [], "named": []}
    while r.left():
        kind = r.int32()
        section = Reader(r.take(r.uint32()))
        receptor["kinds"].append(kind)
        if kind == 1:
            receptor["grid"] = decode_grid(section, False)
        elif kind == 2:
            receptor["inner"] = section.float32()
        elif kind == 3:
            receptor["outer"] = section.float32()
        elif kind == 4:
            receptor["text"] = section.string().decode()
        elif kind == 6:
            receptor["number"] = section.int32()
        elif kind == 7:
            receptor["named"].append(decode_grid(section, True))
        elif kind == 8:
            receptor["constraints"] = decode_constraints(section)
        elif kind == 9:
            receptor["predicate"] = section.string().decode()
    return receptor


def decode_payload(payload):
    r = Reader(payload)
    unit = {"title": r.string().decode()}
    unit["tags"] = {}
    for _ in range(r.uint32()):
        key = r.uint32()
        unit["tags"][key] = r.string().decode()
    unit["components"] = [(r.uint32(), r.string()) for _ in range(r.uint32())]
    unit["lists"] = []
    for _ in range(r.uint32()):
        count, key = r.uint32(), r.uint32()
        unit["lists"].append((key, [r.string() for _ in range(count)]))
    unit["target"] = r.uint32()
    unit["site"] = [r.string().decode() for _ in range(r.uint32())] if r.boolean() else None
    unit["structure"] = r.string() if r.boolean() else None
    unit["quality"] = None
    if r.boolean():
        unit["quality"] = r.string().decode() if r.boolean() else ""
    unit["transforms"] = [r.float64() for _ in range(12)] if r.boolean() else None
    unit["flag"] = r.boolean()
    unit["symmetry"] = r.uint32() if r.boolean() else None
    unit["alt"] = r.string().decode() if r.boolean() else None
    unit["word"] = r.uint32()
    unit["receptor"] = None
    if r.left() and r.boolean():
        name, body = r.record()
        if name != "Receptor":
            raise ValueError("nested record %r" % name)
        unit["receptor"] = decode_receptor(body)
    return unit


def decode_group(data):
    r = Reader(data)
    if r.tag() != "QZDesignUnit":
        raise ValueError("not a design unit")
    nested = records(r.take(r.length()))
    if r.left():
        raise ValueError("bytes after the group")
    payloads = [body for name, body in nested if name == "QZDesignUnitData_v1"]
    if len(payloads) != 1:
        raise ValueError("%d payload records" % len(payloads))
    return decode_payload(payloads[0]), nested


class ReversedWriter:
    """Every number byte-reversed under its flag; bools and characters under 0x21."""

    def __init__(self):
        self.out = bytearray()

    def int32(self, value):
        self.out += b"\x41" + struct.pack(">i", value)

    def uint32(self, value):
        self.out += b"\x41" + struct.pack(">I", value)

    def float32(self, value):
        self.out += b"\x81" + struct.pack(">f", value)

    def float64(self, value):
        self.out += b"\x81" + struct.pack(">d", value)

    def boolean(self, value):
        self.out += b"\x21" + (b"\x01" if value else b"\x00")

    def char(self, value):
        self.out += b"\x21" + value.encode()

    def string(self, value):
        if isinstance(value, str):
            value = value.encode()
        self.out += b"\x41" + struct.pack(">I", len(value)) + value


def frame_length(value):
    out = bytearray()
    while True:
        if value < 0x80:
            out.append(value | 0x80)
            return bytes(out)
        out.append(value & 0x7F)
        value >>= 7


def frame(name, payload):
    return b"\x00" + frame_length(len(name)) + name.encode() + frame_length(len(payload)) + payload


def encode_grid(grid):
    w = ReversedWriter()
    if grid["name"] is not None:
        w.string(grid["name"])
    for d in grid["dims"]:
        w.uint32(d)
    w.float32(grid["spacing"])
    for m in grid["mid"]:
        w.float32(m)
    w.out += b"\x81" + struct.pack(">%df" % len(grid["values"]), *grid["values"])
    return bytes(w.out)


def encode_receptor(receptor):
    w = ReversedWriter()

    def section(kind, content):
        w.int32(kind)
        w.uint32(len(content))
        w.out += content

    def values(write):
        inner = ReversedWriter()
        write(inner)
        return bytes(inner.out)

    section(1, encode_grid(receptor["grid"]))
    section(2, values(lambda v: v.float32(receptor["inner"])))
    section(3, values(lambda v: v.float32(receptor["outer"])))
    if "number" in receptor:
        section(6, values(lambda v: v.int32(receptor["number"])))
    if "predicate" in receptor:
        section(9, values(lambda v: v.string(receptor["predicate"])))
    if "text" in receptor:
        section(4, values(lambda v: v.string(receptor["text"])))
    if "constraints" in receptor:
        def constraints(v):
            v.uint32(len(receptor["constraints"]))
            for c in receptor["constraints"]:
                v.string(c["name"]); v.uint32(c["type"]); v.boolean(c["enabled"])
                v.string(c["atom"]); v.string(c["residue"])
                v.float32(c["occupancy"]); v.float32(c["bfactor"])
                for n in c["numbers"]:
                    v.int32(n)
                v.char(c["alt"]); v.int32(c["sequence"]); v.string(c["chain"])
                v.string(c["subchain"]); v.char(c["insert"]); v.boolean(c["het"])
        section(8, values(constraints))
    for grid in receptor["named"]:
        section(7, encode_grid(grid))
    return frame("Receptor", bytes(w.out))


def encode_payload(unit):
    w = ReversedWriter()
    w.string(unit["title"])
    w.uint32(len(unit["tags"]))
    for key, tag in sorted(unit["tags"].items()):
        w.uint32(key)
        w.string(tag)
    w.uint32(len(unit["components"]))
    for key, molecule in unit["components"]:
        w.uint32(key)
        w.string(molecule)
    w.uint32(len(unit["lists"]))
    for key, molecules in unit["lists"]:
        w.uint32(len(molecules))
        w.uint32(key)
        for molecule in molecules:
            w.string(molecule)
    w.uint32(unit["target"])
    for present, write in [
            (unit["site"] is not None,
             lambda: (w.uint32(len(unit["site"])), [w.string(s) for s in unit["site"]])),
            (unit["structure"] is not None, lambda: w.string(unit["structure"])),
            (unit["quality"] is not None, lambda: (w.boolean(True), w.string(unit["quality"]))),
            (unit["transforms"] is not None, lambda: [w.float64(v) for v in unit["transforms"]])]:
        w.boolean(present)
        if present:
            write()
    w.boolean(unit["flag"])
    w.boolean(unit["symmetry"] is not None)
    if unit["symmetry"] is not None:
        w.uint32(unit["symmetry"])
    w.boolean(unit["alt"] is not None)
    if unit["alt"] is not None:
        w.string(unit["alt"])
    w.uint32(unit["word"])
    w.boolean(unit["receptor"] is not None)
    if unit["receptor"] is not None:
        w.out += encode_receptor(unit["receptor"])
    return bytes(w.out)


def reencode(nested, unit):
    """The group with its payload record written reversed and the other records as they were."""
    content = b""
    for name, body in nested:
        if name == "QZDesignUnitData_v1":
            content += frame(name, encode_payload(unit))
        elif isinstance(name, str):
            content += frame(name, body)
        else:
            content += bytes([name]) + frame_length(len(body)) + body
    return frame("QZDesignUnit", content)


def tool_reads(tool, paths):
    """The tool's result and unit (None unless read) of each file, from one run: a process start
    of the sanitized build costs more than the records."""
    lines = subprocess.run([tool, "read", *paths], check=True, capture_output=True,
                           text=True).stdout.splitlines()
    readings = []
    while lines:
        result = lines.pop(0)
        readings.append((result, json.loads(lines.pop(0)) if result == "Success" else None))
    return readings


def check_empty(checks, data):
    checks.check(len(data) == 83, "empty group of 83 bytes, not %d" % len(data))
    inner = data[15:]
    checks.check(data[:15] == b"\x00\x8cQZDesignUnit\xc4", "group tag and length")
    checks.check(len(inner) == 68 and inner[:22] == b"\x00\x93QZDesignUnitData_v1\xae",
                 "payload record of 68 bytes")
    unit, nested = decode_group(data)
    checks.check(len(nested) == 1, "the payload is the only nested record")
    checks.check(unit == {"title": "", "tags": {}, "components": [], "lists": [], "target": 1,
                          "site": None, "structure": None, "quality": None, "transforms": None,
                          "flag": False, "symmetry": None, "alt": None, "word": 0,
                          "receptor": None}, "fields of an empty unit: %r" % unit)


def check_full(checks, unit):
    checks.check(unit["title"] == "1ABC: kinase / ATP", "title")
    checks.check(unit["tags"] == {1: "protein", 4: "ligand", 8: "cofactors",
                                  0x01000000: "my part"}, "tags %r" % unit["tags"])
    checks.check([key for key, _ in unit["components"]] == [1, 4, 0x01000000], "component ids")
    for key, molecule in unit["components"]:
        checks.check(molecule[:2] == b"\x1f\x8b" and len(gzip.decompress(molecule)) > 0,
                     "component %d is a gzip stream" % key)
    checks.check([(key, len(m)) for key, m in unit["lists"]] == [(8, 2)], "cofactor list")
    checks.check(unit["target"] == 1, "target")
    checks.check(unit["site"] == ["ALA:1: :A:1: ", "GLY:2: :A:1: "], "site residues")
    checks.check(unit["structure"] is not None and gzip.decompress(unit["structure"]),
                 "structure data")
    checks.check(unit["quality"].startswith("TessiumSiteData(ligand_density=0.95, ") and
                 "resolution=1.8" in unit["quality"], "site quality %r" % unit["quality"])
    # A quarter turn, then the shift: one rotation and one translation.
    checks.check(unit["transforms"] == [0, -1, 0, 1, 0, 0, 0, 0, 1, 1.5, -2.0, 0.25],
                 "transforms %r" % unit["transforms"])
    checks.check(unit["flag"] and unit["symmetry"] == 3 and unit["alt"] == "B" and
                 unit["word"] == 0xC0FFEE, "flag, symmetry, alternate location and word")
    receptor = unit["receptor"]
    checks.check(receptor["kinds"] == [1, 2, 3, 6, 9, 4, 8, 7], "sections %r" % receptor["kinds"])
    checks.check(receptor["grid"]["dims"] == [2, 2, 1] and
                 receptor["grid"]["values"] == [-1, 0, 1, 2], "receptor grid")
    checks.check(receptor["outer"] == 2.0 and receptor["inner"] == -1.0, "contour levels")
    checks.check(receptor["number"] == 7 and receptor["predicate"] == "chain A",
                 "number and predicate")
    lines = receptor["text"].split("\n")
    checks.check(lines[:4] == ['NAME 1 "donor"', "ENABLED 1 true",
                               "SPHERE 1 1.500000 1.000000 2.000000 3.000000", "Smarts 1 [#7]"],
                 "constraint lines %r" % lines[:4])
    checks.check(lines[8:10] == ['NAME 3 "off"', "ENABLED 3 false"] and lines[-1] == "",
                 "the disabled feature is written too")
    c = receptor["constraints"]
    checks.check(len(c) == 1 and c[0]["name"] == "oxyanion" and c[0]["atom"] == " OG " and
                 c[0]["residue"] == "SER" and c[0]["numbers"][0] == 195 and c[0]["chain"] == "A",
                 "protein constraint %r" % c)
    checks.check([g["name"] for g in receptor["named"]] == ["extra"] and
                 receptor["named"][0]["values"] == [5, 6, 7, 8], "named grid")


def main():
    tool, workdir = sys.argv[1], sys.argv[2]
    os.makedirs(workdir, exist_ok=True)
    subprocess.run([tool, "write", workdir], check=True)
    checks = Checks()
    with open(os.path.join(workdir, "empty.qzb"), "rb") as handle:
        check_empty(checks, handle.read())
    full_path = os.path.join(workdir, "full.qzb")
    with open(full_path, "rb") as handle:
        full = handle.read()
    unit, nested = decode_group(full)
    check_full(checks, unit)

    reversed_group = reencode(nested, unit)
    reversed_path = os.path.join(workdir, "reversed.qzb")
    with open(reversed_path, "wb") as handle:
        handle.write(reversed_group)
    (result, ours), (reversed_result, theirs) = tool_reads(tool, [full_path, reversed_path])
    checks.check(result == "Success", "our reader reads our record: %s" % result)
    checks.check(ours["title"] == unit["title"] and ours["word"] == unit["word"] and
                 ours["site"] == unit["site"] and ours["receptor"]["number"] == 7,
                 "our reading agrees with the decoder")

    checks.check(decode_group(reversed_group)[0] == unit, "the decoder reads its reversed copy")
    checks.check(reversed_result == "Success" and theirs == ours,
                 "the reversed copy reads as the plain one: %s" % reversed_result)

    # The tool checks the cuts of both records in one run.
    cuts = []
    for data, label in [(full, "plain"), (reversed_group, "reversed")]:
        sizes = list(range(0, 120)) + list(range(120, len(data), 61))
        paths = []
        for size in sizes:
            paths.append(os.path.join(workdir, "cut_%s_%d.qzb" % (label, size)))
            with open(paths[-1], "wb") as handle:
                handle.write(data[:size])
            try:
                decode_group(data[:size])
                checks.check(False, "the decoder refuses the %s record cut at %d" % (label, size))
            except ValueError:
                pass
        cuts.append((label, sizes, paths))
    results = subprocess.run([tool, "check"] + [path for _, _, paths in cuts for path in paths],
                             check=True, capture_output=True, text=True).stdout.splitlines()
    for label, sizes, _ in cuts:
        label_results, results = results[:len(sizes)], results[len(sizes):]
        checks.check(len(label_results) == len(sizes), "a result per %s cut" % label)
        for size, result in zip(sizes, label_results):
            checks.check(result != "Success",
                         "%s record cut at %d refused (%s)" % (label, size, result))
    print("%d passed, %d failed" % (checks.passed, checks.failed))
    return 1 if checks.failed else 0


if __name__ == "__main__":
    sys.exit(main())

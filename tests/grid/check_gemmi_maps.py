"""gemmi against our CCP4 maps and regularisation, through the tool qz_grid_maps:

- gemmi reads the map we write from a regular grid (its header words and, where the grid reaches,
  the values of the linear function the grid holds, at gemmi's own positions of the map points);
- we read maps gemmi writes, full cells and a partial box, with the axes in file order XYZ and
  permuted, and every point we place holds gemmi's value at that fractional position;
- gemmi reads the maps we write back from those;
- our periodic regularisation agrees with gemmi's interpolate_value at each regular point, and the
  bounded one with a numpy trilinear reference over the box;
- every map gemmi makes of a partial box, a box spanning the cell along one axis or a whole cell,
  in every axis order, in both byte orders, of floats and of bytes, with symmetry records, comes
  back from our reading and writing with the box, mode, intervals, space group, statistics,
  symmetry records and values gemmi read from it; regularised, it holds 0 beyond its box along the
  axes it does not span and gemmi's interpolation inside.

gemmi calls used: read_ccp4_map, Ccp4Map and Ccp4Mask setup (without symmetry), header_i32,
header_float, set_header_i32, update_ccp4_header, set_extent, write_ccp4_map, the grids as numpy
arrays, FloatGrid and Int8Grid from numpy arrays with a UnitCell and a SpaceGroup, get_value,
interpolate_value, UnitCell.fractionalize and orthogonalize, SpaceGroup.operations.

Usage: check_gemmi_maps.py TOOL WORKDIR   (prints "N passed, M failed"; exit 1 on a failure)
"""
import json
import os
import subprocess
import sys
import tempfile

import gemmi
import numpy

CCP4 = "3"


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def expect(self, ok, what):
        if ok:
            self.passed += 1
        else:
            self.failed += 1
            print("FAILED:", what)


class MapTool:
    """qz_grid_maps serving our commands one a line: a process start of the sanitized build costs
    more than most commands, and the maps gemmi writes and reads come between them."""

    def __init__(self, path):
        self.path = path
        self.errors = tempfile.TemporaryFile(mode="w+")
        self.process = subprocess.Popen([path, "serve"], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=self.errors, text=True)

    def failure(self, args, what):
        self.errors.seek(0)
        return RuntimeError("%s %s: %s\n%s" % (self.path, " ".join(args), what, self.errors.read()))

    def run(self, *args):
        self.process.stdin.write("\t".join(args) + "\n")
        self.process.stdin.flush()
        lines = []
        for line in self.process.stdout:
            if line.startswith("exit "):
                break
            lines.append(line)
        else:
            raise self.failure(args, "exit %d" % self.process.wait())
        status = int(line.split()[1])
        if status != 0:
            raise self.failure(args, "exit %d" % status)
        out = "".join(lines)
        return json.loads(out) if out.strip() else None

    def close(self):
        self.process.stdin.close()
        status = self.process.wait()
        if status != 0:
            raise self.failure(["serve"], "exit %d" % status)


def write_map(path, values, cell, spacegroup, permutation=(1, 2, 3), extent=None):
    """values[x, y, z] over the whole cell, written by gemmi with columns, rows and sections along
    the cell axes named by permutation (MAPC, MAPR, MAPS), or cut to the fractional extent."""
    m = gemmi.Ccp4Map()
    order = [axis - 1 for axis in permutation]
    m.grid = gemmi.FloatGrid(numpy.ascontiguousarray(numpy.transpose(values, order)), cell,
                             spacegroup)
    m.update_ccp4_header(2)
    if extent is not None:
        box = gemmi.FractionalBox()
        box.extend(gemmi.Fractional(*extent[0]))
        box.extend(gemmi.Fractional(*extent[1]))
        m.set_extent(box)
    if permutation != (1, 2, 3):
        for word, axis in zip((17, 18, 19), permutation):
            m.set_header_i32(word, axis)
        for word, count in zip((8, 9, 10), values.shape):
            m.set_header_i32(word, count)
    m.write_ccp4_map(path)


def check_regular_map_read_by_gemmi(checks, tool, workdir):
    path = os.path.join(workdir, "regular.map")
    counts, mid, spacing = (10, 11, 12), (1.3, -0.7, 2.1), 0.7
    coefficients = (1.0, 0.5, -0.25, 0.125)
    tool.run("write-linear", path, *map(str, counts + mid + (spacing,) + coefficients))
    m = gemmi.read_ccp4_map(path)
    words = [m.header_i32(n) for n in range(1, 11)]
    checks.expect(words[:4] == [11, 11, 13, 2], "regular map NC NR NS MODE %s" % words[:4])
    checks.expect(words[7:10] == [22, 22, 26], "regular map NX NY NZ %s" % words[7:10])
    checks.expect([m.header_i32(n) for n in (17, 18, 19, 23)] == [1, 2, 3, 146],
                  "regular map axes and space group")
    cell = [m.header_float(n) for n in range(11, 17)]
    checks.expect(numpy.allclose(cell, [22 * spacing, 22 * spacing, 26 * spacing, 90, 90, 90]),
                  "regular map cell %s" % cell)
    values = numpy.array(m.grid, copy=False)
    checks.expect(values.shape == (11, 11, 13), "regular map shape %s" % (values.shape,))
    checks.expect(m.header_float(20) == values.min() and m.header_float(21) == values.max(),
                  "regular map AMIN AMAX against the values")
    checks.expect(m.header_float(22) == 0.0 and m.header_float(55) == 1.0,
                  "regular map AMEAN ARMS")
    starts = numpy.array(words[4:7])
    low = numpy.array(mid) - (numpy.array(counts) - 1) * spacing / 2
    high = numpy.array(mid) + (numpy.array(counts) - 1) * spacing / 2
    bad = 0
    for index in numpy.ndindex(*values.shape):
        fractional = (starts + index) / numpy.array(words[7:10])
        p = m.grid.unit_cell.orthogonalize(gemmi.Fractional(*fractional))
        position = numpy.array([p.x, p.y, p.z])
        if numpy.all(position > low + 1e-3) and numpy.all(position < high - 1e-3):
            expected = coefficients[0] + numpy.dot(coefficients[1:], position)
        elif numpy.any(position < low - 1e-3) or numpy.any(position > high + 1e-3):
            expected = 0.0
        else:
            continue
        if abs(values[index] - expected) > 1e-4:
            bad += 1
            if bad <= 5:
                print("  point %s at %s: %r, expected %r" % (index, position, values[index],
                                                          expected))
    checks.expect(bad == 0, "regular map values at gemmi's positions (%d wrong)" % bad)


def read_whole_cell(path):
    """gemmi's reading of a map onto the whole cell in x, y, z order, NaN where the map has no
    point. Symmetry is not applied: the test values are random, not symmetric."""
    m = gemmi.read_ccp4_map(path)
    m.setup(float("nan"), gemmi.MapSetup.NoSymmetry)
    return m


def spanned_axes(m):
    """The wrap flags of a map: bit 1, 2, 4 for each cell axis its box spans (count = intervals)."""
    counts = [m.header_i32(n) for n in (1, 2, 3)]
    axes = [m.header_i32(n) for n in (17, 18, 19)]
    flags = 0
    for count, axis in zip(counts, axes):
        if count == m.header_i32(7 + axis):
            flags |= 1 << (axis - 1)
    return flags


def check_read_by_us(checks, tool, name, path, reference):
    """Every point we place holds gemmi's value at its fractional position."""
    ours = tool.run("dump", CCP4, path)
    m = read_whole_cell(path)
    grid = m.grid
    size = numpy.array([grid.nu, grid.nv, grid.nw])
    checks.expect(ours["title"] == "ccp4 map", name + ": title")
    checks.expect(ours["space_group"] == m.header_i32(23), name + ": space group")
    checks.expect(ours["wrap"] == spanned_axes(gemmi.read_ccp4_map(path)), name + ": wrap flags")
    statistics = ours["statistics"]
    # Our numbers are printed with nine digits: as float32 they are exactly the values we hold.
    checks.expect([numpy.float32(statistics[k]) for k in ("AMIN", "AMAX", "AMEAN", "ARMS")] ==
                  [numpy.float32(m.header_float(n)) for n in (20, 21, 22, 55)],
                  name + ": statistics")
    off_grid = wrong = 0
    for point, value in zip(ours["points"], ours["values"]):
        f = grid.unit_cell.fractionalize(gemmi.Position(*point))
        index = numpy.array([f.x, f.y, f.z]) * size
        nearest = numpy.rint(index)
        if numpy.max(numpy.abs(index - nearest)) > 1e-3:
            off_grid += 1
            continue
        expected = numpy.float32(grid.get_value(*map(int, nearest)))
        if numpy.float32(value) != expected or expected != reference(*map(int, nearest)):
            wrong += 1
    checks.expect(off_grid == 0, name + ": %d points off gemmi's grid" % off_grid)
    checks.expect(wrong == 0, name + ": %d values differ from gemmi's" % wrong)
    return ours


def check_maps_both_ways(checks, tool, workdir):
    rng = numpy.random.default_rng(48)
    cells = {
        "monoclinic P21": (gemmi.UnitCell(20, 24, 30, 90, 105, 90), "P 1 21 1", (10, 12, 15)),
        "triclinic P1": (gemmi.UnitCell(18, 20, 22, 80, 95, 110), "P 1", (9, 10, 11)),
    }
    for cell_name, (cell, symbol, shape) in cells.items():
        values = rng.random(shape, dtype=numpy.float32)
        spacegroup = gemmi.find_spacegroup_by_name(symbol)

        def reference(u, v, w, values=values):
            return values[u % values.shape[0], v % values.shape[1], w % values.shape[2]]

        layouts = [("XYZ", (1, 2, 3), None), ("ZXY", (3, 1, 2), None), ("YZX", (2, 3, 1), None),
                   ("partial box", (1, 2, 3), ((0.1, 0.25, -0.2), (0.6, 0.8, 0.45)))]
        for layout, permutation, extent in layouts:
            name = "%s %s" % (cell_name, layout)
            path = os.path.join(workdir, name.replace(" ", "_") + ".map")
            write_map(path, values, cell, spacegroup, permutation, extent)
            ours = check_read_by_us(checks, tool, name, path, reference)
            spans = extent is None
            if spans:
                checks.expect(ours["counts"] == [n + 1 for n in shape],
                              name + ": a plane added along the axes that span the cell")
            copy = os.path.join(workdir, "copy.map")
            tool.run("copy", CCP4, path, CCP4, copy)
            back = read_whole_cell(copy)
            checks.expect([back.header_i32(n) for n in (8, 9, 10, 23)] == list(shape) +
                          [spacegroup.number], name + ": our copy keeps intervals and group")
            original = read_whole_cell(path)
            a = numpy.array(original.grid, copy=False)
            b = numpy.array(back.grid, copy=False)
            known = ~numpy.isnan(a)
            checks.expect(numpy.array_equal(a[known], b[known]) and
                          numpy.isnan(b[~known]).all(), name + ": gemmi reads our copy")
            if spans and layout == "XYZ":
                check_periodic(checks, tool, name, path, original.grid)
                check_bounded(checks, tool, name, path)


def regular_positions(frame):
    counts = numpy.array(frame["counts"])
    mid = numpy.array(frame["mid"])
    low = mid - (counts - 1) * frame["spacing"] / 2
    k, j, i = numpy.meshgrid(*(numpy.arange(n) for n in counts[::-1]), indexing="ij")
    steps = numpy.stack([i.ravel(), j.ravel(), k.ravel()], axis=1)
    return low + steps * frame["spacing"]


def check_periodic(checks, tool, name, path, grid):
    result = tool.run("regularize", CCP4, path)
    regular = result["regular"]
    positions = regular_positions(regular)
    ours = numpy.array(regular["values"])
    theirs = numpy.array([grid.interpolate_value(gemmi.Position(*p)) for p in positions])
    worst = numpy.max(numpy.abs(ours - theirs))
    checks.expect(len(ours) > 1000 and worst < 1e-4,
                  name + ": periodic regularisation, worst difference %g over %d points" %
                  (worst, len(ours)))


def trilinear(values, u):
    """values[x, y, z] at index coordinates u inside the box."""
    corner = numpy.floor(u).astype(int)
    corner = numpy.minimum(corner, numpy.array(values.shape) - 2)
    f = u - corner
    total = 0.0
    for dx in (0, 1):
        for dy in (0, 1):
            for dz in (0, 1):
                weight = ((f[0] if dx else 1 - f[0]) * (f[1] if dy else 1 - f[1]) *
                          (f[2] if dz else 1 - f[2]))
                total += weight * values[corner[0] + dx, corner[1] + dy, corner[2] + dz]
    return total


def check_bounded(checks, tool, name, path):
    result = tool.run("regularize", CCP4, path, "bounded")
    source, regular = result["input"], result["regular"]
    counts = numpy.array(source["counts"])
    values = numpy.array(source["values"]).reshape(counts[::-1]).transpose(2, 1, 0)
    matrix = numpy.array(source["matrix"], dtype=float).reshape(3, 3)
    inverse = numpy.linalg.inv(matrix)
    mid = numpy.array(source["mid"])
    low = mid - (counts - 1) * source["spacing"] / 2
    ours = numpy.array(regular["values"])
    inside = wrong = 0
    for p, value in zip(regular_positions(regular), ours):
        u = (inverse @ (p - mid) + mid - low) / source["spacing"]
        if numpy.all(u > 1e-4) and numpy.all(u < counts - 1 - 1e-4):
            inside += 1
            expected = trilinear(values, u)
        elif numpy.any(u < -1e-4) or numpy.any(u > counts - 1 + 1e-4):
            expected = 0.0
        else:
            continue
        if abs(value - expected) > 1e-4:
            wrong += 1
    checks.expect(inside > 500 and wrong == 0,
                  name + ": bounded regularisation, %d of %d points differ from numpy (%d inside)"
                  % (wrong, len(ours), inside))


# The kinds of map a round trip must keep: partial boxes, boxes that span the cell along one axis
# and whole cells; every axis order; both byte orders; float and byte values; symmetry records.
ROUND_TRIP_CELLS = {
    "orthogonal P212121": (gemmi.UnitCell(16, 20, 24, 90, 90, 90), "P 21 21 21", (8, 9, 10)),
    "monoclinic P21": (gemmi.UnitCell(20, 24, 30, 90, 105, 90), "P 1 21 1", (8, 10, 12)),
    "triclinic P1": (gemmi.UnitCell(18, 20, 22, 80, 95, 110), "P 1", (9, 10, 11)),
}
# Fractional boxes; the one spanning y ends half an interval before the cell repeats.
ROUND_TRIP_EXTENTS = {
    "whole cell": None,
    "partial box": ((0.1, 0.25, -0.2), (0.6, 0.8, 0.45)),
    "spanning y": ((0.2, 0.0, 0.1), (0.7, "last", 0.6)),
}
AXIS_ORDERS = [(1, 2, 3), (1, 3, 2), (2, 1, 3), (2, 3, 1), (3, 1, 2), (3, 2, 1)]


def gemmi_box_map(values, cell, spacegroup, extent):
    """A map gemmi makes of values[x, y, z] over the whole cell (int8 values make a MODE 0 map),
    cut to the fractional extent."""
    byte_values = values.dtype == numpy.int8
    m = gemmi.Ccp4Mask() if byte_values else gemmi.Ccp4Map()
    grid_type = gemmi.Int8Grid if byte_values else gemmi.FloatGrid
    m.grid = grid_type(values, cell, spacegroup)
    m.update_ccp4_header(0 if byte_values else 2)
    if extent is not None:
        low, high = extent
        high = [(n - 0.5) / n if h == "last" else h for h, n in zip(high, values.shape)]
        box = gemmi.FractionalBox()
        box.extend(gemmi.Fractional(*low))
        box.extend(gemmi.Fractional(*high))
        m.set_extent(box)
    return m


def write_round_trip_map(path, values, cell, spacegroup, extent, permutation, big_endian):
    """The box map gemmi makes, written by gemmi (with the space group's symmetry records) with its
    columns, rows and sections along the cell axes of permutation, then, when big_endian, turned
    into the other byte order."""
    box = gemmi_box_map(values, cell, spacegroup, extent)
    order = [axis - 1 for axis in permutation]
    # The grid gemmi makes of a numpy array keeps pointing into it: the array must outlive the
    # writing.
    file_values = numpy.ascontiguousarray(numpy.transpose(numpy.array(box.grid), order))
    m = gemmi.Ccp4Mask() if values.dtype == numpy.int8 else gemmi.Ccp4Map()
    grid_type = gemmi.Int8Grid if values.dtype == numpy.int8 else gemmi.FloatGrid
    m.grid = grid_type(file_values, cell, spacegroup)
    m.update_ccp4_header(0 if values.dtype == numpy.int8 else 2)
    starts = [box.header_i32(n) for n in (5, 6, 7)]
    for word, axis in zip((5, 6, 7), permutation):
        m.set_header_i32(word, starts[axis - 1])
    for word, count in zip((8, 9, 10), values.shape):
        m.set_header_i32(word, count)
    for word, axis in zip((17, 18, 19), permutation):
        m.set_header_i32(word, axis)
    m.write_ccp4_map(path)
    if big_endian:
        with open(path, "rb") as f:
            data = f.read()
        with open(path, "wb") as f:
            f.write(to_big_endian(data, values.dtype == numpy.int8))


def to_big_endian(data, byte_values):
    """A little-endian map in the other byte order: every number word of the header reversed (not
    "MAP ", the machine stamp, the labels), the stamp of big-endian numbers, the float values
    reversed."""
    header = numpy.frombuffer(data[:1024], dtype="<u4").copy()
    numbers = numpy.r_[0:52, 54:56]
    header[numbers] = header[numbers].byteswap()
    out = bytearray(header.tobytes())
    out[212:216] = b"\x11\x11\x00\x00"
    symmetry = int.from_bytes(data[92:96], "little")
    out += data[1024:1024 + symmetry]
    values = data[1024 + symmetry:]
    out += values if byte_values else numpy.frombuffer(values, dtype="<f4").astype(">f4").tobytes()
    return bytes(out)


def cell_axis_box(m):
    """Count and start along each cell axis x, y, z, as the header's file axes give them."""
    box = [None] * 3
    for file_axis in range(3):
        axis = m.header_i32(17 + file_axis) - 1
        box[axis] = (m.header_i32(1 + file_axis), m.header_i32(5 + file_axis))
    return box


def symmetry_records(path):
    with open(path, "rb") as f:
        data = f.read()
    stamp = data[212]
    nsymbt = int.from_bytes(data[92:96], "little" if stamp == 0x44 else "big")
    return data[1024:1024 + nsymbt]


def check_round_trip(checks, tool, name, path, reference, workdir):
    """Our copy of the map is, as gemmi reads it, the map it was. gemmi reads the values of the
    reference: the map itself, or its little-endian twin for a big-endian map of bytes, whose
    floats gemmi 0.5.7 byte-reverses after making them of the bytes."""
    copy = os.path.join(workdir, "round_trip_copy.map")
    tool.run("copy", CCP4, path, CCP4, copy)
    original, back = gemmi.read_ccp4_map(reference), gemmi.read_ccp4_map(copy)
    checks.expect(cell_axis_box(back) == cell_axis_box(original),
                  name + ": box %s, was %s" % (cell_axis_box(back), cell_axis_box(original)))
    checks.expect([back.header_i32(n) for n in (4, 8, 9, 10, 23)] ==
                  [original.header_i32(n) for n in (4, 8, 9, 10, 23)],
                  name + ": mode, intervals and space group")
    checks.expect(numpy.allclose(back.grid.unit_cell.parameters, original.grid.unit_cell.parameters,
                                 rtol=0, atol=1e-4), name + ": cell")
    checks.expect(symmetry_records(copy) == symmetry_records(path) != b"",
                  name + ": symmetry records")
    checks.expect([back.header_float(n) for n in (20, 21, 22, 55)] ==
                  [original.header_float(n) for n in (20, 21, 22, 55)], name + ": statistics")
    for m in (original, back):
        m.setup(float("nan"), gemmi.MapSetup.NoSymmetry)
    a, b = numpy.array(original.grid, copy=False), numpy.array(back.grid, copy=False)
    known = ~numpy.isnan(a)
    same = (a.shape == b.shape and numpy.array_equal(known, ~numpy.isnan(b)) and
            numpy.max(numpy.abs(a[known] - b[known])) <= 1e-6)
    checks.expect(same, name + ": values as gemmi reads them")
    return original


def ours_from_file_values(m, values):
    """Our reading of file values: MODE 0 bytes b stand for AMIN + (AMAX - AMIN) * 0.00392 *
    (b + 128), computed in float."""
    if m.header_i32(4) != 0:
        return values
    amin, amax = numpy.float32(m.header_float(20)), numpy.float32(m.header_float(21))
    step = (amax - amin) * numpy.float32(0.00392)
    return amin + step * (numpy.asarray(values, dtype=numpy.float32) + numpy.float32(128))


def check_regularised_box(checks, tool, name, path, whole_cell):
    """Regular points beyond the map's box along the axes it does not span hold 0; those inside
    hold gemmi's interpolation of the map (whose cell holds NaN beyond the box)."""
    result = tool.run("regularize", CCP4, path)
    regular = result["regular"]
    m = gemmi.read_ccp4_map(path)
    box = cell_axis_box(m)
    intervals = numpy.array([m.header_i32(n) for n in (8, 9, 10)])
    cell = m.grid.unit_cell
    positions = regular_positions(regular)
    ours = numpy.array(regular["values"])
    value_range = max(1.0, numpy.ptp(ours_from_file_values(m, numpy.array(m.grid))))
    beyond = inside = wrong = 0
    for p, value in zip(positions, ours):
        f = cell.fractionalize(gemmi.Position(*p))
        index = numpy.array([f.x, f.y, f.z]) * intervals
        outside = near = False
        for axis, (count, start) in enumerate(box):
            if count == intervals[axis]:
                continue
            u = index[axis] - start
            outside = outside or u < -1e-3 or u > count - 1 + 1e-3
            near = near or u < 1e-2 or u > count - 1 - 1e-2
        if outside:
            beyond += 1
            if value != 0.0:
                wrong += 1
            continue
        if near:
            continue
        theirs = ours_from_file_values(m, whole_cell.interpolate_value(gemmi.Position(*p)))
        if numpy.isnan(theirs):
            continue
        inside += 1
        # Our positions are float: a millionth of a spacing off, times the value range.
        if abs(value - theirs) > 1e-4 * value_range:
            wrong += 1
    checks.expect(inside > 20 and wrong == 0,
                  name + ": regularised, %d of %d points wrong (%d beyond the box, %d inside)" %
                  (wrong, len(ours), beyond, inside))


def check_round_trip_kinds(checks, tool, workdir):
    rng = numpy.random.default_rng(88)
    for cell_name, (cell, symbol, shape) in ROUND_TRIP_CELLS.items():
        spacegroup = gemmi.find_spacegroup_by_name(symbol)
        for byte_values in (False, True):
            values = (rng.integers(-128, 128, size=shape, dtype=numpy.int8) if byte_values
                      else rng.random(shape, dtype=numpy.float32))
            for extent_name, extent in ROUND_TRIP_EXTENTS.items():
                for permutation in AXIS_ORDERS:
                    little = os.path.join(workdir, "round_trip_little.map")
                    for big_endian in (False, True):
                        name = "%s %s %s %s %s" % (
                            cell_name, "bytes" if byte_values else "floats", extent_name,
                            "".join("XYZ"[a - 1] for a in permutation),
                            "big-endian" if big_endian else "little-endian")
                        path = os.path.join(workdir, "round_trip_big.map") if big_endian else little
                        write_round_trip_map(path, values, cell, spacegroup, extent, permutation,
                                             big_endian)
                        reference = little if big_endian and byte_values else path
                        whole_cell = check_round_trip(checks, tool, name, path, reference, workdir)
                        # The axis order and the byte order change nothing once read: one
                        # regularisation per box suffices.
                        if permutation == (3, 1, 2) and not big_endian:
                            check_regularised_box(checks, tool, name, path, whole_cell.grid)


def main():
    tool, workdir = MapTool(sys.argv[1]), sys.argv[2]
    os.makedirs(workdir, exist_ok=True)
    checks = Checks()
    check_regular_map_read_by_gemmi(checks, tool, workdir)
    check_maps_both_ways(checks, tool, workdir)
    check_round_trip_kinds(checks, tool, workdir)
    tool.close()
    print("%d passed, %d failed" % (checks.passed, checks.failed))
    return 1 if checks.failed else 0


if __name__ == "__main__":
    sys.exit(main())

"""numpy's float16 against the half-float Cartesian conformer record: random coordinates go to
qz_qzb_half_conformers, and every stored value must be the float16 numpy rounds the same double to
(through float32, as the record's writer does), including values beyond the half-float range.

Usage: check_half_conformers.py TOOL   (prints "N passed, M failed"; exit 1 on a failure)
"""
import random
import subprocess
import sys

import numpy


def main():
    rng = random.Random(35)
    atoms, confs = 7, 10
    rows = [[rng.choice([rng.uniform(-50, 50), rng.uniform(-1e-3, 1e-3), rng.uniform(-7e4, 7e4)])
             for _ in range(3 * atoms)] for _ in range(confs)]
    lines = "".join(" ".join(repr(v) for v in row) + "\n" for row in rows)
    out = subprocess.run([sys.argv[1]], input=lines, capture_output=True, text=True, check=True)
    record = bytes.fromhex(out.stdout.strip())
    # Tag code, one-byte-per-group data length, conformer count, active index, marker 1.
    header = record.find(bytes([0x80 | confs, 0x80, 0x01]))
    values = numpy.frombuffer(record[header + 3:], dtype="<f2")
    with numpy.errstate(over="ignore"):  # the values past 65504 are meant to become infinities
        expected = numpy.array(rows, dtype=numpy.float64).astype(numpy.float32).astype(
            numpy.float16)
    got = values.reshape(expected.shape)
    same = (got.view(numpy.uint16) == expected.view(numpy.uint16)).ravel()
    passed, failed = int(same.sum()), int((~same).sum())
    for index in numpy.flatnonzero(~same)[:10]:
        print("value %r: got %r want %r" % (numpy.array(rows).ravel()[index], got.ravel()[index],
                                            expected.ravel()[index]))
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

"""A canonical Huffman coder of its own against the QZB compression dictionary: random frequency
tables of floats, doubles and half floats go to qz_huffman_codes, and its dictionary and codes must
equal the bytes built here from the tree rules (smallest count first, ties to the node made first),
the canonical numbering and the dictionary layout.

Usage: check_huffman.py TOOL   (prints "N passed, M failed"; exit 1 on a failure)
"""
import heapq
import random
import struct
import subprocess
import sys

FORMATS = {"f": "<f", "d": "<d", "h": "<e"}


def code_lengths(counts):
    """counts: list of (value, count) in ascending value order -> {index: length}."""
    if len(counts) == 1:
        return {0: 1}
    heap = [(count, order, ("leaf", order)) for order, (_, count) in enumerate(counts)]
    heapq.heapify(heap)
    made = len(counts)
    while len(heap) > 1:
        count_a, _, a = heapq.heappop(heap)
        count_b, _, b = heapq.heappop(heap)
        heapq.heappush(heap, (count_a + count_b, made, ("inner", a, b)))
        made += 1
    lengths = {}
    level = [(heap[0][2], 0)]
    while level:
        node, depth = level.pop(0)
        if node[0] == "leaf":
            lengths[node[1]] = depth
        else:
            level.append((node[1], depth + 1))
            level.append((node[2], depth + 1))
    return lengths


class Bits:
    def __init__(self):
        self.text = ""

    def write(self, value, width):
        self.text += format(value, "0%db" % width)

    def flush(self):
        self.text += "0" * (-len(self.text) % 8)
        data = bytes(int(self.text[i:i + 8], 2) for i in range(0, len(self.text), 8))
        self.text = ""
        return data


def base128(value):
    out = bytearray()
    while True:
        group = value & 0x7F
        value >>= 7
        if value == 0:
            out.append(group | 0x80)
            return bytes(out)
        out.append(group)


def expected(kind, counts):
    lengths = code_lengths(counts)
    order = sorted(range(len(counts)), key=lambda i: (-lengths[i], counts[i][0]))
    longest = lengths[order[0]]
    bits = Bits()
    free = 2
    for length in range(1, longest + 1):
        n = sum(1 for i in order if lengths[i] == length)
        bits.write(n, (free + 1).bit_length())  # floor(log2(free + 1)) + 1
        free = 2 * (free - n)
    bits.write(1, 1)
    dictionary = base128(longest) + bits.flush()
    dictionary += b"".join(struct.pack(FORMATS[kind], counts[i][0]) for i in order)
    codes, base, following, previous = {}, 0, 0, longest
    for i in order:
        if lengths[i] != previous:
            base = (base + following) >> (previous - lengths[i])
            following = 0
        codes[i] = base + following
        following += 1
        previous = lengths[i]
    for i, (_, count) in enumerate(counts):
        for _ in range(count):
            bits.write(codes[i], lengths[i])
    return (dictionary + bits.flush()).hex().upper()


def random_table(rng, kind):
    size = rng.choice([1, 2, 3, 5, 8, 20, 60])
    values = set()
    while len(values) < size:
        value = rng.randint(-720, 720) / 4.0 if kind == "h" else rng.uniform(-3.5, 3.5)
        values.add(struct.unpack(FORMATS[kind], struct.pack(FORMATS[kind], value))[0])
    return [(value, rng.choice([1, 1, 2, 3, 7, 40])) for value in sorted(values)]


def main():
    rng = random.Random(35)
    tables = [(kind, random_table(rng, kind)) for _ in range(100) for kind in "fdh"]
    lines = "".join(kind + " " + " ".join("%r:%d" % pair for pair in counts) + "\n"
                    for kind, counts in tables)
    result = subprocess.run([sys.argv[1]], input=lines, capture_output=True, text=True, check=True)
    answers = result.stdout.split("\n")
    passed = failed = 0
    for (kind, counts), answer in zip(tables, answers):
        want = expected(kind, counts)
        if answer == want:
            passed += 1
        else:
            failed += 1
            print("%s %s: got %s want %s" % (kind, counts, answer, want))
    failed += len(tables) - min(len(tables), len(answers))
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

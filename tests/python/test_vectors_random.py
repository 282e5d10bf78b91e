"""Both record vectors against Python lists: random sequences of indexing (negative too), slices
with any step, slice and element assignment, deletion, insertion at positions, pop and append. A
record is identified by its tag (atomic_number or order); the list holds the tags."""

import random

import pytest

from quorvane import qzmaestro

KINDS = [(qzmaestro.MaestroAtomVector, qzmaestro.MaestroAtom, "atomic_number"),
         (qzmaestro.MaestroBondVector, qzmaestro.MaestroBond, "order")]


def bound(rng, n):
    return rng.choice([None, rng.randint(-n - 3, n + 3)])


def random_slice(rng, n):
    return slice(bound(rng, n), bound(rng, n), rng.choice([None, 1, 1, -1, 2, -2, 3, -3]))


class Pair:
    """A vector and the list it must equal; `outcome` runs one operation on both."""

    def __init__(self, vector_class, record_class, tag):
        self.vector, self.record_class, self.tag = vector_class(), record_class, tag
        self.expected = []
        self.next_tag = 1

    def make(self):
        record = self.record_class()
        setattr(record, self.tag, self.next_tag)
        self.next_tag += 1
        return record

    def tag_of(self, record):
        return getattr(record, self.tag)

    def tags(self):
        return [self.tag_of(record) for record in self.vector]

    def outcome(self, on_vector, on_list):
        """Both results, or both exception types."""
        results = []
        for call in (on_vector, on_list):
            try:
                results.append(("value", call()))
            except (IndexError, ValueError) as error:
                results.append(("error", type(error)))
        assert results[0] == results[1]


def step(rng, pair):
    v, e = pair.vector, pair.expected
    n = len(e)
    # Weighted so that the vectors grow to a few dozen elements before deletions catch up.
    operation = rng.choices(range(9), weights=[2, 2, 1, 2, 1, 2, 1, 1, 4])[0]
    if operation == 0:  # element read
        i = rng.randint(-n - 2, n + 1)
        pair.outcome(lambda: pair.tag_of(v[i]), lambda: e[i])
    elif operation == 1:  # slice read
        s = random_slice(rng, n)
        pair.outcome(lambda: [pair.tag_of(r) for r in v[s]], lambda: e[s])
    elif operation == 2:  # element assignment
        i, record = rng.randint(-n - 2, n + 1), pair.make()
        pair.outcome(lambda: v.__setitem__(i, record),
                     lambda: e.__setitem__(i, pair.tag_of(record)))
    elif operation == 3:  # slice assignment, lengths matching or not
        s = random_slice(rng, n)
        size = len(range(*s.indices(n))) if rng.random() < 0.6 else rng.randint(0, 6)
        records = [pair.make() for _ in range(size)]
        pair.outcome(lambda: v.__setitem__(s, records),
                     lambda: e.__setitem__(s, [pair.tag_of(r) for r in records]))
    elif operation == 4:  # element or slice deletion
        target = rng.randint(-n - 2, n + 1) if rng.random() < 0.5 else random_slice(rng, n)
        pair.outcome(lambda: v.__delitem__(target), lambda: e.__delitem__(target))
    elif operation == 5:  # insertion before a position
        i, record = rng.randint(0, n), pair.make()
        tag = pair.tag_of(record)
        pair.outcome(lambda: pair.tag_of(v.insert(v.begin() + i, record).value()),
                     lambda: e.insert(i, tag) or tag)
    elif operation == 6:  # pop
        pair.outcome(lambda: pair.tag_of(v.pop()), e.pop)
    elif operation == 7:  # erase of a range of positions
        i = rng.randint(0, n)
        j = rng.randint(i, n)
        pair.outcome(lambda: v.erase(v.begin() + i, v.begin() + j) and None,
                     lambda: e.__delitem__(slice(i, j)))
    else:
        record = pair.make()
        pair.outcome(lambda: v.append(record), lambda: e.append(pair.tag_of(record)))


@pytest.mark.parametrize("vector_class, record_class, tag", KINDS, ids=["atoms", "bonds"])
@pytest.mark.parametrize("seed", range(6))
def test_vectors_behave_as_lists(vector_class, record_class, tag, seed):
    rng = random.Random(seed)
    pair = Pair(vector_class, record_class, tag)
    for number in range(400):
        step(rng, pair)
        assert pair.tags() == pair.expected, "after step %d" % number

"""StringStringMap against a dict under random operations: same entries, listed in the order of
the keys' UTF-8 bytes."""

import random

import pytest

from quorvane.qzmaestro import StringStringMap

# Keys share prefixes and mix cases, NUL and characters of one to four UTF-8 bytes, so the byte
# order differs from Python's code-point order only where the two agree anyway, and from a naive
# case-insensitive order often.
ALPHABET = ["a", "b", "B", "\x00", "\u00e9", "\u4e2d", "\U0001f600", "z"]


def random_text(rng):
    return "".join(rng.choice(ALPHABET) for _ in range(rng.randrange(4)))


def assert_same(m, d):
    keys = sorted(d, key=str.encode)
    assert m.keys() == keys
    assert m.values() == [d[k] for k in keys]
    assert m.items() == [(k, d[k]) for k in keys]
    assert list(m.asdict().items()) == [(k, d[k]) for k in keys]
    assert list(m.iterator()) == [(k, d[k]) for k in keys]
    assert list(m.value_iterator()) == [d[k] for k in keys]
    assert len(m) == len(d) and bool(m) == bool(d)
    assert m.begin().distance(m.end()) == len(d)


@pytest.mark.parametrize("seed", range(5))
def test_random_operations_match_a_dict(seed):
    rng = random.Random(seed)
    m, d = StringStringMap(), {}
    for step in range(400):
        key, value = random_text(rng), random_text(rng)
        operation = rng.randrange(6)
        if operation <= 1:
            m[key] = value
            d[key] = value
        elif operation == 2:
            if key in d:
                del m[key]
                del d[key]
            else:
                with pytest.raises(IndexError):
                    del m[key]
        elif operation == 3:
            assert m.erase(key) == (1 if d.pop(key, None) is not None else 0)
        elif operation == 4:
            assert (key in m) == (key in d)
            assert m.count(key) == (1 if key in d else 0)
            if key in d:
                assert m[key] == d[key]
        else:
            bigger = [k for k in sorted(d, key=str.encode) if k.encode() >= key.encode()]
            bound = m.lower_bound(key)
            assert (bound == m.end()) == (not bigger)
            if bigger:
                assert bound.value() == (bigger[0], d[bigger[0]])
        if step % 50 == 0:
            assert_same(m, d)
    assert_same(m, d)
    assert_same(StringStringMap(d), d)

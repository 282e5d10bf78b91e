"""Every function of _qzmaestro called with random hostile arguments (None, wrong kinds, other
classes' wrappers, views and positions, numbers out of range, lone surrogates) raises a Python error
or returns: the interpreter never ends. Runs in a fresh interpreter inside a temporary folder, since
a call may write a file named by a random text argument."""

import pytest

CALLS = """
import gc, random, sys
from quorvane import _qzmaestro, qzchem, qzmaestro

def values():
    mol = qzmaestro.MaestroMol()
    atom = qzmaestro.MaestroAtom()
    mol.atoms.append(atom)
    atoms = qzmaestro.MaestroAtomVector([atom, atom])
    bonds = qzmaestro.MaestroBondVector(2)
    strings = qzmaestro.StringStringMap()
    strings["a"] = "b"
    # No count that a vector would really allocate: 2**64 and -1 only exercise the range checks.
    return [None, 0, -1, 1, 2**64, 1.5, True, "", "x", "\\udcff", b"x", [], [atom], (atom,),
            {"a": "b"}, atom, mol, mol.atoms, mol.atoms[0], atoms, atoms.begin(), atoms.end(),
            atoms.rbegin(), bonds, bonds.begin(), strings, strings.begin(), strings.key_iterator(),
            qzmaestro.QZMaestroReaderConfig(), qzmaestro.QZMaestroWriterConfig(),
            qzmaestro.MolConverter(), qzmaestro.QZMaestroTagConverter(), qzchem.QZGraphMol(),
            qzchem.QZDesignUnit(), qzchem.QZIsTrueAtom(), _qzmaestro.new_MaestroAtom(), object()]

EXPECTED = (AttributeError, TypeError, ValueError, OverflowError, IndexError, RuntimeError, OSError,
            KeyError, StopIteration, SystemError, MemoryError)
rng = random.Random(int(sys.argv[1]))
names = sorted(n for n in dir(_qzmaestro) if callable(getattr(_qzmaestro, n))
               and not n.startswith("delete_") and not n.endswith("_swigregister"))
for step in range(int(sys.argv[2])):
    pool = values()
    function = getattr(_qzmaestro, rng.choice(names))
    arguments = [rng.choice(pool) for _ in range(rng.randint(0, 4))]
    try:
        function(*arguments)
    except EXPECTED:
        pass
    if step % 100 == 0:
        gc.collect()
print("survived")
"""


@pytest.mark.parametrize("seed", [1, 2, 3])
def test_random_calls_never_end_the_interpreter(seed, tmp_path, python_process):
    script = tmp_path / "calls.py"
    script.write_text(CALLS)
    code = f"import runpy, sys, os; os.chdir({str(tmp_path)!r}); " \
           f"sys.argv = ['calls', '{seed}', '1500']; runpy.run_path({str(script)!r})"
    finished = python_process(code)
    assert finished.returncode == 0, finished.stderr[-2000:]
    assert finished.stdout.strip().endswith("survived")

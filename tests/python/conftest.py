"""Shared fixtures of the Python tests: data folders and a fresh interpreter for tests that need
their own process (import order, the type table, inputs that must not end the interpreter)."""

import os
import pathlib
import subprocess
import sys
import textwrap

import pytest

REPO = pathlib.Path(__file__).resolve().parents[2]
TEST_DATA = REPO / "tests" / "data"
REAL_DATA = REPO.parent / "shared" / "data" / "real"


@pytest.fixture
def test_data():
    return TEST_DATA


# For the whole session, so that module fixtures can read the files too.
@pytest.fixture(scope="session")
def real_data():
    # CI must check the real files, so there their absence is a failure.
    if not REAL_DATA.is_dir():
        if os.environ.get("CI") == "true":
            pytest.fail(f"real data folder {REAL_DATA} not present (CI=true needs it)")
        pytest.skip("real data folder not present")
    return REAL_DATA


# Run first in a process whose toolkit stand-in keeps its type table to itself: the stand-in's
# switch must be called on the module object between its creation and its execution, wherever in
# the code the module is first imported.
PRIVATE_STAND_IN = """
import importlib.abc, importlib.machinery, sys

class _PrivateStandIn(importlib.abc.MetaPathFinder, importlib.abc.Loader):
    def find_spec(self, name, path, target=None):
        if name != "quorvane._qzchem":
            return None
        spec = importlib.machinery.PathFinder.find_spec(name, path)
        self.loader = spec.loader
        spec.loader = self
        return spec

    def create_module(self, spec):
        module = self.loader.create_module(spec)
        module.KeepTypeTablePrivate()
        return module

    def exec_module(self, module):
        self.loader.exec_module(module)

sys.meta_path.insert(0, _PrivateStandIn())
"""


def run_python(code, env=None, timeout=300, private_stand_in=False):
    """Runs code in a new interpreter with this one's import path; returns the finished process.
    With private_stand_in, quorvane._qzchem keeps its type table to itself."""
    full_env = dict(os.environ)
    full_env["PYTHONPATH"] = os.pathsep.join(p for p in sys.path if p)
    if env:
        full_env.update(env)
    code = textwrap.dedent(code)
    if private_stand_in:
        code = PRIVATE_STAND_IN + code
    return subprocess.run([sys.executable, "-c", code], env=full_env,
                          capture_output=True, text=True, timeout=timeout)


@pytest.fixture
def python_process():
    return run_python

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


@pytest.fixture
def real_data():
    if not REAL_DATA.is_dir():
        if os.environ.get("CI") == "true":
            pytest.fail("real data folder not present at %s" % REAL_DATA)
        pytest.skip("real data folder not present")
    return REAL_DATA


def run_python(code, env=None, timeout=300):
    """Runs code in a new interpreter with this one's import path; returns the finished process."""
    full_env = dict(os.environ)
    full_env["PYTHONPATH"] = os.pathsep.join(p for p in sys.path if p)
    if env:
        full_env.update(env)
    return subprocess.run([sys.executable, "-c", textwrap.dedent(code)], env=full_env,
                          capture_output=True, text=True, timeout=timeout)


@pytest.fixture
def python_process():
    return run_python

"""examples/maestro_roundtrip.py, the Python main job: its output on the bundled example and its
exit status for inputs it cannot use."""

import os
import subprocess
import sys

from maestro_examples import (REPO, SMALL_MOLECULE_ENTRIES, SMALL_MOLECULES, read_records,
                              record_summary)

SCRIPT = str(REPO / "examples" / "maestro_roundtrip.py")


def run(*args):
    env = dict(os.environ, PYTHONPATH=os.pathsep.join(p for p in sys.path if p))
    return subprocess.run([sys.executable, SCRIPT, *args], env=env, capture_output=True,
                          text=True, timeout=120)


def test_prints_every_molecule_and_writes_a_compressed_copy(tmp_path):
    out = str(tmp_path / "copy.maegz")
    done = run(SMALL_MOLECULES, out)
    assert done.returncode == 0, done.stderr
    lines = done.stdout.splitlines()
    assert lines[:-1] == ["%s: %d atoms, %d bonds" % entry for entry in SMALL_MOLECULE_ENTRIES]
    assert lines[-1] == (out + ": 4 molecules written and read back, titles, atom and bond counts "
                         "agree")
    with open(out, "rb") as written:
        assert written.read(2) == b"\x1f\x8b"
    assert record_summary(read_records(out)) == SMALL_MOLECULE_ENTRIES


def test_refuses_an_uncompressed_output_name(tmp_path):
    done = run(SMALL_MOLECULES, str(tmp_path / "copy.mae"))
    assert done.returncode == 2
    assert "the output name must end in .maegz or .mae.gz" in done.stderr
    assert not (tmp_path / "copy.mae").exists()


def test_reports_inputs_without_entries(tmp_path):
    for missing in ("missing.mae", "missing.maegz"):
        done = run(str(tmp_path / missing), str(tmp_path / "copy.maegz"))
        assert done.returncode == 1
        assert done.stderr.startswith("maestro_roundtrip: ") and missing in done.stderr

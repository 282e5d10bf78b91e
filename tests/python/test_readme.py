"""Every code block of the README is run as it stands: the Python blocks, the shell blocks (the
demo's main job, compiling an example against the build tree, installing, and building the
examples against the install with CMake and with pkg-config), and the C++ excerpts are lines of the
example programs that CTest runs. The two commands at the top are what CI runs itself."""

import os
import pathlib
import re
import subprocess
import sys

import pytest

import quorvane

from conftest import REPO

BUILD = pathlib.Path(quorvane.__file__).resolve().parents[2]
README = (REPO / "README.md").read_text(encoding="utf-8")
BLOCKS = re.findall(r"^```(\w*)\n(.*?)^```\n", README, flags=re.M | re.S)


def blocks(language):
    return [text for kind, text in BLOCKS if kind == language]


def as_run_here(text, tmp_path):
    """The block with the build folder of this run and a temporary folder for /tmp (replaced
    first: the build folder itself may lie under /tmp)."""
    text = text.replace("/tmp/", f"{tmp_path}/")
    text = text.replace("$PWD/build/", f"{BUILD}/")
    return re.sub(r"(?<![\w/.-])build(?=[/\s])", str(BUILD), text)


def test_the_top_commands_are_what_ci_runs():
    top = BLOCKS[0][1].splitlines()
    assert [line.split("#")[0].strip() for line in top] == ["make demo", "make check"]
    ci = (REPO / ".ci" / "run").read_text(encoding="utf-8")
    for target in ("setup", "build", "demo", "test"):
        assert f"make --no-print-directory {target}\n" in ci, target


def test_python_blocks_run(tmp_path):
    env = dict(os.environ, PYTHONPATH=str(BUILD / "python"))
    for text in blocks("python"):
        result = subprocess.run([sys.executable, "-c", as_run_here(text, tmp_path)], cwd=REPO,
                                env=env, capture_output=True, text=True, timeout=300)
        assert result.returncode == 0, result.stderr
        assert result.stdout


def test_cpp_blocks_are_lines_of_the_examples():
    examples = "".join(path.read_text(encoding="utf-8")
                       for path in (REPO / "examples").glob("*.cpp"))
    for text in blocks("cpp"):
        assert text in examples, text


@pytest.mark.skipif((BUILD / "sanitizer-preload").exists(),
                    reason="programs compiled by the README's commands do not link a sanitized build")
def test_shell_blocks_run_and_install_a_working_toolkit(tmp_path):
    script = "set -euo pipefail\n" + "\n".join(as_run_here(text, tmp_path)
                                              for text in blocks("sh"))
    result = subprocess.run(["bash", "-c", script], cwd=REPO, capture_output=True, text=True,
                            timeout=1200)
    assert result.returncode == 0, result.stdout[-3000:] + result.stderr[-3000:]
    assert "3000 molecules read" in result.stdout
    assert "83 of 3000 molecules match" in result.stdout  # RDKit's count too
    assert "InChIKey QNAYBMKLOCPYGJ-REOHCLBHSA-N" in result.stdout

    prefix = tmp_path / "quorvane"
    library = prefix / "lib" / "libqzchem.so.0.9.0"
    assert (prefix / "lib" / "libqzchem.so.0.9").is_symlink()
    sections = subprocess.run(["readelf", "-S", "-W", str(library)], capture_output=True,
                              text=True, check=True).stdout
    assert ".debug_info" not in sections

    # The installed package is where this Python looks for packages under that prefix, and loads
    # the installed library.
    import site
    packages = [pathlib.Path(path) for path in site.getsitepackages([str(prefix)])]
    installed = [path for path in packages if (path / "quorvane" / "qzmaestro.py").is_file()]
    assert installed, packages
    code = ("from quorvane import qzchem, qzmaestro\n"
            "mol = qzchem.QZGraphMol()\n"
            f"assert qzmaestro.QZReadMaestro({str(REPO / 'examples/maestro/small_molecules.mae')!r}, mol)\n"
            "print(*sorted({line.split()[-1] for line in open('/proc/self/maps') if 'qz' in line}))")
    result = subprocess.run([sys.executable, "-c", code], env=dict(os.environ, PYTHONPATH=str(installed[0])),
                            capture_output=True, text=True, timeout=300)
    assert result.returncode == 0, result.stderr
    mapped = result.stdout.split()
    assert len(mapped) == 3 and all(path.startswith(str(prefix)) for path in mapped), mapped

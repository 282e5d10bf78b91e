"""RDKit's side of the Python tests that compare with it, run in an interpreter of its own.

The sanitizer run preloads the sanitizer runtime into the test interpreter, and RDKit's own work
then goes through the sanitizer's allocator, twenty to forty times slower; RDKit is not what these
tests check. Each function here is plain RDKit (this module never imports quorvane), and
in_peer_process runs one in a fresh interpreter without that runtime, handing back its result."""

import gzip
import math
import os
import pathlib
import pickle
import random
import subprocess
import sys

# What a fresh interpreter runs: the function named by its argument, over the pickled arguments on
# its standard input, its pickled result on its standard output.
_RUN_FUNCTION = """
import pickle, sys
import rdkit_peer
arguments = pickle.loads(sys.stdin.buffer.read())
sys.stdout.buffer.write(pickle.dumps(getattr(rdkit_peer, sys.argv[1])(*arguments)))
"""
# The variables through which the sanitizer runtime and its settings reach a process.
_SANITIZER_VARIABLES = ("LD_PRELOAD", "ASAN_OPTIONS", "UBSAN_OPTIONS")


def in_peer_process(function_name, *arguments):
    """The result of this module's function_name called with arguments, in an interpreter without
    the sanitizer runtime; its error output when it fails."""
    env = {key: value for key, value in os.environ.items() if key not in _SANITIZER_VARIABLES}
    env["PYTHONPATH"] = str(pathlib.Path(__file__).resolve().parent)
    done = subprocess.run([sys.executable, "-c", _RUN_FUNCTION, function_name],
                          input=pickle.dumps(arguments), capture_output=True, env=env,
                          timeout=600)
    if done.returncode != 0:
        raise RuntimeError("%s failed in the peer process:\n%s"
                           % (function_name, done.stderr.decode(errors="replace")))
    return pickle.loads(done.stdout)


def mae_smiles(paths):
    """Per file: canonical isomeric SMILES per entry as MaeMolSupplier reads it, or the reason it
    cannot."""
    from rdkit import Chem, RDLogger
    RDLogger.DisableLog("rdApp.*")
    return [_mae_smiles(Chem, path) for path in paths]


def _mae_smiles(Chem, path):
    try:
        supplier = Chem.MaeMolSupplier(str(path))
    except RuntimeError as error:
        return ["file refused: %s" % error]
    result = []
    while not supplier.atEnd():
        try:
            mol = next(supplier)
        except (RuntimeError, StopIteration) as error:
            result.append("entry refused: %s" % error)
            continue
        result.append(Chem.MolToSmiles(mol) if mol is not None else "entry not sanitised")
    return result


def mae_entries(paths):
    """Per file: RDKit's sanitized reading and, when it refuses an entry, its unsanitized one (else
    the sanitized one again). A reading lists per entry (None where RDKit refuses it) each atom's
    element, hydrogen count (hydrogen neighbours plus implicit ones) and formal charge as
    MaeMolSupplier reads them; unsanitized entries get RDKit's implicit counts without its valence
    checks."""
    from rdkit import Chem
    readings = []
    for path in paths:
        sanitized = _mae_entries(Chem, path, True)
        readings.append((sanitized,
                         _mae_entries(Chem, path, False) if None in sanitized else sanitized))
    return readings


def _mae_entries(Chem, path, sanitize):
    stream = gzip.open(path, "rb") if path.endswith("gz") else open(path, "rb")
    with stream:
        entries = []
        for mol in Chem.MaeMolSupplier(stream, sanitize=sanitize, removeHs=False):
            if mol is not None and not sanitize:
                mol.UpdatePropertyCache(strict=False)
            entries.append(None if mol is None else
                           [(atom.GetAtomicNum(), atom.GetTotalNumHs(includeNeighbors=True),
                             atom.GetFormalCharge()) for atom in mol.GetAtoms()])
        return entries


def hydrogen_corpus_tables(corpus):
    """The corpus SMILES as RDKit molecules with explicit hydrogens, 2D coordinates and Kekule
    bonds (Maestro files write bond orders 1 to 3), each as its atoms (element, formal charge, x, y,
    z) and bonds (begin and end atom index, order)."""
    from rdkit import Chem, RDLogger
    from rdkit.Chem import rdDepictor
    RDLogger.DisableLog("rdApp.*")
    tables = []
    with open(corpus, encoding="utf-8") as lines:
        for line in lines:
            mol = Chem.MolFromSmiles(line.split("\t")[0])
            if mol is None:
                continue
            rdDepictor.Compute2DCoords(mol)
            mol = Chem.AddHs(mol, addCoords=True)
            Chem.Kekulize(mol, clearAromaticFlags=True)
            atoms = [(atom.GetAtomicNum(), atom.GetFormalCharge(), float(x), float(y), float(z))
                     for atom, (x, y, z) in zip(mol.GetAtoms(),
                                                mol.GetConformer().GetPositions())]
            bonds = [(bond.GetBeginAtomIdx(), bond.GetEndAtomIdx(),
                      int(bond.GetBondTypeAsDouble())) for bond in mol.GetBonds()]
            tables.append((atoms, bonds))
    return tables


# RDKit-made molecules: stereoisomers of small scaffolds with stereocentres and stereo double
# bonds, embedded once each; rotated copies and mirror images (every centre inverted) make the
# thousands without thousands of embeddings.
SCAFFOLDS = ["CC(N)C(=O)O", "CC(O)C(Cl)CC=CC", "OC1CCC(C)CC1", "CC(F)(Cl)Br", "CC=CC(C)O",
             "NC(CS)C(=O)O", "CC1CC(O)C(N)C1", "CC=CC=CC(C)N", "OC(C(O)C=O)C(O)CO",
             "C1CC2CCC1C2O", "CC(C)C(N)C(=O)NC(C)C(=O)[O-]", "C[N+](C)(C)CC(O)C"]
COPIES = 48


def stereo_maestro_text():
    """The stereo molecules as a Maestro file, and their number."""
    molecules = _stereo_molecules()
    return _maestro_text(molecules), len(molecules)


def _stereo_molecules():
    from rdkit import Chem, RDLogger
    from rdkit.Chem import AllChem
    from rdkit.Chem.EnumerateStereoisomers import EnumerateStereoisomers
    RDLogger.DisableLog("rdApp.*")
    rng = random.Random(29)
    molecules = []
    for smiles in SCAFFOLDS:
        for isomer in EnumerateStereoisomers(Chem.MolFromSmiles(smiles)):
            mol = Chem.AddHs(isomer)
            if AllChem.EmbedMolecule(mol, randomSeed=17) != 0:
                continue
            base = [tuple(p) for p in mol.GetConformer().GetPositions()]
            for copy in range(COPIES):
                molecules.append((Chem.MolToSmiles(isomer), mol,
                                  _transformed(base, rng, mirror=copy % 2 == 1)))
    return molecules


def _transformed(points, rng, mirror):
    """A random rotation and shift of the points, mirrored in the xy plane when asked."""
    a, b, c = (rng.uniform(0, 2 * math.pi) for _ in range(3))
    ca, sa, cb, sb, cc, sc = math.cos(a), math.sin(a), math.cos(b), math.sin(b), math.cos(c), \
        math.sin(c)
    rows = [(cb * cc, sa * sb * cc - ca * sc, ca * sb * cc + sa * sc),
            (cb * sc, sa * sb * sc + ca * cc, ca * sb * sc - sa * cc),
            (-sb, sa * cb, ca * cb)]
    shift = [rng.uniform(-50, 50) for _ in range(3)]
    out = []
    for p in points:
        q = [sum(r[k] * p[k] for k in range(3)) + shift[i] for i, r in enumerate(rows)]
        out.append((q[0], q[1], -q[2] if mirror else q[2]))
    return out


def _maestro_text(molecules):
    """The molecules as a Maestro file: elements, coordinates, formal charges and bonds."""
    blocks = ['{\n  s_m_m2io_version\n  :::\n  2.0.0\n}\n']
    for index, (smiles, mol, points) in enumerate(molecules):
        atoms = "".join("    %d %d %.6f %.6f %.6f %d\n" % (i + 1, atom.GetAtomicNum(), x, y, z,
                                                         atom.GetFormalCharge())
                        for i, (atom, (x, y, z)) in enumerate(zip(mol.GetAtoms(), points)))
        # Smaller atom first: MaeMolSupplier passes over rows the other way round, which files
        # use to list a bond a second time.
        bonds = "".join("    %d %d %d %d\n" % ((i + 1,) + tuple(sorted(
            (bond.GetBeginAtomIdx() + 1, bond.GetEndAtomIdx() + 1))) +
            (int(bond.GetBondTypeAsDouble()),)) for i, bond in enumerate(mol.GetBonds()))
        blocks.append(
            'f_m_ct {\n  s_m_title\n  i_user_index\n  :::\n  "%s"\n  %d\n'
            '  m_atom[%d] {\n    # First column is atom index #\n    i_m_atomic_number\n'
            '    r_m_x_coord\n    r_m_y_coord\n    r_m_z_coord\n    i_m_formal_charge\n    :::\n'
            '%s    :::\n  }\n'
            '  m_bond[%d] {\n    # First column is bond index #\n    i_m_from\n    i_m_to\n'
            '    i_m_order\n    :::\n%s    :::\n  }\n}\n'
            % (smiles, index, mol.GetNumAtoms(), atoms, mol.GetNumBonds(), bonds))
    return "".join(blocks)

#!/usr/bin/env python3
"""Reads every entry of a Maestro file into toolkit molecules, prints title, atom and bond count of
each, writes them to a gzip-compressed Maestro file and reads that file back to check that the
counts agree.

    PYTHONPATH=build/python /usr/bin/python3 examples/maestro_roundtrip.py IN.mae OUT.maegz
"""

import argparse
import sys

from quorvane import qzchem, qzmaestro

COMPRESSED_SUFFIXES = (".maegz", ".mae.gz")


def read_molecules(file_name):
    """Every entry of the file, in file order, as molecules."""
    reader = qzmaestro.QZMaestroReader(file_name)
    molecules = []
    while True:
        mol = qzchem.QZGraphMol()
        if not reader.Read(mol):
            return molecules
        molecules.append(mol)


def write_molecules(file_name, molecules):
    writer = qzmaestro.QZMaestroWriter(file_name)
    for mol in molecules:
        if not writer.Write(mol):
            raise RuntimeError("writing '%s' failed at '%s'" % (file_name, mol.GetTitle()))
    writer.Close()


def counts(mol):
    return mol.GetTitle(), mol.NumAtoms(), mol.NumBonds()


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("input", help="Maestro file to read (.mae, .maegz or .mae.gz)")
    parser.add_argument("output", help="Maestro file to write, gzip-compressed (.maegz)")
    args = parser.parse_args(argv)
    if not args.output.endswith(COMPRESSED_SUFFIXES):
        parser.error("the output name must end in .maegz or .mae.gz")

    try:
        molecules = read_molecules(args.input)
        if not molecules:
            # The reader treats a plain file it cannot open as one without entries.
            raise OSError("no Maestro entries read from '%s'" % args.input)
        for mol in molecules:
            print("%s: %d atoms, %d bonds" % counts(mol))
        write_molecules(args.output, molecules)
        read_back = [counts(mol) for mol in read_molecules(args.output)]
    except (OSError, ValueError, RuntimeError) as error:
        print("maestro_roundtrip: %s" % error, file=sys.stderr)
        return 1

    written = [counts(mol) for mol in molecules]
    if read_back != written:
        print("maestro_roundtrip: %s holds %d molecules whose counts differ from the input"
              % (args.output, len(read_back)), file=sys.stderr)
        return 1
    print("%s: %d molecules written and read back, titles, atom and bond counts agree"
          % (args.output, len(read_back)))
    return 0


if __name__ == "__main__":
    sys.exit(main())

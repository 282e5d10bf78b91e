#!/usr/bin/python3
"""Our PDB writer on molecules read from the real mmCIF files: the header records it writes
(HEADER, TITLE, CRYST1, SEQRES) ahead of the first molecule's atoms are the ones gemmi makes from
the same mmCIF block, line for line and in order. A chemical-component block is kept by our reader
with an entry id, the component's: gemmi is given that too. A file that gives no molecule (header
records only) is listed and skipped.

A missing folder of real files is no failure unless CI=true.

Usage: check_pdb_mmcif_headers.py QZ_CONVERT WORK_FOLDER MMCIF_FOLDER...
"""
import os
import subprocess
import sys

import gemmi

KINDS = ("HEADER", "TITLE ", "CRYST1", "SEQRES")


def header_lines(lines):
    return [line.rstrip() for line in lines if line[:6] in KINDS]


def first_entry(lines):
    return lines[:lines.index("END")] if "END" in lines else lines


def gemmi_headers(path):
    block = gemmi.cif.read(path)[0]
    categories = block.get_mmcif_category_names()
    if "_atom_site." not in categories and "_chem_comp." in categories \
            and "_entry." not in categories:
        block.set_pair("_entry.id", block.find_value("_chem_comp.id"))
    structure = gemmi.make_structure_from_block(block)
    return header_lines(structure.make_pdb_headers().splitlines())


def main():
    tool, work, *folders = sys.argv[1:]
    if not all(os.path.isdir(folder) for folder in folders):
        if os.environ.get("CI") == "true":
            print("a real mmCIF folder is missing:", folders)
            return 1
        print("skipped: no real files")
        return 0
    os.makedirs(work, exist_ok=True)
    paths = [os.path.join(folder, name)
             for folder in folders for name in sorted(os.listdir(folder))
             if name.endswith((".cif", ".cif.gz"))]
    outs = [os.path.join(work, "%d_%s.pdb" % (i, os.path.basename(path).split(".")[0]))
            for i, path in enumerate(paths)]
    # One run for all files: a process start of the sanitized build costs more than most files.
    subprocess.run([tool, *[name for pair in zip(paths, outs) for name in pair]],
                   capture_output=True, text=True)
    problems = []
    compared = 0
    for path, out in zip(paths, outs):
        written = open(out).read().splitlines() if os.path.exists(out) else []
        if not any(line.startswith(("ATOM", "HETATM")) for line in written):
            print("%s: no molecule read, skipped" % path)
            continue
        compared += 1
        ours, theirs = header_lines(first_entry(written)), gemmi_headers(path)
        if not theirs:
            problems.append("%s: gemmi makes no header records" % path)
        if ours != theirs:
            wrong = next(i for i, pair in enumerate(zip(ours + [""], theirs + [""]))
                         if pair[0] != pair[1])
            problems.append("%s: %d header lines, gemmi %d; line %d is %r, gemmi's %r" % (
                path, len(ours), len(theirs), wrong + 1,
                ours[wrong] if wrong < len(ours) else None,
                theirs[wrong] if wrong < len(theirs) else None))
    for problem in problems:
        print(problem)
    print("%d files compared, %d problems" % (compared, len(problems)))
    return 1 if problems or compared == 0 else 0


if __name__ == "__main__":
    sys.exit(main())

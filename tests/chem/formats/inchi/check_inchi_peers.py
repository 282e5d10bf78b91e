#!/usr/bin/python3
"""Our InChIs and InChIKeys of the SMILES corpus against two peers that call the same library
through their own readers.

Open Babel reads each SMILES itself (`obabel -oinchi`, `-oinchikey`): every InChI and key must be
ours. The library's own program (inchi_main of libinchi-bin) reads the SD file that our molecule
streams write for the corpus, with 2D drawings and wedges: its InChIs must agree with ours in every
layer but the stereo layers (/b, /t, /m, /s), which it reads back from the drawings, and in full
for at least the floor; its key of each InChI that agrees must be ours.

Usage: check_inchi_peers.py QZ_CONVERT CORPUS WORKDIR [--inchi-main PROGRAM] [--floor FRACTION]
Without the program the second peer is skipped, except under CI (CI=true), where that fails.
"""
import argparse
import os
import pathlib
import re
import shutil
import subprocess
import sys

STEREO_LAYER = re.compile(r"/[btms][^/]*")


def first_words(path):
    """The first word of every line (empty for an empty line)."""
    return [line.split()[0] if line.split() else "" for line in path.read_text().splitlines()]


def run(command):
    subprocess.run(command, check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def compare_open_babel(corpus, work, ours, our_keys):
    problems = []
    for kind, mine in (("inchi", ours), ("inchikey", our_keys)):
        out = work / f"openbabel.{kind}"
        run(["obabel", corpus, f"-o{kind}", "-O", str(out)])
        theirs = first_words(out)
        if len(theirs) != len(mine):
            problems.append(f"Open Babel wrote {len(theirs)} {kind} lines for {len(mine)}")
            continue
        differing = [(a, b) for a, b in zip(mine, theirs) if a != b]
        print(f"Open Babel {kind}: {len(mine) - len(differing)} of {len(mine)} equal")
        problems += [f"{kind}: ours {a} Open Babel {b}" for a, b in differing[:5]]
        if differing:
            problems.append(f"{len(differing)} {kind} lines differ from Open Babel's")
    return problems


def compare_library_program(program, sdf, work, ours, our_keys, floor):
    out = work / "inchi_main.txt"
    run([program, str(sdf), str(out), str(work / "inchi_main.log"), str(work / "inchi_main.prb"),
         "-AuxNone", "-NoLabels", "-Key"])
    lines = out.read_text().splitlines()
    theirs = [line for line in lines if line.startswith("InChI=")]
    keys = [line[len("InChIKey="):] for line in lines if line.startswith("InChIKey=")]
    if len(theirs) != len(ours) or len(keys) != len(ours):
        return [f"{program} gave {len(theirs)} InChIs and {len(keys)} keys for {len(ours)}"]
    problems = []
    equal = 0
    for mine, their, my_key, their_key in zip(ours, theirs, our_keys, keys):
        if mine == their:
            equal += 1
            if my_key != their_key:
                problems.append(f"key of {mine}: ours {my_key} the library's {their_key}")
        elif STEREO_LAYER.sub("", mine) != STEREO_LAYER.sub("", their):
            problems.append(f"beyond stereo: ours {mine} the library's {their}")
    share = equal / len(ours)
    print(f"{program} from our SD file: {equal} of {len(ours)} equal ({share:.4f}); the others "
          "differ in the stereo it reads from the drawings")
    if share < floor:
        problems.append(f"agreement {share:.4f} below the floor {floor}")
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("qz_convert")
    parser.add_argument("corpus")
    parser.add_argument("workdir")
    parser.add_argument("--inchi-main", default="")
    parser.add_argument("--floor", type=float, default=0.996)
    args = parser.parse_args()
    work = pathlib.Path(args.workdir)
    work.mkdir(parents=True, exist_ok=True)
    program = args.inchi_main or shutil.which("inchi_main") or ""
    inchis, keys, sdf = work / "ours.inchi", work / "ours.inchikey", work / "corpus.sdf"
    # Every conversion of the corpus in one run: a process start of the sanitized build is dear.
    outputs = [inchis, keys, sdf] if program else [inchis, keys]
    run([args.qz_convert, *[word for out in outputs for word in (args.corpus, str(out))]])
    ours, our_keys = first_words(inchis), first_words(keys)
    problems = compare_open_babel(args.corpus, work, ours, our_keys)
    if program:
        problems += compare_library_program(program, sdf, work, ours, our_keys, args.floor)
    elif os.environ.get("CI") == "true":
        problems.append("inchi_main (libinchi-bin) is missing")
    else:
        print("inchi_main (libinchi-bin) is missing: its comparison is skipped")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""The ring slots of the type-1 molecule screen (feature slots 54 to 98: remainder slots of the
five- and six-ring groups, their hetero and element slots, large rings and the substitution
groups' remainder slots) against the same features computed here with RDKit's matcher, over the
corpus molecules (RDKit's canonical SMILES, the second column) whose aromatic atoms RDKit and our
prepared reading agree on and that hold no hydrogen atom. The groups' patterns are read from the
creator's table (scripts/screen_tables/molecule.json), the bitless lists included. Every difference fails the check, with
examples.

Usage: check_rdkit_molecule_ring_slots.py QZ_MOLECULE_SCREENS CORPUS [--every N]
"""
import argparse
import collections
import json
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[4]
sys.path.insert(0, str(ROOT / "tests" / "python"))

import screen_oracle  # noqa: E402
from rdkit import Chem  # noqa: E402

TABLE = ROOT / "scripts" / "screen_tables" / "molecule.json"
# Each ring pattern of the screens stops at this many rings.
RING_LIMIT = 4096

# Group member -> (uncommon slot, rare slot right after it).
RING_GROUPS = {"fiveRing_": 54, "fiveAromaticRing_": 56, "fiveSaturatedRing_": 58,
               "sixRing_": 68, "sixAromaticRing_": 70, "sixSaturatedRing_": 72}
SUBSTITUTION_GROUPS = {"fiveOrtho_": 89, "fiveMeta_": 91, "sixOrtho_": 93, "sixMeta_": 95,
                       "sixPara_": 97}
FIRST_HETERO_SLOT = {5: 60, 6: 74}
SINGLE_SIZES = {82: 7, 83: 8, 84: 9}
RANGES = {85: range(10, 13), 86: range(13, 16), 87: range(16, 20), 88: range(20, 31)}
BRIDGED = ["*1~*~*~2~*~*~*~1~*~2", "*1~*2~*~*(~*~2)~*~*1", "*1~*~*~2*~*~1~*~2",
           "*1~*~*~2~*~*~*~1~*~*~2", "*1~*~*~2~*~*~*(~*~1)~*~2", "*1~*~*~*~~2*~*~*~*(~*~1)~*~2"]


def table_groups():
    """Group member -> {"generic": SMARTS, "common": [...], "uncommon": [...]}, in table order."""
    groups = collections.defaultdict(lambda: {"generic": None, "common": [], "uncommon": []})
    for step in json.loads(TABLE.read_text(encoding="utf-8"))["steps"]:
        group, _, role = step.get("member", "").partition(".")
        if "patterns" not in step or role not in ("generic", "common", "uncommon"):
            continue
        if role == "generic":
            groups[group]["generic"] = step["smarts"][0]
        else:
            groups[group][role] += step["smarts"]
    return groups


def count(mol, smarts, limit=screen_oracle.MATCH_LIMIT):
    return len(mol.GetSubstructMatches(screen_oracle.pattern(smarts), uniquify=True,
                                       maxMatches=limit))


def ring_smarts(size):
    return "*1" + "~*" * (size - 1) + "~1"


def remainder_slots(mol, group, uncommon_slot):
    """The remainder test: uncommon when the common kinds fall short of the generic matches, rare
    when both lists do."""
    total = count(mol, group["generic"])
    listed = sum(count(mol, s) for s in group["common"])
    if total == 0 or listed >= total:
        return set()
    listed += sum(count(mol, s) for s in group["uncommon"])
    return {uncommon_slot} | ({uncommon_slot + 1} if listed < total else set())


def hetero_slots(mol, size):
    rings = mol.GetSubstructMatches(screen_oracle.pattern(ring_smarts(size)), uniquify=True,
                                    maxMatches=RING_LIMIT)
    elements = [[mol.GetAtomWithIdx(i).GetAtomicNum() for i in ring] for ring in rings]
    hetero = [sum(e not in (1, 6) for e in ring) for ring in elements]
    tests = [sum(h >= 1 for h in hetero) >= 1, sum(h >= 1 for h in hetero) >= 2,
             any(h >= 2 for h in hetero), any(h >= 3 for h in hetero),
             any(ring.count(7) >= 1 for ring in elements), any(ring.count(7) >= 2 for ring in elements),
             any(ring.count(8) >= 1 for ring in elements), any(ring.count(16) >= 1 for ring in elements)]
    return {FIRST_HETERO_SLOT[size] + k for k, holds in enumerate(tests) if holds}


def expected_slots(mol, groups):
    slots = set()
    for size, group_names in ((5, list(RING_GROUPS)[:3]), (6, list(RING_GROUPS)[3:])):
        if count(mol, groups[group_names[0]]["generic"]) == 0:
            continue
        for name in group_names:
            slots |= remainder_slots(mol, groups[name], RING_GROUPS[name])
        slots |= hetero_slots(mol, size)
    for slot, size in SINGLE_SIZES.items():
        if mol.HasSubstructMatch(screen_oracle.pattern(ring_smarts(size))):
            slots.add(slot)
    for slot, sizes in RANGES.items():
        if any(mol.HasSubstructMatch(screen_oracle.pattern(ring_smarts(s))) for s in sizes):
            slots.add(slot)
    bridged = (any(a.IsInRing() and a.GetDegree() > 4 for a in mol.GetAtoms()) or
               any(mol.HasSubstructMatch(screen_oracle.pattern(s)) for s in BRIDGED))
    if bridged:
        slots |= set(range(89, 99))
    else:
        for name, slot in SUBSTITUTION_GROUPS.items():
            slots |= remainder_slots(mol, groups[name], slot)
    return slots


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tool")
    parser.add_argument("corpus")
    parser.add_argument("--every", type=int, default=2)
    args = parser.parse_args()
    groups = table_groups()
    missing = [name for name in list(RING_GROUPS) + list(SUBSTITUTION_GROUPS)
               if not groups[name]["generic"] or not groups[name]["common"]
               or not groups[name]["uncommon"]]
    if missing:
        sys.exit(f"the table reading found no full group for {missing}")
    smiles = []
    with open(args.corpus) as corpus:
        for number, line in enumerate(line for line in corpus if not line.startswith("#")):
            fields = line.split()
            if len(fields) >= 2 and number % args.every == 0:
                smiles.append(fields[1])
    with tempfile.NamedTemporaryFile("w", suffix=".smi") as listing:
        listing.write("".join(s + "\n" for s in smiles))
        listing.flush()
        output = subprocess.run([args.tool, listing.name], check=True, capture_output=True,
                                text=True).stdout.splitlines()
    if len(output) != len(smiles) + 1:
        sys.exit(f"{len(output)} lines for {len(smiles)} molecules and the permutation")
    permutation = [int(bit) for bit in output[0].split()]
    slot_bits = {row["slot"]: permutation[row["index"]]
                 for row in screen_oracle.golden_rows("molecule")
                 if row["slot"] is not None and 54 <= row["slot"] <= 98}
    compared = skipped = 0
    set_slots = collections.Counter()
    differences = collections.defaultdict(list)
    for text, line in zip(smiles, output[1:]):
        peer = Chem.MolFromSmiles(text)
        fields = line.split()
        if (peer is None or line == "-" or any(a.GetAtomicNum() == 1 for a in peer.GetAtoms()) or
                int(fields[0]) != sum(a.GetIsAromatic() for a in peer.GetAtoms())):
            skipped += 1
            continue
        compared += 1
        ours = {slot for slot, bit in slot_bits.items() if str(bit) in fields[1:]}
        theirs = expected_slots(peer, groups)
        set_slots.update(theirs)
        for slot in ours ^ theirs:
            differences[slot].append(f"{text}: RDKit {slot in theirs}")
    print(f"{compared} molecules compared over {len(slot_bits)} ring slots, {skipped} skipped "
          "(unreadable, hydrogen atoms or other aromaticity)")
    print("slots set by RDKit's reading: " +
          ", ".join(f"{slot}: {n}" for slot, n in sorted(set_slots.items())))
    for slot, examples in sorted(differences.items()):
        print(f"slot {slot}: {len(examples)} differences, e.g. {examples[:3]}")
    if differences or compared < 0.9 * len(smiles):
        sys.exit(1)


if __name__ == "__main__":
    main()

// The conventional atom order of PDB-like output: residue by residue, then by the canonical order
// of the atom names inside a residue. What the order reads of each atom is read once, before the
// sort, which then compares those keys.
#include "chem/perception/residue/qzresidueatomorder.h"

#include <cstddef>  // for size_t
#include <cstdint>  // for uint32_t, UINT32_MAX
#include <cstring>  // for std::memcmp, std::strlen
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"                    // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"                     // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"                     // for QZChem::QZFixedTag::Residue
#include "chem/perception/residue/qzresidue.h"        // for QZChem::QZCompareResidues
#include "chem/perception/residue/qzresidueentry.h"   // for QZChem::QZFindResidueEntry
#include "chem/perception/residue/qzresiduetables.h"  // for QZChem::QZResidueNameToIndex, QZAtomNameToCode
#include "foundation/qziterhandle.h"                  // for QZSystem::QZIterHandle
#include "foundation/qzstablesort.h"                  // for QZSystem::QZStableSort

namespace QZChem {

namespace {

constexpr size_t kOrderNameLength = 4;

constexpr uint32_t kNotListed = UINT32_MAX;

// A name as the four columns of a PDB atom record: blank-padded, cut after four characters; with
// its atom code where the residue orders its atoms by code (0: none), or else its first slot in
// the residue's order string.
struct PaddedName {
  char text[kOrderNameLength + 1] = {' ', ' ', ' ', ' ', '\0'};
  uint32_t code = 0;
  uint32_t slot = kNotListed;
};

// Amino acids and the modified amino acids whose atoms all have atom codes in the code table.
bool OrdersByAtomCode(uint32_t residueIndex) {
  if ((residueIndex >= 1 && residueIndex <= 20) || (residueIndex >= 22 && residueIndex <= 33))
    return true;
  switch (residueIndex) {
    case 70: case 72: case 73: case 74: case 77: case 79: case 80:
    case 82: case 83: case 85: case 86: case 88: case 90:
      return true;
    default:
      return false;
  }
}

// Unknown residues and generic ligands: their atoms stay as they came.
bool KeepsInputOrder(uint32_t residueIndex) {
  return residueIndex == QZResidueIndex::Unk || residueIndex == 95 || residueIndex == 96 ||
         residueIndex == QZResidueIndex::Unl;
}

// The first slot of four characters of the order string that holds the name.
uint32_t SlotIn(const char* order, const char* name) {
  const size_t length = std::strlen(order);
  for (size_t at = 0; at + kOrderNameLength <= length; at += kOrderNameLength) {
    if (std::memcmp(order + at, name, kOrderNameLength) == 0) {
      return static_cast<uint32_t>(at / kOrderNameLength);
    }
  }
  return kNotListed;
}

PaddedName Pad(const char* name, uint32_t residueIndex) {
  PaddedName padded;
  for (size_t i = 0; name && i < kOrderNameLength && name[i] != '\0'; ++i) padded.text[i] = name[i];
  if (OrdersByAtomCode(residueIndex)) {
    padded.code = QZAtomNameToCode(padded.text);
  } else if (!KeepsInputOrder(residueIndex)) {
    const char* order = QZResidueAtomOrder(residueIndex);
    if (order) padded.slot = SlotIn(order, padded.text);
  }
  return padded;
}

// Codes follow the backbone-first order of the code table; names without a code go last, in the
// order they came.
int CompareByAtomCode(const PaddedName& a, const PaddedName& b) {
  if (a.code == 0 && b.code == 0) return 0;
  if (a.code == 0) return 1;
  if (b.code == 0) return -1;
  return static_cast<int>(a.code) - static_cast<int>(b.code);
}

// The first of two different names to appear in the order string comes first; names it lacks
// keep the order they came in.
int CompareByOrderString(const PaddedName& a, const PaddedName& b) {
  if (a.slot == b.slot) return 0;
  return a.slot < b.slot ? -1 : 1;
}

// -1, 1 or 0 for two names in a residue of the residue index given.
int CompareNames(uint32_t residueIndex, const PaddedName& nameA, const PaddedName& nameB) {
  if (std::memcmp(nameA.text, nameB.text, kOrderNameLength) == 0) return 0;
  if (OrdersByAtomCode(residueIndex)) return CompareByAtomCode(nameA, nameB);
  if (KeepsInputOrder(residueIndex)) return 0;
  if (QZResidueAtomOrder(residueIndex)) return CompareByOrderString(nameA, nameB);
  // Other residues (heterogens, generic ligands): the names say nothing of the order, and the atoms
  // stay as they came; sorting by the name columns moved a metal such as "FE  " before the atoms it
  // binds.
  return 0;
}

// What the order reads of an atom, read once per atom rather than once per comparison. The
// residue's fields stay in the record the atoms of a residue share (QZResidueEntry), so a key is a
// fraction of a record's copy, and a molecule's keys stay in cache while the sort compares them.
struct OrderKey {
  const QZResidue* residue = nullptr;  // the residue fields; null without residue data
  uint32_t residueIndex = 0;           // of the residue's name
  char alternateLocation = ' ';
  bool hetAtom = false;
  bool hydrogen = false;
  PaddedName name;
};

// The record an atom with residue data of another type reads as (QZGetAtomResidue).
const QZResidue& DefaultRecord() {
  static const QZResidue record;
  return record;
}

// before: the key of the atom before, whose residue index serves again when both share the record.
OrderKey KeyOf(const QZAtomBase& atom, const OrderKey* before) {
  OrderKey key;
  key.hydrogen = atom.IsHydrogen();
  if (const QZResidueEntry* entry = QZFindResidueEntry(atom, QZFixedTag::Residue)) {
    key.residue = &entry->ResidueFields();
    key.alternateLocation = entry->AlternateLocation();
    key.hetAtom = entry->HetAtom();
  } else if (QZAtomHasResidueData(atom)) {
    key.residue = &DefaultRecord();
  } else {
    return key;
  }
  key.residueIndex = before && before->residue == key.residue
                         ? before->residueIndex
                         : QZResidueNameToIndex(key.residue->Name.c_str());
  key.name = Pad(atom.GetName(), key.residueIndex);
  return key;
}

int CompareHydrogenLast(bool aHydrogen, bool bHydrogen) {
  if (aHydrogen == bHydrogen) return 0;
  return aHydrogen ? 1 : -1;
}

// The first part of the order: the residue and its het flag; atoms without a residue go last.
int CompareResidueOfKeys(const OrderKey& a, const OrderKey& b) {
  if ((a.residue != nullptr) != (b.residue != nullptr)) return a.residue ? -1 : 1;
  if (!a.residue) return 0;
  if (a.residue != b.residue) {
    if (int order = QZCompareResidues(*a.residue, *b.residue)) return order;
  }
  if (a.hetAtom != b.hetAtom) return a.hetAtom ? 1 : -1;
  return 0;
}

// The rest, between atoms of one residue: hydrogens last, then the names, then the alternate
// location.
int CompareInsideResidue(const OrderKey& a, const OrderKey& b) {
  if (int order = CompareHydrogenLast(a.hydrogen, b.hydrogen)) return order;
  if (!a.residue) return 0;
  // Equal residues have equal names, so either one chooses the order.
  if (int order = CompareNames(a.residueIndex, a.name, b.name)) return order;
  const auto altA = static_cast<unsigned char>(a.alternateLocation);
  const auto altB = static_cast<unsigned char>(b.alternateLocation);
  return altA == altB ? 0 : (altA < altB ? -1 : 1);
}

int CompareKeys(const OrderKey& a, const OrderKey& b) {
  if (int order = CompareResidueOfKeys(a, b)) return order;
  return CompareInsideResidue(a, b);
}

int CompareKeyPointers(const void* first, const void* second) {
  return CompareKeys(**static_cast<const OrderKey* const*>(first),
                     **static_cast<const OrderKey* const*>(second));
}

int CompareKeyPointersInsideResidue(const void* first, const void* second) {
  return CompareInsideResidue(**static_cast<const OrderKey* const*>(first),
                              **static_cast<const OrderKey* const*>(second));
}

// Consecutive keys of one residue (CompareResidueOfKeys equal).
struct ResidueRun {
  const OrderKey* const* first;
  size_t size;
};

int CompareResidueRuns(const void* first, const void* second) {
  return CompareResidueOfKeys(**static_cast<const ResidueRun*>(first)->first,
                              **static_cast<const ResidueRun*>(second)->first);
}

// Fragment numbers order two residues only when both are positive: a mix of positive and other
// numbers can make the order cyclic (a before b before c before a), where the result depends on
// the comparisons the sort happens to make.
bool FragmentsOrderConsistently(const std::vector<OrderKey>& keys) {
  bool positive = false;
  bool other = false;
  for (const OrderKey& key : keys) {
    if (key.residue) (key.residue->FragmentNumber > 0 ? positive : other) = true;
  }
  return !(positive && other);
}

// True when no key belongs before the one ahead of it. Where the fragment numbers order
// consistently the order is a total preorder, so a stable sort would then move no atom.
bool KeysInOrder(const std::vector<OrderKey>& keys) {
  for (size_t i = 1; i < keys.size(); ++i) {
    if (CompareKeys(keys[i - 1], keys[i]) > 0) return false;
  }
  return true;
}

// The same for the runs of one residue, ordered by the residue part of the same order.
bool RunsInOrder(const std::vector<ResidueRun>& runs) {
  for (size_t i = 1; i < runs.size(); ++i) {
    if (CompareResidueRuns(&runs[i - 1], &runs[i]) > 0) return false;
  }
  return true;
}

// The atoms of one residue mostly come in their order already: a stable sort would leave them.
void SortUnlessInOrder(const OrderKey** keys, size_t count) {
  for (size_t i = 1; i < count; ++i) {
    if (CompareInsideResidue(*keys[i - 1], *keys[i]) > 0) {
      QZSystem::QZStableSort(keys, count, sizeof(const OrderKey*), CompareKeyPointersInsideResidue);
      return;
    }
  }
}

// What one stable sort of the keys by CompareKeys gives, when that order is consistent, in far
// fewer comparisons of residues: the runs of one residue sorted stably by residue, then the atoms
// of each residue (its runs joined in that order) stably among themselves. A stable sort by a
// first part then keeps each residue's atoms together in the order they came.
void SortByResidueRuns(std::vector<const OrderKey*>& order) {
  std::vector<ResidueRun> runs;
  for (size_t begin = 0; begin < order.size();) {
    size_t end = begin + 1;
    while (end < order.size() && CompareResidueOfKeys(*order[begin], *order[end]) == 0) ++end;
    runs.push_back({&order[begin], end - begin});
    begin = end;
  }
  // A structure read from a file has its residues in order even where their atoms are not.
  if (!RunsInOrder(runs)) {
    QZSystem::QZStableSort(runs.data(), runs.size(), sizeof(ResidueRun), CompareResidueRuns);
  }
  std::vector<const OrderKey*> sorted;
  sorted.reserve(order.size());
  for (size_t run = 0; run < runs.size();) {
    const size_t residueBegin = sorted.size();
    size_t next = run;
    do {
      sorted.insert(sorted.end(), runs[next].first, runs[next].first + runs[next].size);
      ++next;
    } while (next < runs.size() && CompareResidueRuns(&runs[run], &runs[next]) == 0);
    SortUnlessInOrder(sorted.data() + residueBegin, sorted.size() - residueBegin);
    run = next;
  }
  order.swap(sorted);
}

}  // namespace

bool QZOrderAtomsByResidue(QZMolBase& mol) {
  std::vector<QZAtomBase*> atoms;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom)
    atoms.push_back(*atom);
  std::vector<OrderKey> keys;
  keys.reserve(atoms.size());
  for (const QZAtomBase* atom : atoms) {
    keys.push_back(KeyOf(*atom, keys.empty() ? nullptr : &keys.back()));
  }
  const bool consistent = FragmentsOrderConsistently(keys);
  // A structure read from a file mostly comes in this order: its atoms, and the molecule's way of
  // finding them by index, then stay as they are.
  if (consistent && KeysInOrder(keys)) return true;
  // The sort moves pointers, not the keys; a key's place in keys is its atom's in atoms.
  std::vector<const OrderKey*> order;
  order.reserve(keys.size());
  for (const OrderKey& key : keys) order.push_back(&key);
  if (consistent) {
    SortByResidueRuns(order);
  } else {
    QZSystem::QZStableSort(order.data(), order.size(), sizeof(const OrderKey*), CompareKeyPointers);
  }
  std::vector<QZAtomBase*> ordered;
  ordered.reserve(order.size());
  for (const OrderKey* key : order) {
    ordered.push_back(atoms[static_cast<size_t>(key - keys.data())]);
  }
  return mol.OrderAtoms(ordered);
}

bool QZAtomResidueOrderLess(const QZAtomBase& a, const QZAtomBase& b) {
  return CompareKeys(KeyOf(a, nullptr), KeyOf(b, nullptr)) < 0;
}

int QZCompareAtomNamesInResidue(const std::string& residueName, const char* a, const char* b) {
  const uint32_t residueIndex = QZResidueNameToIndex(residueName);
  return CompareNames(residueIndex, Pad(a, residueIndex), Pad(b, residueIndex));
}

}  // namespace QZChem

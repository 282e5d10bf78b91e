// The conventional atom order of PDB-like output: residue by residue, then by the canonical order
// of the atom names inside a residue.
#include "chem/perception/residue/qzresidueatomorder.h"

#include <cstddef>  // for size_t
#include <cstring>  // for std::strlen, std::strncmp
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"                    // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"                     // for QZChem::QZMolBase
#include "chem/perception/residue/qzresidue.h"        // for QZChem::QZGetAtomResidue, QZResidueLess
#include "chem/perception/residue/qzresiduetables.h"  // for QZChem::QZResidueNameToIndex, QZAtomNameToCode
#include "foundation/qziterhandle.h"                  // for QZSystem::QZIterHandle
#include "foundation/qzstablesort.h"                  // for QZSystem::QZStableSort

namespace QZChem {

namespace {

constexpr size_t kOrderNameLength = 4;

// A name as the four columns of a PDB atom record: blank-padded, cut after four characters.
struct PaddedName {
  char text[kOrderNameLength + 1] = {' ', ' ', ' ', ' ', '\0'};
};

PaddedName Pad(const char* name) {
  PaddedName padded;
  for (size_t i = 0; name && i < kOrderNameLength && name[i] != '\0'; ++i) padded.text[i] = name[i];
  return padded;
}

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

// Codes follow the backbone-first order of the code table; names without a code go last, in the
// order they came.
int CompareByAtomCode(const char* a, const char* b) {
  const uint32_t codeA = QZAtomNameToCode(a);
  const uint32_t codeB = QZAtomNameToCode(b);
  if (codeA == 0 && codeB == 0) return 0;
  if (codeA == 0) return 1;
  if (codeB == 0) return -1;
  return static_cast<int>(codeA) - static_cast<int>(codeB);
}

// The first of the two names to appear in the order string comes first; names it lacks keep the
// order they came in.
int CompareByOrderString(const char* order, const char* a, const char* b) {
  const size_t length = std::strlen(order);
  for (size_t at = 0; at + kOrderNameLength <= length; at += kOrderNameLength) {
    if (std::strncmp(order + at, a, kOrderNameLength) == 0) return -1;
    if (std::strncmp(order + at, b, kOrderNameLength) == 0) return 1;
  }
  return 0;
}

int CompareHydrogenLast(const QZAtomBase& a, const QZAtomBase& b) {
  const bool aHydrogen = a.IsHydrogen();
  const bool bHydrogen = b.IsHydrogen();
  if (aHydrogen == bHydrogen) return 0;
  return aHydrogen ? 1 : -1;
}

int CompareAtoms(const QZAtomBase& a, const QZAtomBase& b) {
  const bool aHasResidue = QZAtomHasResidueData(a);
  const bool bHasResidue = QZAtomHasResidueData(b);
  if (aHasResidue != bHasResidue) return aHasResidue ? -1 : 1;
  if (!aHasResidue) return CompareHydrogenLast(a, b);

  const QZResidue& residueA = QZGetAtomResidue(a);
  const QZResidue& residueB = QZGetAtomResidue(b);
  if (QZResidueLess(residueA, residueB)) return -1;
  if (QZResidueLess(residueB, residueA)) return 1;
  if (residueA.HetAtom != residueB.HetAtom) return residueA.HetAtom ? 1 : -1;
  if (int order = CompareHydrogenLast(a, b)) return order;
  // Equal residues have equal names, so either one chooses the order.
  if (int order = QZCompareAtomNamesInResidue(residueA.Name, a.GetName(), b.GetName()))
    return order;
  const auto altA = static_cast<unsigned char>(residueA.AlternateLocation);
  const auto altB = static_cast<unsigned char>(residueB.AlternateLocation);
  return altA == altB ? 0 : (altA < altB ? -1 : 1);
}

int CompareAtomPointers(const void* first, const void* second) {
  return CompareAtoms(**static_cast<const QZAtomBase* const*>(first),
                      **static_cast<const QZAtomBase* const*>(second));
}

}  // namespace

bool QZOrderAtomsByResidue(QZMolBase& mol) {
  std::vector<QZAtomBase*> atoms;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom)
    atoms.push_back(*atom);
  QZSystem::QZStableSort(atoms.data(), atoms.size(), sizeof(QZAtomBase*), CompareAtomPointers);
  return mol.OrderAtoms(atoms);
}

bool QZAtomResidueOrderLess(const QZAtomBase& a, const QZAtomBase& b) {
  return CompareAtoms(a, b) < 0;
}

int QZCompareAtomNamesInResidue(const std::string& residueName, const char* a, const char* b) {
  const PaddedName nameA = Pad(a);
  const PaddedName nameB = Pad(b);
  if (std::strncmp(nameA.text, nameB.text, kOrderNameLength) == 0) return 0;
  const uint32_t residueIndex = QZResidueNameToIndex(residueName);
  if (OrdersByAtomCode(residueIndex)) return CompareByAtomCode(nameA.text, nameB.text);
  if (const char* order = QZResidueAtomOrder(residueIndex))
    return CompareByOrderString(order, nameA.text, nameB.text);
  // Other residues (heterogens, unknown residues, generic ligands): the names say nothing of the
  // order, and the atoms stay as they came; sorting by the name columns moved a metal such as
  // "FE  " before the atoms it binds.
  return 0;
}

}  // namespace QZChem

/*
 * Rewrites a molecule in place ahead of output: type texts, atom names and atom order. Each of the
 * four entry points makes its own walk over the atoms or bonds and stores the result on the
 * molecule. Name counters follow the order in which atoms are walked, so naming before or after
 * the residue sort can give different names.
 */
#include "chem/formats/mol2/qzmol2prepare.h"

#include <algorithm>  // for std::stable_sort
#include <array>      // for std::array
#include <string>     // for std::string, std::to_string
#include <utility>    // for std::swap
#include <vector>     // for std::vector

#include "chem/formats/mol2/qztripostypes.h"    // for QZChem::QZGetTriposAtomTypeIndex, ...
#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/model/qzelements.h"              // for QZChem::QZGetElementSymbol
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/perception/qzatombondqueries.h"  // for QZChem::QZAtomHasDoubleBondToOxygen
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZGetAtomResidue, ...
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

constexpr uint32_t kMaxElement = 118;

// A single bond from a three-connected nitrogen to a three-connected carbonyl carbon.
bool IsAmideBond(const QZBondBase& bond) {
  if (bond.GetOrder() != 1) return false;
  const QZAtomBase* nitrogen = bond.GetBgn();
  const QZAtomBase* other = bond.GetEnd();
  // After the swap the nitrogen candidate comes first whichever way the bond was drawn. An N-N
  // bond isn't swapped and fails the carbon test below.
  if (!nitrogen->IsNitrogen()) std::swap(nitrogen, other);
  if (!nitrogen->IsNitrogen() || nitrogen->GetDegree() != 3) return false;
  return other->IsCarbon() && other->GetDegree() == 3 && QZAtomHasDoubleBondToOxygen(*other);
}

// Model, chain with the blank chain last, residue number, insertion code.
bool ResidueOrderBefore(const QZAtomBase* a, const QZAtomBase* b) {
  const bool aHas = QZAtomHasResidueData(*a);
  const bool bHas = QZAtomHasResidueData(*b);
  if (aHas != bHas) return aHas;
  // Two atoms without residue data compare equal, so the stable sort keeps them in their present
  // order.
  if (!aHas) return false;
  const QZResidue& ra = QZGetAtomResidue(*a);
  const QZResidue& rb = QZGetAtomResidue(*b);
  // The comparison is unsigned, so a model number of -1 would become 4294967295 and sort after the
  // ordinary ones.
  const auto modelA = static_cast<uint32_t>(ra.ModelNumber);
  const auto modelB = static_cast<uint32_t>(rb.ModelNumber);
  if (modelA != modelB) return modelA < modelB;
  if (ra.ChainId != rb.ChainId) {
    const bool aBlank = ra.ChainId == " ";
    const bool bBlank = rb.ChainId == " ";
    // The chains differ here, so at most one is blank. "A" against " " gives true and " " against
    // "A" gives false, which puts the blank chain last.
    if (aBlank || bBlank) return bBlank;
    return ra.ChainId < rb.ChainId;
  }
  if (ra.ResidueNumber != rb.ResidueNumber) return ra.ResidueNumber < rb.ResidueNumber;
  // As unsigned bytes, codes above 127 sort after ASCII whether or not plain char is signed.
  return static_cast<unsigned char>(ra.InsertCode) < static_cast<unsigned char>(rb.InsertCode);
}

}  // namespace

bool QZAssignTriposAtomTypeNames(QZMolBase& mol) {
  bool allTyped = true;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const uint32_t index = QZGetTriposAtomTypeIndex(**atom);
    // The walk goes on after an untyped atom, so the remaining atoms still get their texts.
    if (index == QZTriposType::Dummy) allTyped = false;
    atom->SetType(QZTriposTypeName(index));
  }
  return allTyped;
}

void QZAssignTriposBondTypeNames(QZMolBase& mol) {
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    const uint32_t order = bond->GetOrder();
    // Aromaticity is tested first, so an aromatic C-N bond of order 1 becomes "ar" even where the
    // amide test would pass.
    if (bond->IsAromatic()) {
      bond->SetType("ar");
    } else if (IsAmideBond(**bond)) {
      bond->SetType("am");
    } else if (order != 0) {
      bond->SetType(std::to_string(order));
    } else {
      bond->SetType("du");
    }
  }
}

void QZAssignUniqueAtomNames(QZMolBase& mol) {
  // Indexed directly by atomic number, hence the extra slot; the range test below keeps 0 and
  // anything above 118 out of the array.
  std::array<uint32_t, kMaxElement + 1> counters;
  counters.fill(1);
  uint32_t lonePairs = 1;
  uint32_t dummies = 1;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const uint32_t element = atom->GetAtomicNum();
    std::string name;
    if (element >= 1 && element <= kMaxElement) {
      // The post-increment uses the count before raising it: atoms C, O, C become C1, O1, C2.
      name = QZGetElementSymbol(element) + std::to_string(counters[element]++);
    } else if (QZGetTriposAtomTypeIndex(**atom) == QZTriposType::LonePair) {
      name = "Lp" + std::to_string(lonePairs++);
    } else {
      name = "Du" + std::to_string(dummies++);
    }
    atom->SetName(name);
  }
}

void QZOrderAtomsForMOL2(QZMolBase& mol) {
  std::vector<QZAtomBase*> atoms;
  atoms.reserve(mol.NumAtoms());
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) atoms.push_back(*atom);
  // Atoms of one residue compare equal and keep their relative order. Only the pointer list is
  // sorted here; the molecule changes in OrderAtoms.
  std::stable_sort(atoms.begin(), atoms.end(), ResidueOrderBefore);
  mol.OrderAtoms(atoms);
}

}  // namespace QZChem

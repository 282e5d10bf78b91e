#include "chem/model/qzrepeatedbonds.h"

#include <string>   // for std::to_string
#include <utility>  // for std::swap
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"      // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"      // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"       // for QZChem::QZMolBase
#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"    // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZErrorHandler;
using QZSystem::QZIterHandle;

unsigned Number(const QZAtomBase& atom) { return atom.GetIdx() + 1; }

// Calls repeat(kept, later) for every bond that joins the atoms of a bond of lower index, seen from
// the end of lower index so that each comes once; stops when repeat returns false. Each atom's
// neighbours are marked with the lowest bond to them, so the walk is linear in atoms and bonds.
template <class Repeat>
void ForEachRepeatedBond(const QZMolBase& mol, Repeat repeat) {
  const uint32_t size = mol.GetMaxAtomIdx();
  std::vector<const QZAtomBase*> markedBy(size, nullptr);
  std::vector<QZBondBase*> lowest(size, nullptr);
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    for (QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
      const QZAtomBase* other = bond->GetNbr(*atom);
      if (!other || other->GetIdx() <= atom->GetIdx() || other->GetIdx() >= size) continue;
      const uint32_t at = other->GetIdx();
      if (markedBy[at] != *atom) {
        markedBy[at] = *atom;
        lowest[at] = *bond;
        continue;
      }
      QZBondBase* later = *bond;
      if (later->GetIdx() < lowest[at]->GetIdx()) std::swap(later, lowest[at]);
      if (!repeat(*lowest[at], *later)) return;
    }
  }
}

}  // namespace

void QZWarnRepeatedBond(const char* molName, const char* beginName, const char* endName) {
  QZErrorHandler::Warning(
      "Repeated bond between atoms %s and %s of \"%s\" merged into the first, whose order is kept",
      beginName, endName, molName);
}

void QZWarnRepeatedBond(const QZMolBase& mol, const QZAtomBase& begin, const QZAtomBase& end) {
  QZWarnRepeatedBond(mol.GetTitle(), std::to_string(Number(begin)).c_str(),
                     std::to_string(Number(end)).c_str());
}

QZFileBond QZAddFileBond(QZMolBase& mol, QZAtomBase* begin, QZAtomBase* end, uint32_t order) {
  // The lookup walks the bonds of its first atom: of the one with fewer, so that a file of many
  // bonds to one hub atom is still read in linear time.
  const bool beginFewer = begin->GetExplicitDegree() <= end->GetExplicitDegree();
  if (QZBondBase* earlier = beginFewer ? mol.GetBond(begin, end) : mol.GetBond(end, begin)) {
    QZWarnRepeatedBond(mol, *begin, *end);
    return {earlier, true};
  }
  return {mol.NewBond(begin, end, order), false};
}

void QZMergeRepeatedBonds(QZMolBase& mol) {
  std::vector<QZBondBase*> repeats;
  ForEachRepeatedBond(mol, [&](const QZBondBase&, QZBondBase& later) {
    repeats.push_back(&later);
    return true;
  });
  for (QZBondBase* bond : repeats) {
    QZWarnRepeatedBond(mol, *bond->GetBgn(), *bond->GetEnd());
    mol.DeleteBond(bond);
  }
}

QZRepeatedBondPair QZFindRepeatedBond(const QZMolBase& mol) {
  QZRepeatedBondPair pair;
  ForEachRepeatedBond(mol, [&](const QZBondBase& kept, const QZBondBase&) {
    pair = {kept.GetBgn(), kept.GetEnd()};
    return false;
  });
  return pair;
}

bool QZRefuseRepeatedBond(const QZMolBase& mol, const char* formatName) {
  const QZRepeatedBondPair pair = QZFindRepeatedBond(mol);
  if (!pair.first) return false;
  QZErrorHandler::Warning("Cannot write \"%s\" as %s: atoms %u and %u are joined by two bonds",
                          mol.GetTitle(), formatName, Number(*pair.first), Number(*pair.second));
  return true;
}

}  // namespace QZChem

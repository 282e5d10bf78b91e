// Each fact is the getter's own answer, so a count over the table is the count over the atoms or
// bonds themselves.
#include "chem/search/screencreators/qzscreencountertable.h"

#include "chem/model/qzatombase.h"                            // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                            // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"                             // for QZChem::QZMolBase
#include "chem/search/screencreators/qzscreenmoleculememo.h"  // for QZChem::QZScreenMoleculeMemo
#include "chem/search/screencreators/qzscreenmoleculereading.h"  // for QZScreenMoleculeReading
#include "foundation/qziterhandle.h"                          // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

// Slow path for BondsOfOrder: it walks the atom's own bonds and asks each for its order, so the
// cost is a full walk per call.
uint32_t CountBondsOfOrder(const QZAtomBase& atom, uint32_t order) {
  uint32_t count = 0;
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    if (bond->GetOrder() == order) ++count;
  }
  return count;
}

}  // namespace

QZScreenCounterTable::QZScreenCounterTable(const QZMolBase& molecule)
    : QZScreenCounterTable(QZScreenMoleculeReading(molecule)) {}

QZScreenCounterTable::QZScreenCounterTable(const QZScreenMoleculeReading& reading) {
  const QZMolBase& molecule = reading.Molecule();
  const std::vector<QZScreenMoleculeReading::AtomBond>& atomBonds = reading.AtomBonds();
  atoms_.reserve(reading.Atoms().size());
  for (const QZScreenMoleculeReading::Atom& read : reading.Atoms()) {
    const QZAtomBase& atom = *read.atom;
    // The values are given by position, so they must stay in the order of Atom's fields. The
    // closing {} zeroes bondsOfOrder, which the loop below only increments. The row keeps the
    // atom's pointer, so the atoms must outlive the table.
    Atom row{read.atom,
             read.element,
             atom.GetFormalCharge(),
             atom.GetTotalHCount(),
             atom.GetDegree(),
             atom.GetExplicitDegree(),
             atom.GetHvyValence(),
             read.inRing,
             read.aromatic,
             atom.IsHalogen(),
             {}};
    // The atom's bonds are the half-open range from firstBond to endBond; bonds of orders 1, 1 and
    // 2 leave bondsOfOrder[1] at 2 and bondsOfOrder[2] at 1.
    for (uint32_t k = read.firstBond; k < read.endBond; ++k) {
      // The test keeps the index inside the array. A bond of order 8 or more is not lost, as
      // BondsOfOrder counts it from the atom.
      if (atomBonds[k].order < CountedOrders) ++row.bondsOfOrder[atomBonds[k].order];
    }
    atoms_.push_back(row);
  }
  bonds_.reserve(molecule.NumBonds());
  for (QZIterHandle<QZBondBase> bond(molecule.GetBonds()); bond; ++bond) {
    const QZAtomBase* begin = bond->GetBgn();
    const QZAtomBase* end = bond->GetEnd();
    // With only one end set, both elements are still written as 0.
    const bool hasEnds = begin && end;
    bonds_.push_back({bond->GetOrder(), bond->IsAromatic(), bond->IsInRing(), hasEnds,
                      hasEnds ? begin->GetAtomicNum() : 0, hasEnds ? end->GetAtomicNum() : 0});
  }
}

// The result refers either to the memo's table or to the one in local, so the caller must keep
// local alive as long as it uses the result. When the memo has a table, local is left untouched.
const QZScreenCounterTable& QZScreenCounterTable::Of(const QZMolBase& molecule,
                                               std::optional<QZScreenCounterTable>& local) {
  if (const QZScreenCounterTable* kept = QZScreenMoleculeMemo::FindCounterTable(molecule)) return *kept;
  return local.emplace(molecule);
}

uint32_t QZScreenCounterTable::BondsOfOrder(const Atom& atom, uint32_t order) {
  return order < CountedOrders ? atom.bondsOfOrder[order] : CountBondsOfOrder(*atom.atom, order);
}

}  // namespace QZChem

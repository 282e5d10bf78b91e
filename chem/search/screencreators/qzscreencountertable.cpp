// Each fact is the getter's own answer, so a count over the table is the count over the atoms or
// bonds themselves.
#include "chem/search/screencreators/qzscreencountertable.h"

#include "chem/model/qzatombase.h"                            // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                            // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"                             // for QZChem::QZMolBase
#include "chem/search/screencreators/qzscreenmoleculememo.h"  // for QZChem::QZScreenMoleculeMemo
#include "foundation/qziterhandle.h"                          // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

uint32_t CountBondsOfOrder(const QZAtomBase& atom, uint32_t order) {
  uint32_t count = 0;
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    if (bond->GetOrder() == order) ++count;
  }
  return count;
}

}  // namespace

QZScreenCounterTable::QZScreenCounterTable(const QZMolBase& molecule) {
  atoms_.reserve(molecule.NumAtoms());
  for (QZIterHandle<QZAtomBase> atom(molecule.GetAtoms()); atom; ++atom) {
    Atom row{*atom,
             atom->GetAtomicNum(),
             atom->GetFormalCharge(),
             atom->GetTotalHCount(),
             atom->GetDegree(),
             atom->GetExplicitDegree(),
             atom->GetHvyValence(),
             atom->IsInRing(),
             atom->IsAromatic(),
             atom->IsHalogen(),
             {}};
    for (QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
      if (bond->GetOrder() < CountedOrders) ++row.bondsOfOrder[bond->GetOrder()];
    }
    atoms_.push_back(row);
  }
  bonds_.reserve(molecule.NumBonds());
  for (QZIterHandle<QZBondBase> bond(molecule.GetBonds()); bond; ++bond) {
    const QZAtomBase* begin = bond->GetBgn();
    const QZAtomBase* end = bond->GetEnd();
    const bool hasEnds = begin && end;
    bonds_.push_back({bond->GetOrder(), bond->IsAromatic(), bond->IsInRing(), hasEnds,
                      hasEnds ? begin->GetAtomicNum() : 0, hasEnds ? end->GetAtomicNum() : 0});
  }
}

const QZScreenCounterTable& QZScreenCounterTable::Of(const QZMolBase& molecule,
                                               std::optional<QZScreenCounterTable>& local) {
  if (const QZScreenCounterTable* kept = QZScreenMoleculeMemo::FindCounterTable(molecule)) return *kept;
  return local.emplace(molecule);
}

uint32_t QZScreenCounterTable::BondsOfOrder(const Atom& atom, uint32_t order) {
  return order < CountedOrders ? atom.bondsOfOrder[order] : CountBondsOfOrder(*atom.atom, order);
}

}  // namespace QZChem

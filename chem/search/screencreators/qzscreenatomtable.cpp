// Each fact is the getter's own answer, so a count over the table is the count over the atoms.
#include "chem/search/screencreators/qzscreenatomtable.h"

#include "chem/model/qzatombase.h"                            // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                            // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"                             // for QZChem::QZMolBase
#include "chem/search/screencreators/qzscreenmoleculememo.h"  // for QZChem::QZScreenMoleculeMemo
#include "foundation/qziterhandle.h"                          // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

// Slow path for orders that have no column in the table: it walks the atom's bonds again on each
// call.
uint32_t CountBondsOfOrder(const QZAtomBase& atom, uint32_t order) {
  uint32_t count = 0;
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    if (bond->GetOrder() == order) ++count;
  }
  return count;
}

}  // namespace

QZScreenAtomTable::QZScreenAtomTable(const QZMolBase& molecule) {
  atoms_.reserve(molecule.NumAtoms());
  for (QZIterHandle<QZAtomBase> atom(molecule.GetAtoms()); atom; ++atom) {
    // The values are matched to the fields of Atom by position, so this order must follow the
    // struct; two swapped uint32_t getters would still compile. The closing empty braces zero the
    // bond counters before the loop below adds to them.
    Atom row{*atom,
             atom->GetAtomicNum(),
             atom->GetFormalCharge(),
             atom->GetTotalHCount(),
             atom->GetDegree(),
             atom->GetExplicitDegree(),
             atom->GetHvyValence(),
             atom->IsInRing(),
             {}};
    for (QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
      // Keeps the index inside the array. An order of 8 or more is left out here and counted on
      // request by BondsOfOrder.
      if (bond->GetOrder() < CountedOrders) ++row.bondsOfOrder[bond->GetOrder()];
    }
    atoms_.push_back(row);
  }
}

// The result may refer to local, so the caller must keep local alive as long as it uses the table.
// When the memo has a table, local is left untouched.
const QZScreenAtomTable& QZScreenAtomTable::Of(const QZMolBase& molecule,
                                               std::optional<QZScreenAtomTable>& local) {
  if (const QZScreenAtomTable* kept = QZScreenMoleculeMemo::FindAtomTable(molecule)) return *kept;
  return local.emplace(molecule);
}

// Order 2 is read from the row, while order 9 goes back to the model through the stored pointer,
// so the molecule must outlive the table.
uint32_t QZScreenAtomTable::BondsOfOrder(const Atom& atom, uint32_t order) {
  return order < CountedOrders ? atom.bondsOfOrder[order] : CountBondsOfOrder(*atom.atom, order);
}

}  // namespace QZChem

// What each screen type's IsValidQuery asks of a query beyond expressions everywhere and no
// explicit hydrogen: the expression kinds the type can bound from below, on atoms and on bonds (a
// query with any other kind is refused), and whether every atom and bond must fix its value; and
// whether PrepareQuery fuses the expressions.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENQUERYRULES_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENQUERYRULES_H

#include <cstdint>  // for uint32_t
#include <set>      // for std::set

namespace QZChem {

struct QZScreenQueryRules {
  std::set<uint32_t> atomKinds;
  std::set<uint32_t> bondKinds;
  // Every atom must fix a non-zero element and every bond be aromatic or fix a non-zero order.
  bool requireElementsAndOrders;
  // Whether the explicit-hydrogen warning names the screen type first.
  bool typeNameFirstForHydrogen;
  // Whether PrepareQuery fuses the expressions (QZOptimizeQueryForScreen).
  bool fusesExpressions;
};

// Built once on first use and kept until the process ends.
const QZScreenQueryRules& QZMoleculeScreenQueryRules();
// The MDL atom set also holds 30, 31 and 32, which no expression class reports today.
const QZScreenQueryRules& QZMDLScreenQueryRules();
const QZScreenQueryRules& QZSMARTSScreenQueryRules();

}  // namespace QZChem

#endif

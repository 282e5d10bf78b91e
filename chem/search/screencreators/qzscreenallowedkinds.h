// The expression kinds each screen type can bound from below, on atoms and on bonds; a query with
// any other kind is refused by that creator's IsValidQuery.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENALLOWEDKINDS_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENALLOWEDKINDS_H

#include <cstdint>  // for uint32_t
#include <set>      // for std::set

namespace QZChem {

// Built once on first use and kept until the process ends.
const std::set<uint32_t>& QZMoleculeScreenAtomKinds();
const std::set<uint32_t>& QZMoleculeScreenBondKinds();
// The MDL atom set also holds 30, 31 and 32, which no expression class reports today.
const std::set<uint32_t>& QZMDLScreenAtomKinds();
const std::set<uint32_t>& QZMDLScreenBondKinds();
const std::set<uint32_t>& QZSMARTSScreenAtomKinds();
const std::set<uint32_t>& QZSMARTSScreenBondKinds();

}  // namespace QZChem

#endif

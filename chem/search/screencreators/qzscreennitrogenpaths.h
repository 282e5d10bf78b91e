// The nitrogen and nitrogen-oxygen path routines of the MDL and SMARTS creators: short element
// paths and branch centres of carbon, nitrogen and oxygen, each test with a bit of its own, then
// the creator's pattern list of the same theme. The two creators run the same tests in the same
// order over their own bits.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENNITROGENPATHS_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENNITROGENPATHS_H

#include <vector>  // for std::vector

#include "chem/search/screencreators/qzscreenpathfamilies.h"  // for QZChem::QZScreenPathTest

namespace QZChem {

// The thirteen nitrogen tests (N-C-C to N(~C)(~C)~C in a ring) and the ten nitrogen-oxygen tests
// (N-C-O to C(-N)(-N)=O), in their fixed order: test k sets bits[k].
const std::vector<QZScreenPathTest>& QZScreenNitrogenPathTests();
const std::vector<QZScreenPathTest>& QZScreenNitrogenOxygenPathTests();

// Both run through QZScreenSetPathTestBits.
}  // namespace QZChem

#endif

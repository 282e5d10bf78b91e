// The nitrogen and nitrogen-oxygen path routines of the MDL and SMARTS creators: short element
// paths and branch centres of carbon, nitrogen and oxygen, each test with a bit of its own, then
// the creator's pattern list of the same theme. The two creators run the same tests in the same
// order over their own bits.
#ifndef QZ_CHEM_SEARCH_SCREENS_QZSCREENNITROGENPATHS_H
#define QZ_CHEM_SEARCH_SCREENS_QZSCREENNITROGENPATHS_H

#include <cstdint>  // for int32_t
#include <vector>   // for std::vector

#include "chem/search/screens/qzscreenpathfamilies.h"  // for QZChem::QZScreenPathTest
#include "chem/search/screens/qzscreenpattern.h"       // for QZChem::QZScreenPatternList

namespace QZChem {

class QZMolBase;
class QZQMolBase;
class QZSubSearchScreen;

// The thirteen nitrogen tests (N-C-C to N(~C)(~C)~C in a ring) and the ten nitrogen-oxygen tests
// (N-C-O to C(-N)(-N)=O), in their fixed order: test k sets bits[k].
const std::vector<QZScreenPathTest>& QZScreenNitrogenPathTests();
const std::vector<QZScreenPathTest>& QZScreenNitrogenOxygenPathTests();

// bits[k] when test k holds (QZScreenNoBit or a missing entry sets nothing), then every pattern of
// the list in list order. The query side sets a bit only for a path or centre that every molecule
// the query matches has.
void QZScreenSetPathTestMoleculeBits(QZSubSearchScreen& screen, const QZMolBase& molecule,
                                     const std::vector<QZScreenPathTest>& tests,
                                     const std::vector<int32_t>& bits,
                                     const QZScreenPatternList& patterns);
void QZScreenSetPathTestQueryBits(QZSubSearchScreen& screen, const QZQMolBase& query,
                                  const std::vector<QZScreenPathTest>& tests,
                                  const std::vector<int32_t>& bits,
                                  const QZScreenPatternList& patterns);

}  // namespace QZChem

#endif

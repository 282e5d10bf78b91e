// The element path and branch families of the screens (carbon, nitrogen, oxygen, sulfur and
// nitrogen with oxygen): each a fixed sequence of path and branch tests with one feature bit per
// test, followed by the creator's pattern list of the same theme. A family has the same tests in
// the same order in every creator that has it; only the bits and the list are the creator's.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENPATHFAMILIES_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENPATHFAMILIES_H

#include <cstdint>  // for int32_t, uint32_t
#include <vector>   // for std::vector

#include "chem/search/screencreators/qzscreenpattern.h"  // for QZChem::QZScreenPatternList

namespace QZChem {

class QZScreenSide;
class QZSubSearchScreen;

// The nitrogen and nitrogen-oxygen families are the Molecule creator's; the MDL and SMARTS creators
// test those themes with routines of their own.
enum class QZScreenPathFamily { Carbon, Nitrogen, Oxygen, Sulfur, NitrogenOxygen };

// One test of a family, in the list forms of qzscreenpathtests.h.
struct QZScreenPathTest {
  // 0 for an element path (list is e0, o1, e1, ...); otherwise the atomic number of a branch
  // centre whose neighbours list gives as (bond order, atomic number) pairs.
  uint32_t branchCentre;
  std::vector<int> list;
  bool inRing;  // branches only: every listed neighbour a ring atom
};

// An element path test, and a branch test around centre.
inline QZScreenPathTest QZScreenPath(std::vector<int> list) { return {0, std::move(list), false}; }
inline QZScreenPathTest QZScreenBranch(uint32_t centre, std::vector<int> pairs, bool inRing) {
  return {centre, std::move(pairs), inRing};
}

// In the family's fixed order; test k sets the family's k-th bit.
const std::vector<QZScreenPathTest>& QZScreenPathFamilyTests(QZScreenPathFamily family);
// The MDL and SMARTS creators' own nitrogen and nitrogen-oxygen themes, which they run in the same
// order over their own bits: the thirteen nitrogen tests (N-C-C to N(~C)(~C)~C in a ring) and the
// ten nitrogen-oxygen tests (N-C-O to C(-N)(-N)=O). Bond orders are compared with the stored
// order, so an aromatic bond serves a listed single or double bond only when it is stored as that
// order.
const std::vector<QZScreenPathTest>& QZScreenNitrogenPathTests();
const std::vector<QZScreenPathTest>& QZScreenNitrogenOxygenPathTests();

// Sets bits[k] when test k of the list holds (an entry that is QZScreenNoBit, or missing, sets
// nothing), then runs every pattern of the list in list order. The query side sets a bit only for
// a path or branch that every molecule the query matches has.
void QZScreenSetPathTestBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                             const std::vector<QZScreenPathTest>& tests,
                             const std::vector<int32_t>& bits, const QZScreenPatternList& patterns);

}  // namespace QZChem

#endif

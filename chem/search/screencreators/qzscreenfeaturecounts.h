// Counts of atom and bond kinds (element, ring bonds, aromaticity, degree) in a molecule, and the
// least counts of the same kinds a screen pattern needs in any molecule it matches: a molecule
// short of one cannot hold the pattern, so its search need not run.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENFEATURECOUNTS_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENFEATURECOUNTS_H

#include <cstdint>  // for uint32_t
#include <utility>  // for std::pair
#include <vector>   // for std::vector

namespace QZChem {

class QZMolBase;
class QZQMolBase;

// What a molecule has: one count per kind (atoms of an element or of any element, alone, on a
// ring, aromatic, with at least two, three or four bonds or with at least three or four ring
// bonds; bonds, ring bonds, aromatic bonds).
class QZScreenFeatureCounts {
 public:
  explicit QZScreenFeatureCounts(const QZMolBase& molecule);
  uint32_t Count(uint32_t kind) const { return counts_[kind]; }

 private:
  std::vector<uint32_t> counts_;
};

// What a pattern needs: for each kind its query graph shows, how many. A pattern's atom counts
// as of an element or aromatic only where its expression fixes that; ring bonds are those on a
// cycle of the query graph, whose image in a molecule is a cycle too, since matches are one to one.
class QZScreenPatternNeeds {
 public:
  QZScreenPatternNeeds() = default;
  explicit QZScreenPatternNeeds(const QZQMolBase& pattern);

  // False when the molecule has fewer of some kind than the pattern needs.
  bool MayHold(const QZScreenFeatureCounts& molecule) const;

 private:
  std::vector<std::pair<uint32_t, uint32_t>> needs_;  // (kind, least count)
};

}  // namespace QZChem

#endif

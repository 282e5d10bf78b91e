// Star patterns of the remainder tests: a centre atom and its leaves, each leaf bonded to the
// centre by "~" and every atom "*" or one element ("[#6]~[#6](~[#8])~[#8]", "*(~*)(~*)~*"),
// counted in a molecule from each atom's neighbours in one pass instead of one walk or search per
// pattern.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENSTARCOUNTS_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENSTARCOUNTS_H

#include <bitset>    // for std::bitset
#include <cstdint>   // for uint32_t, uint64_t
#include <optional>  // for std::optional
#include <string>    // for std::string
#include <utility>   // for std::pair
#include <vector>    // for std::vector

namespace QZChem {

class QZMolBase;
class QZScreenPathGraph;
class QZScreenPatternBase;

// The atomic numbers of a star, 0 for "*". A two-atom text is a star of one leaf.
struct QZScreenStar {
  uint32_t centre = 0;
  std::vector<uint32_t> leaves;
};

// Nothing for a text of another form, or whose leaves are partly "*" and partly elements.
std::optional<QZScreenStar> QZScreenReadStar(const std::string& smarts);

// The stars of a list of patterns, counted together.
class QZScreenStarCounts {
 public:
  // Counts nothing unless every pattern's text reads as a star.
  explicit QZScreenStarCounts(const std::vector<const QZScreenPatternBase*>& patterns);

  // The unique matches of each star, in the order given, as the patterns' searches count them.
  // Nothing where they might count otherwise: without an open QZScreenMoleculeMemo of the
  // molecule, with two bonds between one pair of atoms or a bond from an atom to itself, with a
  // three-membered ring where a star has two leaves or more (its atoms could then match with
  // another centre), where a search could run out of its step budget, and where a count reaches
  // the patterns' match limit.
  std::optional<std::vector<uint32_t>> Count(const QZMolBase& molecule) const;

 private:
  // Stars name atomic numbers below this; a neighbour of another element meets none of them.
  static constexpr uint32_t ElementLimit = 128;
  using ElementMask = std::bitset<ElementLimit>;  // a bit per atomic number
  // A star as its centre and its leaf elements with how many leaves name each.
  struct Star {
    uint32_t centre;
    uint32_t leafCount;
    std::vector<std::pair<uint32_t, uint32_t>> leafElements;  // empty for "*" leaves
    ElementMask leafMask;
  };
  using Counts = std::vector<uint64_t>;

  void CountOneLeaf(const QZScreenPathGraph& graph, Counts& counts) const;
  void CountBranched(const QZScreenPathGraph& graph, Counts& counts) const;

  std::vector<Star> stars_;  // empty unless every pattern read as one
  uint32_t mostLeaves_ = 0;
  std::vector<uint32_t> oneLeaf_;  // the stars of one leaf
  // The stars of two leaves or more by centre element (the last entry: those of a "*" centre).
  std::vector<std::vector<uint32_t>> branchedByCentre_;
};

}  // namespace QZChem

#endif

// Ring patterns of the screen tables with single atoms hanging off the ring, such as
// "*1~*~*(~*)~*(~*)~*~1" or "[#7]1~[#6]~[#6]~[#6]~[#6]~1", whose atoms are "*" or "[#n]" and
// whose bonds "~" or left out: a molecule screen counts their matches from the memo's list of
// every cycle of the ring's size instead of searching for them.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENCYCLESHAPES_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENCYCLESHAPES_H

#include <cstdint>   // for uint32_t, uint64_t
#include <optional>  // for std::optional
#include <string>    // for std::string
#include <vector>    // for std::vector

#include "chem/search/screencreators/qzscreenpattern.h"  // for QZChem::QZScreenPatternList

namespace QZChem {

class QZMolBase;

// A bond of the shape: "~" admits every bond, a bond left out one of order 1 or an aromatic one.
enum class QZScreenShapeBond { Any, SingleOrAromatic };

struct QZScreenCycleShape {
  struct Pendant {
    uint32_t position;  // the ring atom it hangs off
    uint32_t element;   // atomic number, 0 for any atom
    QZScreenShapeBond bond;
  };
  // Around the ring: the atomic number of each atom (0 for any) and the bond from it to the next.
  std::vector<uint32_t> elements;
  std::vector<QZScreenShapeBond> bonds;
  std::vector<Pendant> pendants;
};

// The shape of a SMARTS text of that form (one ring closure, at least three ring atoms, every
// other atom bonded to one ring atom alone); nothing for any other text.
std::optional<QZScreenCycleShape> QZScreenReadCycleShape(const std::string& smarts);

// Answers the shape patterns of one molecule screen in its QZScreenMoleculeMemo, where the
// patterns' own bit setters and counts read them. A pattern is answered only where its search
// would give the same answer: the memo lists every cycle of the ring's size, the search could not
// run out of its step budget on the molecule (a bound from the atom count and the largest atom
// degree says so), and the count stays below the pattern's match limit.
class QZScreenCycleShapeAnswers {
 public:
  // Every cycle of one size as flat arrays: cycle c holds atoms [c * size, (c + 1) * size), each
  // with its neighbours off the cycle.
  struct CycleTable {
    struct Atom {
      uint32_t index;
      uint32_t element;
      bool nextBondSingleOrAromatic;  // the bond to the cycle's next atom
      uint32_t firstNeighbour;
      uint32_t endNeighbour;
    };
    struct Neighbour {
      uint32_t index;
      uint32_t element;
      bool bondSingleOrAromatic;
    };
    uint32_t size = 0;
    bool listed = false;  // false when the memo holds no list of every cycle of the size
    uint32_t cycles = 0;
    std::vector<Atom> atoms;
    std::vector<Neighbour> neighbours;
    // Per cycle, a bit per atomic number below 64 on it and among its neighbours off it.
    std::vector<uint64_t> ringElements;
    std::vector<uint64_t> neighbourElements;
  };
  // What one count works in, kept from one pattern to the next.
  struct Scratch {
    std::vector<uint8_t> used;  // by atom index, clear between counts
    std::vector<uint32_t> ringImage;
    std::vector<uint32_t> pendantImage;
    std::vector<uint32_t> sets;
    std::vector<uint32_t> order;
  };

  explicit QZScreenCycleShapeAnswers(const QZMolBase& molecule);
  QZScreenCycleShapeAnswers(const QZScreenCycleShapeAnswers&) = delete;
  QZScreenCycleShapeAnswers& operator=(const QZScreenCycleShapeAnswers&) = delete;
  ~QZScreenCycleShapeAnswers();

  // Each pattern of the list that has a shape and no answer yet gets one.
  void Answer(const QZScreenPatternList& list) const;
  void Answer(const QZScreenPatternBase& pattern) const;

 private:
  // The candidate tests a search of a connected pattern of atomCount atoms makes at most.
  uint64_t SearchStepBound(uint32_t atomCount) const;
  // Built on first use; null without a list of every cycle of the size.
  const CycleTable* TableOfSize(uint32_t size) const;

  const QZMolBase& molecule_;
  uint32_t atomCount_;
  uint32_t maxDegree_;
  mutable std::vector<CycleTable> tables_;  // one per ring size asked for, in the order asked
  mutable Scratch scratch_;
};

}  // namespace QZChem

#endif

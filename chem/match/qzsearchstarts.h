// QZSearchStarts: the atom each connected part of a query's search order starts from.
#ifndef QZ_CHEM_MATCH_QZSEARCHSTARTS_H
#define QZ_CHEM_MATCH_QZSEARCHSTARTS_H

#include <cstdint>  // for uint32_t, uint8_t
#include <map>      // for std::map
#include <set>      // for std::set
#include <utility>  // for std::pair
#include <vector>   // for std::vector

namespace QZChem {

class QZQAtomBase;

// A part starts at the atom that a scan of the atoms not yet numbered, in query order, keeps when
// it moves to each atom QZSearchOrderLess puts before the one kept so far. That order is not a
// strict weak order, so the scan itself defines the start; scanning again for every part would
// cost parts x atoms (a query of 10^5 waters). Among the atoms that tie on weight and aromaticity
// the scan keeps the first and moves on only to an atom whose non-zero charge differs from that
// of the one kept: it ends on the first atom of the last run of equal charges among the charged
// atoms, or on the first atom when none is charged. Kept per charge, that takes a few look-ups.
class QZSearchStarts {
 public:
  // atoms in query order; numbered (by atom index) marks the atoms already numbered and is read
  // again by every Next. Unranked, a part starts at the first atom not yet numbered.
  QZSearchStarts(const std::vector<const QZQAtomBase*>& atoms, const std::vector<uint8_t>& numbered,
                 bool ranked);

  // The start of the next part; null when every atom is numbered.
  const QZQAtomBase* Next();

 private:
  // Positions in query order; those of atoms numbered since are dropped when met.
  using Positions = std::set<uint32_t>;
  // The atoms that tie on weight and aromaticity, by the charge they fix.
  using Charges = std::map<int, Positions>;

  bool Numbered(uint32_t position) const;
  // The position of the last atom of positions not yet numbered; false when there is none.
  bool LastLeft(Positions& positions, uint32_t& last);
  // The first atom from `from` on not yet numbered; null when there is none.
  const QZQAtomBase* FirstLeft(Positions& positions, Positions::iterator from);
  const QZQAtomBase* StartAmong(Charges& charges);

  const std::vector<const QZQAtomBase*>& atoms_;
  const std::vector<uint8_t>& numbered_;
  // By weight, then the aromatic atoms before the others.
  std::map<std::pair<uint32_t, bool>, Charges> classes_;
};

}  // namespace QZChem

#endif

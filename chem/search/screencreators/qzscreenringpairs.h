// Ring-system position pairs: in the ring systems that the rings of one size form (the labels of
// QZScreenLabelRingSystems for that size), pairs of branch atoms (heavy degree not 2) k bonds
// apart along the system (k = 1, 2, 3: ortho, meta, para in a six-ring), and what those atoms
// carry, on the target or the query graph; the query side's carrier tests read fixed elements.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENRINGPAIRS_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENRINGPAIRS_H

#include <bitset>    // for std::bitset
#include <cstdint>   // for uint32_t
#include <memory>    // for std::unique_ptr
#include <optional>  // for std::optional
#include <vector>    // for std::vector

#include "foundation/qzfunctors.h"  // for QZSystem::QZUnaryPredicate

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZMolBase;
class QZQMolBase;
class QZScreenSide;

// Whether x and y are pathAtoms - 1 bonds apart over the bonds that excluded rejects: the
// shortest such path has pathAtoms atoms, or, for rings above five and distances above two, the
// shortest path that shares no bond with a shorter first one has.
bool QZScreenAtomsAtRingDistance(QZAtomBase* x, QZAtomBase* y,
                                 const QZSystem::QZUnaryPredicate<QZBondBase>& excluded,
                                 uint32_t size, uint32_t pathAtoms);

// The ring systems of one ring size in a structure, their atoms, branch atoms and single-ring
// cycles read once for the pair and carrier tests of every distance, with the arrays their walks
// share. systems is the count QZScreenLabelRingSystems returned with the labels, which must
// outlive the systems and every test on them.
class QZScreenRingSystems {
 public:
  QZScreenRingSystems(const QZMolBase& structure, uint32_t size, uint32_t systems,
                      const std::vector<uint32_t>& atomLabels,
                      const std::vector<uint32_t>& bondLabels);
  QZScreenRingSystems(const QZScreenRingSystems&) = delete;
  QZScreenRingSystems& operator=(const QZScreenRingSystems&) = delete;
  ~QZScreenRingSystems();

  // What the tests below read and walk with (qzscreenringpairs.cpp).
  struct Walks;
  Walks& GetWalks() { return *walks_; }

 private:
  std::unique_ptr<Walks> walks_;
};

// The pairs of branch atoms of one system at ring distance k, over all systems, found once for the
// count and every carrier test of one ring size and distance: each test walks the same pairs, and
// the walks between them are what costs. The systems' labels must outlive the pairs.
class QZScreenRingPositionPairs {
 public:
  QZScreenRingPositionPairs(QZScreenRingSystems& systems, uint32_t k);

  uint32_t Count() const { return static_cast<uint32_t>(pairs_.size()); }
  // What the pairs carry, on the structure they were found in, seen from its side: two atoms each
  // with a hetero neighbour (query: one whose expression keeps to elements other than hydrogen
  // and carbon); one with a neighbour of the first element and the other of the second (query:
  // neighbours that fix them; false for a grid-shaped molecule and for elements from 128 on).
  bool AnyHeteroPair(const QZScreenSide& side) const;
  bool AnyElementPair(const QZScreenSide& side, uint32_t first, uint32_t second) const;

 private:
  struct Pair {
    const QZAtomBase* x;
    const QZAtomBase* y;
    uint32_t label;   // of their system
    bool singleRing;  // whether that system is a single ring
  };

  template <class AtomTest>
  bool AnyPairWhereBothCarry(AtomTest isHetero) const;

  // The elements that the two atoms of a pair carry, as bits by atomic number (query: by the
  // element the expression fixes).
  static constexpr uint32_t CarriedElementLimit = 128;
  struct CarriedElements {
    std::bitset<CarriedElementLimit> x;
    std::bitset<CarriedElementLimit> y;
  };
  // Read on the first element test: one set of pairs is asked for many element pairs, always
  // from the side they were found on.
  const std::vector<CarriedElements>& ElementsCarried(const QZScreenSide& side) const;

  const QZMolBase& structure_;
  const std::vector<uint32_t>& atomLabels_;
  std::vector<Pair> pairs_;
  mutable std::optional<std::vector<CarriedElements>> carried_;
};

// A branch atom at distance k from a system atom of ringElement that has a neighbour of one of
// neighbourElements (at most 31; query: atoms that fix them), over one walk of the pairs: bit i
// answers it for neighbourElements[i]. In the carrier tests a neighbour inside the system is passed
// over when the system is a single ring (as many atoms as the size).
uint32_t QZScreenRingSystemElementAtomCarriers(const QZScreenSide& side,
                                               QZScreenRingSystems& systems, uint32_t k,
                                               uint32_t ringElement,
                                               const std::vector<uint32_t>& neighbourElements);

}  // namespace QZChem

#endif

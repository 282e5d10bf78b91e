// QZScreenSide: the structure a feature routine sets screen bits for, seen from the molecule side
// (what a target has) or from the query side (what every molecule the query matches must have).
// Each feature routine is written once over a side and runs the same steps on both; only the
// counters below tell the sides apart, so a query bit can never come from a step the molecule side
// leaves out.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENSIDE_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENSIDE_H

#include <cstdint>  // for int32_t, uint32_t
#include <vector>   // for std::vector

namespace QZSystem {
class QZBitVector;
}

namespace QZChem {

class QZMolBase;
class QZQMolBase;

// A view, not an owner: the structure must outlive it. Cheap to copy.
class QZScreenSide {
 public:
  static QZScreenSide Molecule(const QZMolBase& molecule) { return {molecule, nullptr}; }
  static QZScreenSide Query(const QZQMolBase& query);

  // The graph both sides read alike (ring systems, shapes, pattern bit setters, which tell a
  // query from a molecule themselves).
  const QZMolBase& Graph() const { return graph_; }
  // Null on the molecule side.
  const QZQMolBase* QueryOrNull() const { return query_; }
  // A step that skips its remainder test (a bridged system, a three-membered ring) sets the
  // uncommon and rare bits anyway on the molecule side, where an extra bit is harmless, and never
  // on the query side, where it would drop hits.
  bool SetsSkippedRemainders() const { return query_ == nullptr; }

  // Rings of one size (qzscreenringcounters.cpp), in 3 to 30; screen type ids are those of
  // QZScreenTypeId. The query side counts only what the query's expressions fix, so that a
  // molecule the query matches never has less, and a query of one atom that is a recursive SMARTS,
  // or an OR of them, counts as the least of its alternatives in Rings, RingsWithElement,
  // RingsWithHetero and, under the SMARTS type only, AromaticRings. Rings is 0 when the structure
  // has fewer ring atoms than the size.
  uint32_t Rings(uint32_t size) const;
  // Rings with at least count atoms that are neither carbon nor hydrogen; on the query side as
  // RingsWithElement, a query atom being hetero when it fixes such an element or, fixing none,
  // keeps to N, O, P and S.
  uint32_t RingsWithHetero(uint32_t size, uint32_t count) const;
  // Rings with at least count carbons.
  uint32_t RingsWithCarbon(uint32_t size, uint32_t count) const;
  // Rings with at least count atoms of the element. With count 1 the query side adds one for a
  // query atom off the query's rings of the size that fixes the element and that ring size.
  uint32_t RingsWithElement(uint32_t size, uint32_t element, uint32_t count) const;
  // Aromatic as QZScreenRingIsAromatic and QZScreenQueryAromaticRingsOfSize decide.
  uint32_t AromaticRings(uint32_t size, int32_t screenType) const;
  // Aromatic rings with exactly count atoms of the element; on the query side only rings all of
  // whose atoms fix their element.
  uint32_t AromaticRingsWithElementExactly(uint32_t size, uint32_t element, uint32_t count,
                                           int32_t screenType) const;
  // Aromatic rings with at least count atoms of the element.
  uint32_t AromaticRingsWithElement(uint32_t size, uint32_t element, uint32_t count,
                                    int32_t screenType) const;
  // Rings all of whose bonds are single (on the query side: fix order 1).
  uint32_t SaturatedRings(uint32_t size) const;
  uint32_t SaturatedRingsWithElement(uint32_t size, uint32_t element, uint32_t count) const;
  uint32_t Carbocycles(uint32_t size) const;
  // Atoms with an element of the set that hang by a bond of the order (1 or 2, else none count) on
  // a ring atom (QZScreenAtomOnRingAtomOrders).
  uint32_t ElementSetOnRingAtom(const QZSystem::QZBitVector& set, uint32_t order) const;
  // Atoms of the element that do so: with size 0 on any ring atom, otherwise on an atom of a ring
  // of the size (0 when there is none).
  uint32_t ElementOnRingOfSize(uint32_t element, uint32_t order, uint32_t size) const;
  bool HasBridgedRingSystem() const;

  // Atoms and bonds (qzscreenelementcounters.cpp). The molecule side counts the atoms of atomic
  // number e (and the further condition in the name): hydrogen counts are totals (implicit and
  // explicit), connections are bonds plus implicit hydrogens, the heavy-atom valence sums the
  // orders of the bonds to atoms other than hydrogen. The query side counts the atoms whose
  // expression fixes all of that (ring membership is the query graph's); a one-atom query of
  // recursive SMARTS counts the smallest count over its OR alternatives and the largest over its
  // AND conjuncts, except that RingElement counts conjuncts directly and the two minimum-count
  // forms never look into recursive patterns.
  uint32_t Element(uint32_t e) const;
  uint32_t ElementSet(const QZSystem::QZBitVector& set) const;
  uint32_t Halides() const;
  uint32_t AromaticElement(uint32_t e) const;
  uint32_t AliphaticElement(uint32_t e) const;
  uint32_t RingElement(uint32_t e) const;
  uint32_t ElementMinHvyValence(uint32_t e, uint32_t valence) const;
  uint32_t ElementSetMinHvyValence(const QZSystem::QZBitVector& set, uint32_t valence) const;
  // At least k bonds of the order.
  uint32_t ElementBondOrder(uint32_t e, uint32_t order, uint32_t k) const;
  uint32_t ElementSetBondOrder(const QZSystem::QZBitVector& set, uint32_t order, uint32_t k) const;
  uint32_t ElementConnections(uint32_t e, uint32_t connections) const;
  uint32_t ElementDegree(uint32_t e, uint32_t degree) const;
  // Exactly h hydrogens; on the query side a range of counts fixes none.
  uint32_t ElementHCount(uint32_t e, uint32_t h) const;
  uint32_t ElementMinHCount(uint32_t e, uint32_t h) const;
  // At least h hydrogens and at least one bond of the order.
  uint32_t ElementWithHydrogensAndBondOrder(uint32_t e, uint32_t order, uint32_t h) const;
  uint32_t RingAtomsWithHydrogens(uint32_t e, uint32_t h) const;
  // Formal charge q; of every element when e is 0.
  uint32_t ChargedAtoms(int charge, uint32_t e) const;
  uint32_t AnyChargedAtoms() const;
  uint32_t TripleBonds() const;
  // Bonds that are not aromatic (chain: not in a ring), of the order (any order when it is 0),
  // whose ends are of the elements a and b, 0 standing for any: one given element must be on
  // either end, two must be the two ends in either orientation. The query side reads the elements
  // the end expressions fix, and with a or b given a bond none of whose ends fixes one is false.
  uint32_t AliphaticBonds(uint32_t order, uint32_t a, uint32_t b) const;
  uint32_t ChainBonds(uint32_t order, uint32_t a, uint32_t b) const;

  // Fragments and neighbourhoods (qzscreenfragmentcounters.cpp): the largest fragments of carbon
  // atoms (any bonds, ring bonds, single bonds) and of single bonds, the query side counting only
  // what its expressions fix.
  uint32_t LargestCarbonFragment() const;
  uint32_t LargestSaturatedCarbonFragment() const;
  uint32_t LargestRingCarbonFragment() const;  // ring carbons, ring bonds
  uint32_t LargestSaturatedFragment() const;   // any atoms, single bonds
  // Atoms of element e with at least k ring atoms within radius bonds.
  uint32_t ElementNearRingAtoms(uint32_t e, uint32_t k, uint32_t radius) const;
  // The non-carbon atoms within radius bonds of each atom, in atom order (explicit hydrogens
  // count as non-carbon).
  std::vector<uint32_t> NonCarbonNearEachAtom(uint32_t radius) const;

  // Element paths and branches (qzscreenpathtests.cpp, which says how the lists are read). Over
  // OR alternatives of recursive SMARTS a chain path or a star must be in every alternative. A
  // ring path may only pass atoms whose bit is set in allowed, one bit per atom index (32 per
  // word; an index past the words is not allowed). A star is an atom of element centre with three
  // or more heavy neighbours, among which every pair of the star finds a neighbour of its own (in
  // a ring when inRing is set): first the pairs with an order, then the others, each taking the
  // first fitting neighbour. The adjacent pairs count, for each atom in a, its neighbours in b of
  // no greater atom index (with a equal to b, every bond between two atoms of the set once); the
  // query side takes the smallest count over OR alternatives.
  bool HasElementPath(const std::vector<int>& path) const;
  bool HasElementBondPath(uint32_t centre, const std::vector<int>& star, bool inRing) const;
  bool HasRingElementPath(const std::vector<int>& path, const std::vector<uint32_t>& allowed) const;
  uint32_t AdjacentElementPairs(const QZSystem::QZBitVector& a,
                                const QZSystem::QZBitVector& b) const;

 private:
  QZScreenSide(const QZMolBase& graph, const QZQMolBase* query) : graph_(graph), query_(query) {}

  const QZMolBase& graph_;
  const QZQMolBase* query_;
};

}  // namespace QZChem

#endif

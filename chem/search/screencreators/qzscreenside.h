// QZScreenSide: the structure a feature routine sets screen bits for, seen from the molecule side
// (what a target has) or from the query side (what every molecule the query matches must have).
// Each feature routine is written once over a side and runs the same steps on both; only the
// counters below tell the sides apart, so a query bit can never come from a step the molecule side
// leaves out.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENSIDE_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENSIDE_H

#include <cstdint>  // for int32_t, uint32_t
#include <vector>   // for std::vector

#include "chem/search/screenbase/qzscreensetterbase.h"  // for QZChem::QZScreenSetterList

namespace QZSystem {
class QZBitVector;
}

namespace QZChem {

class QZMolBase;
class QZQMolBase;
class QZScreenRingPositionPairs;
class QZScreenRingSystems;
class QZSubSearchScreen;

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

  // Rings of one size (qzscreenringcounters.h).
  uint32_t Rings(uint32_t size) const;
  uint32_t RingsWithHetero(uint32_t size, uint32_t count) const;
  uint32_t RingsWithCarbon(uint32_t size, uint32_t count) const;
  uint32_t RingsWithElement(uint32_t size, uint32_t element, uint32_t count) const;
  uint32_t AromaticRings(uint32_t size, int32_t screenType) const;
  uint32_t AromaticRingsWithElementExactly(uint32_t size, uint32_t element, uint32_t count,
                                           int32_t screenType) const;
  uint32_t AromaticRingsWithElement(uint32_t size, uint32_t element, uint32_t count,
                                    int32_t screenType) const;
  uint32_t SaturatedRings(uint32_t size) const;
  uint32_t SaturatedRingsWithElement(uint32_t size, uint32_t element, uint32_t count) const;
  uint32_t Carbocycles(uint32_t size) const;
  uint32_t ElementSetOnRingAtom(const QZSystem::QZBitVector& set, uint32_t order) const;
  bool HasBridgedRingSystem() const;

  // Ring-position pairs of ring systems (qzscreenringpairs.h).
  bool AnyHeteroPair(const QZScreenRingPositionPairs& pairs) const;
  bool AnyElementPair(const QZScreenRingPositionPairs& pairs, uint32_t first,
                      uint32_t second) const;
  uint32_t RingSystemElementAtomCarriers(QZScreenRingSystems& systems, uint32_t k,
                                         uint32_t ringElement,
                                         const std::vector<uint32_t>& substituents) const;

  // Atoms, bonds and fragments (qzscreenelementcounters.h, qzscreenfragmentcounters.h).
  uint32_t Element(uint32_t e) const;
  uint32_t ElementSet(const QZSystem::QZBitVector& set) const;
  uint32_t Halides() const;
  uint32_t AromaticElement(uint32_t e) const;
  uint32_t AliphaticElement(uint32_t e) const;
  uint32_t RingElement(uint32_t e) const;
  uint32_t ElementMinHvyValence(uint32_t e, uint32_t valence) const;
  uint32_t ElementSetMinHvyValence(const QZSystem::QZBitVector& set, uint32_t valence) const;
  uint32_t ElementBondOrder(uint32_t e, uint32_t order, uint32_t k) const;
  uint32_t ElementSetBondOrder(const QZSystem::QZBitVector& set, uint32_t order, uint32_t k) const;
  uint32_t ElementConnections(uint32_t e, uint32_t connections) const;
  uint32_t ElementDegree(uint32_t e, uint32_t degree) const;
  uint32_t ElementHCount(uint32_t e, uint32_t h) const;
  uint32_t ElementMinHCount(uint32_t e, uint32_t h) const;
  uint32_t ElementWithHydrogensAndBondOrder(uint32_t e, uint32_t order, uint32_t h) const;
  uint32_t RingAtomsWithHydrogens(uint32_t e, uint32_t h) const;
  uint32_t ElementNearRingAtoms(uint32_t e, uint32_t k, uint32_t radius) const;
  uint32_t ChargedAtoms(int charge, uint32_t e) const;
  uint32_t AnyChargedAtoms() const;
  uint32_t TripleBonds() const;
  uint32_t AliphaticBonds(uint32_t order, uint32_t a, uint32_t b) const;
  uint32_t ChainBonds(uint32_t order, uint32_t a, uint32_t b) const;
  uint32_t LargestCarbonFragment() const;
  uint32_t LargestSaturatedCarbonFragment() const;
  uint32_t LargestRingCarbonFragment() const;
  uint32_t LargestSaturatedFragment() const;
  std::vector<uint32_t> NonCarbonNearEachAtom(uint32_t radius) const;

  // Element paths and branches (qzscreenpathtests.h).
  bool HasElementPath(const std::vector<int>& path) const;
  bool HasElementBondPath(uint32_t centre, const std::vector<int>& pairs, bool inRing) const;
  bool HasRingElementPath(const std::vector<int>& path, const std::vector<uint32_t>& allowed) const;
  uint32_t AdjacentElementPairs(const QZSystem::QZBitVector& a,
                                const QZSystem::QZBitVector& b) const;

  // Setter lists run in order, and gated lists (qzscreensetterbase.h).
  void RunSetters(const QZScreenSetterList& setters, QZSubSearchScreen& screen) const;
  void RunGatedSetters(const std::vector<QZScreenGatedSetters>& lists,
                       QZSubSearchScreen& screen) const;

 private:
  // The count of one setter, its bits set.
  uint32_t RunSetter(const QZScreenSetterBase& setter, QZSubSearchScreen& screen) const;

  QZScreenSide(const QZMolBase& graph, const QZQMolBase* query) : graph_(graph), query_(query) {}

  const QZMolBase& graph_;
  const QZQMolBase* query_;
};

}  // namespace QZChem

#endif

// Each count asks the query-side counter when the side has a query and the molecule-side one
// otherwise; the query counters count only what the query's expressions fix.
#include "chem/search/screencreators/qzscreenside.h"

#include "chem/model/qzqmolbase.h"                                // for QZChem::QZQMolBase
#include "chem/search/screencreators/qzscreenelementcounters.h"   // for the element and bond counts
#include "chem/search/screencreators/qzscreenfragmentcounters.h"  // for the fragment sizes
#include "chem/search/screencreators/qzscreenpathtests.h"         // for the path tests
#include "chem/search/screencreators/qzscreenringcounters.h"      // for the ring counts
#include "chem/search/screencreators/qzscreenringpairs.h"         // for the ring-position pairs
#include "chem/search/screencreators/qzscreenrings.h"             // for the bridged-system tests

namespace QZChem {

QZScreenSide QZScreenSide::Query(const QZQMolBase& query) { return {query, &query}; }

uint32_t QZScreenSide::Rings(uint32_t size) const {
  return query_ ? QZScreenCountQueryRings(*query_, size) : QZScreenCountRings(graph_, size);
}

uint32_t QZScreenSide::RingsWithHetero(uint32_t size, uint32_t count) const {
  return query_ ? QZScreenCountQueryRingsWithHetero(*query_, size, count)
                : QZScreenCountRingsWithHetero(graph_, size, count);
}

uint32_t QZScreenSide::RingsWithCarbon(uint32_t size, uint32_t count) const {
  return query_ ? QZScreenCountQueryRingsWithCarbon(*query_, size, count)
                : QZScreenCountRingsWithCarbon(graph_, size, count);
}

uint32_t QZScreenSide::RingsWithElement(uint32_t size, uint32_t element, uint32_t count) const {
  return query_ ? QZScreenCountQueryRingsWithElement(*query_, size, element, count)
                : QZScreenCountRingsWithElement(graph_, size, element, count);
}

uint32_t QZScreenSide::AromaticRings(uint32_t size, int32_t screenType) const {
  return query_ ? QZScreenCountQueryAromaticRings(*query_, size, screenType)
                : QZScreenCountAromaticRings(graph_, size, screenType);
}

uint32_t QZScreenSide::AromaticRingsWithElementExactly(uint32_t size, uint32_t element,
                                                       uint32_t count, int32_t screenType) const {
  return query_ ? QZScreenCountQueryAromaticRingsWithElementExactly(*query_, size, element, count,
                                                                    screenType)
                : QZScreenCountAromaticRingsWithElementExactly(graph_, size, element, count,
                                                               screenType);
}

uint32_t QZScreenSide::AromaticRingsWithElement(uint32_t size, uint32_t element, uint32_t count,
                                                int32_t screenType) const {
  return query_ ? QZScreenCountQueryAromaticRingsWithElement(*query_, size, element, count,
                                                             screenType)
                : QZScreenCountAromaticRingsWithElement(graph_, size, element, count, screenType);
}

uint32_t QZScreenSide::SaturatedRings(uint32_t size) const {
  return query_ ? QZScreenCountQuerySaturatedRings(*query_, size)
                : QZScreenCountSaturatedRings(graph_, size);
}

uint32_t QZScreenSide::SaturatedRingsWithElement(uint32_t size, uint32_t element,
                                                 uint32_t count) const {
  return query_ ? QZScreenCountQuerySaturatedRingsWithElement(*query_, size, element, count)
                : QZScreenCountSaturatedRingsWithElement(graph_, size, element, count);
}

uint32_t QZScreenSide::Carbocycles(uint32_t size) const {
  return query_ ? QZScreenCountQueryCarbocycles(*query_, size)
                : QZScreenCountCarbocycles(graph_, size);
}

uint32_t QZScreenSide::ElementSetOnRingAtom(const QZSystem::QZBitVector& set,
                                            uint32_t order) const {
  return query_ ? QZScreenCountQueryElementSetOnRingAtom(*query_, set, order)
                : QZScreenCountElementSetOnRingAtom(graph_, set, order);
}

bool QZScreenSide::HasBridgedRingSystem() const {
  return query_ ? QZScreenQueryHasBridgedRingSystem(*query_)
                : QZScreenHasBridgedRingSystem(graph_);
}

bool QZScreenSide::AnyHeteroPair(const QZScreenRingPositionPairs& pairs) const {
  return query_ ? pairs.AnyQueryHeteroPair() : pairs.AnyHeteroPair();
}

bool QZScreenSide::AnyElementPair(const QZScreenRingPositionPairs& pairs, uint32_t first,
                                  uint32_t second) const {
  return query_ ? pairs.AnyQueryElementPair(first, second) : pairs.AnyElementPair(first, second);
}

uint32_t QZScreenSide::RingSystemElementAtomCarriers(
    QZScreenRingSystems& systems, uint32_t k, uint32_t ringElement,
    const std::vector<uint32_t>& substituents) const {
  return query_
             ? QZScreenQueryRingSystemElementAtomCarriers(systems, k, ringElement, substituents)
             : QZScreenRingSystemElementAtomCarriers(systems, k, ringElement, substituents);
}

uint32_t QZScreenSide::Element(uint32_t e) const {
  return query_ ? QZScreenCountQueryElement(*query_, e) : QZScreenCountElement(graph_, e);
}

uint32_t QZScreenSide::ElementSet(const QZSystem::QZBitVector& set) const {
  return query_ ? QZScreenCountQueryElementSet(*query_, set) : QZScreenCountElementSet(graph_, set);
}

uint32_t QZScreenSide::Halides() const {
  return query_ ? QZScreenCountQueryHalides(*query_) : QZScreenCountHalides(graph_);
}

uint32_t QZScreenSide::AromaticElement(uint32_t e) const {
  return query_ ? QZScreenCountQueryAromaticElement(*query_, e)
                : QZScreenCountAromaticElement(graph_, e);
}

uint32_t QZScreenSide::AliphaticElement(uint32_t e) const {
  return query_ ? QZScreenCountQueryAliphaticElement(*query_, e)
                : QZScreenCountAliphaticElement(graph_, e);
}

uint32_t QZScreenSide::RingElement(uint32_t e) const {
  return query_ ? QZScreenCountQueryRingElement(*query_, e) : QZScreenCountRingElement(graph_, e);
}

uint32_t QZScreenSide::ElementMinHvyValence(uint32_t e, uint32_t valence) const {
  return query_ ? QZScreenCountQueryElementMinHvyValence(*query_, e, valence)
                : QZScreenCountElementMinHvyValence(graph_, e, valence);
}

uint32_t QZScreenSide::ElementSetMinHvyValence(const QZSystem::QZBitVector& set,
                                               uint32_t valence) const {
  return query_ ? QZScreenCountQueryElementSetMinHvyValence(*query_, set, valence)
                : QZScreenCountElementSetMinHvyValence(graph_, set, valence);
}

uint32_t QZScreenSide::ElementBondOrder(uint32_t e, uint32_t order, uint32_t k) const {
  return query_ ? QZScreenCountQueryElementBondOrder(*query_, e, order, k)
                : QZScreenCountElementBondOrder(graph_, e, order, k);
}

uint32_t QZScreenSide::ElementSetBondOrder(const QZSystem::QZBitVector& set, uint32_t order,
                                           uint32_t k) const {
  return query_ ? QZScreenCountQueryElementSetBondOrder(*query_, set, order, k)
                : QZScreenCountElementSetBondOrder(graph_, set, order, k);
}

uint32_t QZScreenSide::ElementConnections(uint32_t e, uint32_t connections) const {
  return query_ ? QZScreenCountQueryElementConnections(*query_, e, connections)
                : QZScreenCountElementConnections(graph_, e, connections);
}

uint32_t QZScreenSide::ElementDegree(uint32_t e, uint32_t degree) const {
  return query_ ? QZScreenCountQueryElementDegree(*query_, e, degree)
                : QZScreenCountElementDegree(graph_, e, degree);
}

uint32_t QZScreenSide::ElementHCount(uint32_t e, uint32_t h) const {
  return query_ ? QZScreenCountQueryElementHCount(*query_, e, h)
                : QZScreenCountElementHCount(graph_, e, h);
}

uint32_t QZScreenSide::ElementMinHCount(uint32_t e, uint32_t h) const {
  return query_ ? QZScreenCountQueryElementMinHCount(*query_, e, h)
                : QZScreenCountElementMinHCount(graph_, e, h);
}

uint32_t QZScreenSide::ElementWithHydrogensAndBondOrder(uint32_t e, uint32_t order,
                                                        uint32_t h) const {
  return query_ ? QZScreenCountQueryElementWithHydrogensAndBondOrder(*query_, e, order, h)
                : QZScreenCountElementWithHydrogensAndBondOrder(graph_, e, order, h);
}

uint32_t QZScreenSide::RingAtomsWithHydrogens(uint32_t e, uint32_t h) const {
  return query_ ? QZScreenCountQueryRingAtomsWithHydrogens(*query_, e, h)
                : QZScreenCountRingAtomsWithHydrogens(graph_, e, h);
}

uint32_t QZScreenSide::ElementNearRingAtoms(uint32_t e, uint32_t k, uint32_t radius) const {
  return query_ ? QZScreenCountQueryElementNearRingAtoms(*query_, e, k, radius)
                : QZScreenCountElementNearRingAtoms(graph_, e, k, radius);
}

uint32_t QZScreenSide::ChargedAtoms(int charge, uint32_t e) const {
  return query_ ? QZScreenCountQueryChargedAtoms(*query_, charge, e)
                : QZScreenCountChargedAtoms(graph_, charge, e);
}

uint32_t QZScreenSide::AnyChargedAtoms() const {
  return query_ ? QZScreenCountQueryAnyChargedAtoms(*query_) : QZScreenCountAnyChargedAtoms(graph_);
}

uint32_t QZScreenSide::TripleBonds() const {
  return query_ ? QZScreenCountQueryTripleBonds(*query_) : QZScreenCountTripleBonds(graph_);
}

uint32_t QZScreenSide::AliphaticBonds(uint32_t order, uint32_t a, uint32_t b) const {
  return query_ ? QZScreenCountQueryAliphaticBonds(*query_, order, a, b)
                : QZScreenCountAliphaticBonds(graph_, order, a, b);
}

uint32_t QZScreenSide::ChainBonds(uint32_t order, uint32_t a, uint32_t b) const {
  return query_ ? QZScreenCountQueryChainBonds(*query_, order, a, b)
                : QZScreenCountChainBonds(graph_, order, a, b);
}

uint32_t QZScreenSide::LargestCarbonFragment() const {
  return query_ ? QZScreenLargestQueryCarbonFragment(*query_)
                : QZScreenLargestCarbonFragment(graph_);
}

uint32_t QZScreenSide::LargestSaturatedCarbonFragment() const {
  return query_ ? QZScreenLargestQuerySaturatedCarbonFragment(*query_)
                : QZScreenLargestSaturatedCarbonFragment(graph_);
}

uint32_t QZScreenSide::LargestRingCarbonFragment() const {
  return query_ ? QZScreenLargestQueryRingCarbonFragment(*query_)
                : QZScreenLargestRingCarbonFragment(graph_);
}

uint32_t QZScreenSide::LargestSaturatedFragment() const {
  return query_ ? QZScreenLargestQuerySaturatedFragment(*query_)
                : QZScreenLargestSaturatedFragment(graph_);
}

std::vector<uint32_t> QZScreenSide::NonCarbonNearEachAtom(uint32_t radius) const {
  return query_ ? QZScreenQueryNonCarbonNearEachAtom(*query_, radius)
                : QZScreenNonCarbonNearEachAtom(graph_, radius);
}

bool QZScreenSide::HasElementPath(const std::vector<int>& path) const {
  return query_ ? QZScreenQueryHasElementPath(*query_, path) : QZScreenHasElementPath(graph_, path);
}

bool QZScreenSide::HasElementBondPath(uint32_t centre, const std::vector<int>& pairs,
                                      bool inRing) const {
  return query_ ? QZScreenQueryHasElementBondPath(*query_, centre, pairs, inRing)
                : QZScreenHasElementBondPath(graph_, centre, pairs, inRing);
}

bool QZScreenSide::HasRingElementPath(const std::vector<int>& path,
                                      const std::vector<uint32_t>& allowed) const {
  return query_ ? QZScreenQueryHasRingElementPath(*query_, path, allowed)
                : QZScreenHasRingElementPath(graph_, path, allowed);
}

uint32_t QZScreenSide::AdjacentElementPairs(const QZSystem::QZBitVector& a,
                                            const QZSystem::QZBitVector& b) const {
  return query_ ? QZScreenCountQueryAdjacentElementPairs(*query_, a, b)
                : QZScreenCountAdjacentElementPairs(graph_, a, b);
}

uint32_t QZScreenSide::RunSetter(const QZScreenSetterBase& setter,
                                 QZSubSearchScreen& screen) const {
  return query_ ? setter.SetQueryBits(screen, *query_) : setter.SetMoleculeBits(screen, graph_);
}

void QZScreenSide::RunSetters(const QZScreenSetterList& setters, QZSubSearchScreen& screen) const {
  for (const auto& setter : setters) RunSetter(*setter, screen);
}

void QZScreenSide::RunGatedSetters(const std::vector<QZScreenGatedSetters>& lists,
                                   QZSubSearchScreen& screen) const {
  for (const QZScreenGatedSetters& list : lists) {
    if (RunSetter(list.gate, screen) != 0) RunSetters(list.setters, screen);
  }
}

}  // namespace QZChem

// The screen setters: one class per counted feature, each a count over a screen side
// (qzscreenside.h), so the molecule and the query count are one routine. The records list, always
// the last constructor argument, gives the bits and their thresholds; element sets are copied.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENSETTERS_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENSETTERS_H

#include <cstdint>     // for uint32_t
#include <functional>  // for std::function
#include <utility>     // for std::move
#include <vector>      // for std::vector

#include "chem/search/screenbase/qzscreensetterbase.h"    // for QZChem::QZScreenSetterBase
#include "chem/search/screenbase/qzscreensetterrecord.h"  // for QZChem::QZScreenSetterRecord
#include "chem/search/screencreators/qzscreenside.h"      // for QZChem::QZScreenSide
#include "foundation/qzbitvector.h"                       // for QZSystem::QZBitVector

namespace QZChem {

using QZScreenSetterRecords = std::vector<QZScreenSetterRecord>;

// A setter whose count is one function of the side; the classes below give it its count.
class QZScreenSideSetter : public QZScreenSetterBase {
 public:
  using Count = std::function<uint32_t(const QZScreenSide& side)>;

  QZScreenSideSetter(const QZScreenSetterRecords& records, Count count)
      : QZScreenSetterBase(records), count_(std::move(count)) {}
  uint32_t CountInMolecule(const QZMolBase& mol) const final;
  uint32_t CountInQuery(const QZQMolBase& query) const final;

 private:
  Count count_;
};

// Atoms of element e.
class QZScreenElementSetter final : public QZScreenSideSetter {
 public:
  QZScreenElementSetter(uint32_t e, const QZScreenSetterRecords& records)
      : QZScreenSideSetter(records, [e](const QZScreenSide& side) { return side.Element(e); }) {}
};

// Aromatic atoms of element e.
class QZScreenAromaticElementSetter final : public QZScreenSideSetter {
 public:
  QZScreenAromaticElementSetter(uint32_t e, const QZScreenSetterRecords& records)
      : QZScreenSideSetter(records,
                           [e](const QZScreenSide& side) { return side.AromaticElement(e); }) {}
};

// Aliphatic atoms of element e.
class QZScreenAliphaticElementSetter final : public QZScreenSideSetter {
 public:
  QZScreenAliphaticElementSetter(uint32_t e, const QZScreenSetterRecords& records)
      : QZScreenSideSetter(records,
                           [e](const QZScreenSide& side) { return side.AliphaticElement(e); }) {}
};

// Ring atoms of element e.
class QZScreenRingElementSetter final : public QZScreenSideSetter {
 public:
  QZScreenRingElementSetter(uint32_t e, const QZScreenSetterRecords& records)
      : QZScreenSideSetter(records,
                           [e](const QZScreenSide& side) { return side.RingElement(e); }) {}
};

// Atoms whose element is in the set.
class QZScreenElementSetSetter final : public QZScreenSideSetter {
 public:
  QZScreenElementSetSetter(const QZSystem::QZBitVector& set, const QZScreenSetterRecords& records)
      : QZScreenSideSetter(records,
                           [set](const QZScreenSide& side) { return side.ElementSet(set); }) {}
};

// Halogen atoms.
class QZScreenHalideSetter final : public QZScreenSideSetter {
 public:
  explicit QZScreenHalideSetter(const QZScreenSetterRecords& records)
      : QZScreenSideSetter(records, [](const QZScreenSide& side) { return side.Halides(); }) {}
};

// Atoms of formal charge q and element e (any element when e is 0).
class QZScreenChargeSetter final : public QZScreenSideSetter {
 public:
  QZScreenChargeSetter(int q, uint32_t e, const QZScreenSetterRecords& records)
      : QZScreenSideSetter(records,
                           [q, e](const QZScreenSide& side) { return side.ChargedAtoms(q, e); }) {}
};

// Atoms with a formal charge other than 0.
class QZScreenAnyChargeSetter final : public QZScreenSideSetter {
 public:
  explicit QZScreenAnyChargeSetter(const QZScreenSetterRecords& records)
      : QZScreenSideSetter(records,
                           [](const QZScreenSide& side) { return side.AnyChargedAtoms(); }) {}
};

// Triple bonds.
class QZScreenTripleBondSetter final : public QZScreenSideSetter {
 public:
  explicit QZScreenTripleBondSetter(const QZScreenSetterRecords& records)
      : QZScreenSideSetter(records, [](const QZScreenSide& side) { return side.TripleBonds(); }) {}
};

// Non-aromatic bonds of order o (any when 0) between elements a and b (0 = any).
class QZScreenAliphaticBondSetter final : public QZScreenSideSetter {
 public:
  QZScreenAliphaticBondSetter(uint32_t o, uint32_t a, uint32_t b,
                              const QZScreenSetterRecords& records)
      : QZScreenSideSetter(records, [o, a, b](const QZScreenSide& side) {
          return side.AliphaticBonds(o, a, b);
        }) {}
};

// Bonds outside rings of order o (any when 0) between elements a and b (0 = any).
class QZScreenChainBondSetter final : public QZScreenSideSetter {
 public:
  QZScreenChainBondSetter(uint32_t o, uint32_t a, uint32_t b, const QZScreenSetterRecords& records)
      : QZScreenSideSetter(records, [o, a, b](const QZScreenSide& side) {
          return side.ChainBonds(o, a, b);
        }) {}
};

// Atoms of element e with at least k bonds of order o.
class QZScreenBondOrderElementSetter final : public QZScreenSideSetter {
 public:
  QZScreenBondOrderElementSetter(uint32_t e, uint32_t o, uint32_t k,
                                 const QZScreenSetterRecords& records)
      : QZScreenSideSetter(records, [e, o, k](const QZScreenSide& side) {
          return side.ElementBondOrder(e, o, k);
        }) {}
};

// Atoms with an element of the set and at least k bonds of order o.
class QZScreenBondOrderElementSetSetter final : public QZScreenSideSetter {
 public:
  QZScreenBondOrderElementSetSetter(const QZSystem::QZBitVector& set, uint32_t o, uint32_t k,
                                    const QZScreenSetterRecords& records)
      : QZScreenSideSetter(records, [set, o, k](const QZScreenSide& side) {
          return side.ElementSetBondOrder(set, o, k);
        }) {}
};

// Bonds from an atom of set a to a neighbour of set b of no greater index.
class QZScreenAdjacentElementSetter final : public QZScreenSideSetter {
 public:
  QZScreenAdjacentElementSetter(const QZSystem::QZBitVector& a, const QZSystem::QZBitVector& b,
                                const QZScreenSetterRecords& records)
      : QZScreenSideSetter(records, [a, b](const QZScreenSide& side) {
          return side.AdjacentElementPairs(a, b);
        }) {}
};

// Atoms with an element of the set bonded, by a bond of order o, to a ring atom that has at least
// two ring bonds besides that bond.
class QZScreenExoElementSetSetter final : public QZScreenSideSetter {
 public:
  QZScreenExoElementSetSetter(const QZSystem::QZBitVector& set, uint32_t o,
                              const QZScreenSetterRecords& records)
      : QZScreenSideSetter(records, [set, o](const QZScreenSide& side) {
          return side.ElementSetOnRingAtom(set, o);
        }) {}
};

// Atoms of element e with c connections (bonds and implicit hydrogens).
class QZScreenConnectionElementSetter final : public QZScreenSideSetter {
 public:
  QZScreenConnectionElementSetter(uint32_t e, uint32_t c, const QZScreenSetterRecords& records)
      : QZScreenSideSetter(records, [e, c](const QZScreenSide& side) {
          return side.ElementConnections(e, c);
        }) {}
};

// Atoms of element e with d bonds.
class QZScreenDegreeElementSetter final : public QZScreenSideSetter {
 public:
  QZScreenDegreeElementSetter(uint32_t e, uint32_t d, const QZScreenSetterRecords& records)
      : QZScreenSideSetter(records,
                           [e, d](const QZScreenSide& side) { return side.ElementDegree(e, d); }) {}
};

// Atoms of element e with exactly h hydrogens.
class QZScreenHCountElementSetter final : public QZScreenSideSetter {
 public:
  QZScreenHCountElementSetter(uint32_t e, uint32_t h, const QZScreenSetterRecords& records)
      : QZScreenSideSetter(records,
                           [e, h](const QZScreenSide& side) { return side.ElementHCount(e, h); }) {}
};

// Atoms of element e whose heavy-atom valence is at least k.
class QZScreenMinHvyValenceElementSetter final : public QZScreenSideSetter {
 public:
  QZScreenMinHvyValenceElementSetter(uint32_t e, uint32_t k, const QZScreenSetterRecords& records)
      : QZScreenSideSetter(records, [e, k](const QZScreenSide& side) {
          return side.ElementMinHvyValence(e, k);
        }) {}
};

// Atoms with an element of the set whose heavy-atom valence is at least k.
class QZScreenMinHvyValenceElementSetSetter final : public QZScreenSideSetter {
 public:
  QZScreenMinHvyValenceElementSetSetter(const QZSystem::QZBitVector& set, uint32_t k,
                                        const QZScreenSetterRecords& records)
      : QZScreenSideSetter(records, [set, k](const QZScreenSide& side) {
          return side.ElementSetMinHvyValence(set, k);
        }) {}
};

}  // namespace QZChem

#endif

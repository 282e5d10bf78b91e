// The screen setters: one class per counted feature, each pairing a molecule-side count with its
// query-side twin (qzscreenelementcounters.h, qzscreenpathtests.h). The records list, always the
// last constructor argument, gives the bits and their thresholds; element sets are copied.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENSETTERS_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENSETTERS_H

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "chem/search/screenbase/qzscreensetterbase.h"    // for QZChem::QZScreenSetterBase
#include "chem/search/screenbase/qzscreensetterrecord.h"  // for QZChem::QZScreenSetterRecord
#include "foundation/qzbitvector.h"                       // for QZSystem::QZBitVector

namespace QZChem {

using QZScreenSetterRecords = std::vector<QZScreenSetterRecord>;

// Atoms of element e.
class QZScreenElementSetter final : public QZScreenSetterBase {
 public:
  QZScreenElementSetter(uint32_t e, const QZScreenSetterRecords& records)
      : QZScreenSetterBase(records), e_(e) {}
  uint32_t CountInMolecule(const QZMolBase& mol) const override;
  uint32_t CountInQuery(const QZQMolBase& query) const override;

 private:
  uint32_t e_;
};

// Aromatic atoms of element e.
class QZScreenAromaticElementSetter final : public QZScreenSetterBase {
 public:
  QZScreenAromaticElementSetter(uint32_t e, const QZScreenSetterRecords& records)
      : QZScreenSetterBase(records), e_(e) {}
  uint32_t CountInMolecule(const QZMolBase& mol) const override;
  uint32_t CountInQuery(const QZQMolBase& query) const override;

 private:
  uint32_t e_;
};

// Aliphatic atoms of element e.
class QZScreenAliphaticElementSetter final : public QZScreenSetterBase {
 public:
  QZScreenAliphaticElementSetter(uint32_t e, const QZScreenSetterRecords& records)
      : QZScreenSetterBase(records), e_(e) {}
  uint32_t CountInMolecule(const QZMolBase& mol) const override;
  uint32_t CountInQuery(const QZQMolBase& query) const override;

 private:
  uint32_t e_;
};

// Ring atoms of element e.
class QZScreenRingElementSetter final : public QZScreenSetterBase {
 public:
  QZScreenRingElementSetter(uint32_t e, const QZScreenSetterRecords& records)
      : QZScreenSetterBase(records), e_(e) {}
  uint32_t CountInMolecule(const QZMolBase& mol) const override;
  uint32_t CountInQuery(const QZQMolBase& query) const override;

 private:
  uint32_t e_;
};

// Atoms whose element is in the set.
class QZScreenElementSetSetter final : public QZScreenSetterBase {
 public:
  QZScreenElementSetSetter(const QZSystem::QZBitVector& set, const QZScreenSetterRecords& records)
      : QZScreenSetterBase(records), set_(set) {}
  uint32_t CountInMolecule(const QZMolBase& mol) const override;
  uint32_t CountInQuery(const QZQMolBase& query) const override;

 private:
  QZSystem::QZBitVector set_;
};

// Halogen atoms.
class QZScreenHalideSetter final : public QZScreenSetterBase {
 public:
  explicit QZScreenHalideSetter(const QZScreenSetterRecords& records)
      : QZScreenSetterBase(records) {}
  uint32_t CountInMolecule(const QZMolBase& mol) const override;
  uint32_t CountInQuery(const QZQMolBase& query) const override;
};

// Atoms of formal charge q and element e (any element when e is 0).
class QZScreenChargeSetter final : public QZScreenSetterBase {
 public:
  QZScreenChargeSetter(int q, uint32_t e, const QZScreenSetterRecords& records)
      : QZScreenSetterBase(records), q_(q), e_(e) {}
  uint32_t CountInMolecule(const QZMolBase& mol) const override;
  uint32_t CountInQuery(const QZQMolBase& query) const override;

 private:
  int q_;
  uint32_t e_;
};

// Atoms with a formal charge other than 0.
class QZScreenAnyChargeSetter final : public QZScreenSetterBase {
 public:
  explicit QZScreenAnyChargeSetter(const QZScreenSetterRecords& records)
      : QZScreenSetterBase(records) {}
  uint32_t CountInMolecule(const QZMolBase& mol) const override;
  uint32_t CountInQuery(const QZQMolBase& query) const override;
};

// Triple bonds.
class QZScreenTripleBondSetter final : public QZScreenSetterBase {
 public:
  explicit QZScreenTripleBondSetter(const QZScreenSetterRecords& records)
      : QZScreenSetterBase(records) {}
  uint32_t CountInMolecule(const QZMolBase& mol) const override;
  uint32_t CountInQuery(const QZQMolBase& query) const override;
};

// Non-aromatic bonds of order o (any when 0) between elements a and b (0 = any).
class QZScreenAliphaticBondSetter final : public QZScreenSetterBase {
 public:
  QZScreenAliphaticBondSetter(uint32_t o, uint32_t a, uint32_t b,
                              const QZScreenSetterRecords& records)
      : QZScreenSetterBase(records), o_(o), a_(a), b_(b) {}
  uint32_t CountInMolecule(const QZMolBase& mol) const override;
  uint32_t CountInQuery(const QZQMolBase& query) const override;

 private:
  uint32_t o_;
  uint32_t a_;
  uint32_t b_;
};

// Bonds outside rings of order o (any when 0) between elements a and b (0 = any).
class QZScreenChainBondSetter final : public QZScreenSetterBase {
 public:
  QZScreenChainBondSetter(uint32_t o, uint32_t a, uint32_t b, const QZScreenSetterRecords& records)
      : QZScreenSetterBase(records), o_(o), a_(a), b_(b) {}
  uint32_t CountInMolecule(const QZMolBase& mol) const override;
  uint32_t CountInQuery(const QZQMolBase& query) const override;

 private:
  uint32_t o_;
  uint32_t a_;
  uint32_t b_;
};

// Atoms of element e with at least k bonds of order o.
class QZScreenBondOrderElementSetter final : public QZScreenSetterBase {
 public:
  QZScreenBondOrderElementSetter(uint32_t e, uint32_t o, uint32_t k,
                                 const QZScreenSetterRecords& records)
      : QZScreenSetterBase(records), e_(e), o_(o), k_(k) {}
  uint32_t CountInMolecule(const QZMolBase& mol) const override;
  uint32_t CountInQuery(const QZQMolBase& query) const override;

 private:
  uint32_t e_;
  uint32_t o_;
  uint32_t k_;
};

// Atoms with an element of the set and at least k bonds of order o.
class QZScreenBondOrderElementSetSetter final : public QZScreenSetterBase {
 public:
  QZScreenBondOrderElementSetSetter(const QZSystem::QZBitVector& set, uint32_t o, uint32_t k,
                                    const QZScreenSetterRecords& records)
      : QZScreenSetterBase(records), set_(set), o_(o), k_(k) {}
  uint32_t CountInMolecule(const QZMolBase& mol) const override;
  uint32_t CountInQuery(const QZQMolBase& query) const override;

 private:
  QZSystem::QZBitVector set_;
  uint32_t o_;
  uint32_t k_;
};

// Bonds from an atom of set a to a neighbour of set b of no greater index.
class QZScreenAdjacentElementSetter final : public QZScreenSetterBase {
 public:
  QZScreenAdjacentElementSetter(const QZSystem::QZBitVector& a, const QZSystem::QZBitVector& b,
                                const QZScreenSetterRecords& records)
      : QZScreenSetterBase(records), a_(a), b_(b) {}
  uint32_t CountInMolecule(const QZMolBase& mol) const override;
  uint32_t CountInQuery(const QZQMolBase& query) const override;

 private:
  QZSystem::QZBitVector a_;
  QZSystem::QZBitVector b_;
};

// Atoms with an element of the set bonded, by a bond of order o, to a ring atom that has at least
// two ring bonds besides that bond.
class QZScreenExoElementSetSetter final : public QZScreenSetterBase {
 public:
  QZScreenExoElementSetSetter(const QZSystem::QZBitVector& set, uint32_t o,
                              const QZScreenSetterRecords& records)
      : QZScreenSetterBase(records), set_(set), o_(o) {}
  uint32_t CountInMolecule(const QZMolBase& mol) const override;
  uint32_t CountInQuery(const QZQMolBase& query) const override;

 private:
  QZSystem::QZBitVector set_;
  uint32_t o_;
};

// Atoms of element e with c connections (bonds and implicit hydrogens).
class QZScreenConnectionElementSetter final : public QZScreenSetterBase {
 public:
  QZScreenConnectionElementSetter(uint32_t e, uint32_t c, const QZScreenSetterRecords& records)
      : QZScreenSetterBase(records), e_(e), c_(c) {}
  uint32_t CountInMolecule(const QZMolBase& mol) const override;
  uint32_t CountInQuery(const QZQMolBase& query) const override;

 private:
  uint32_t e_;
  uint32_t c_;
};

// Atoms of element e with d bonds.
class QZScreenDegreeElementSetter final : public QZScreenSetterBase {
 public:
  QZScreenDegreeElementSetter(uint32_t e, uint32_t d, const QZScreenSetterRecords& records)
      : QZScreenSetterBase(records), e_(e), d_(d) {}
  uint32_t CountInMolecule(const QZMolBase& mol) const override;
  uint32_t CountInQuery(const QZQMolBase& query) const override;

 private:
  uint32_t e_;
  uint32_t d_;
};

// Atoms of element e with exactly h hydrogens.
class QZScreenHCountElementSetter final : public QZScreenSetterBase {
 public:
  QZScreenHCountElementSetter(uint32_t e, uint32_t h, const QZScreenSetterRecords& records)
      : QZScreenSetterBase(records), e_(e), h_(h) {}
  uint32_t CountInMolecule(const QZMolBase& mol) const override;
  uint32_t CountInQuery(const QZQMolBase& query) const override;

 private:
  uint32_t e_;
  uint32_t h_;
};

// Atoms of element e whose heavy-atom valence is at least k.
class QZScreenMinHvyValenceElementSetter final : public QZScreenSetterBase {
 public:
  QZScreenMinHvyValenceElementSetter(uint32_t e, uint32_t k, const QZScreenSetterRecords& records)
      : QZScreenSetterBase(records), e_(e), k_(k) {}
  uint32_t CountInMolecule(const QZMolBase& mol) const override;
  uint32_t CountInQuery(const QZQMolBase& query) const override;

 private:
  uint32_t e_;
  uint32_t k_;
};

// Atoms with an element of the set whose heavy-atom valence is at least k.
class QZScreenMinHvyValenceElementSetSetter final : public QZScreenSetterBase {
 public:
  QZScreenMinHvyValenceElementSetSetter(const QZSystem::QZBitVector& set, uint32_t k,
                                        const QZScreenSetterRecords& records)
      : QZScreenSetterBase(records), set_(set), k_(k) {}
  uint32_t CountInMolecule(const QZMolBase& mol) const override;
  uint32_t CountInQuery(const QZQMolBase& query) const override;

 private:
  QZSystem::QZBitVector set_;
  uint32_t k_;
};

}  // namespace QZChem

#endif

// Atom predicates of structure perception: ring membership, aromaticity, either flag, heavy atoms,
// one element, halogens, hetero atoms, one formal charge, one heavy degree, invertible nitrogens
// and alpha-beta unsaturation; for the molecule's filtered atom iterators and counters.
#ifndef QZ_CHEM_PERCEPTION_QZATOMFUNCTORS_H
#define QZ_CHEM_PERCEPTION_QZATOMFUNCTORS_H

#include <cstdint>  // for uint32_t

#include "chem/model/qzatombase.h"  // for QZChem::QZAtomBase
#include "foundation/qzfunctors.h"  // for QZSystem::QZUnaryPredicate

namespace QZChem {

// The ring flag as ring perception left it.
class QZAtomIsInRing final : public QZSystem::QZUnaryPredicate<QZAtomBase> {
 public:
  bool operator()(const QZAtomBase& atom) const override { return atom.IsInRing(); }
  QZAtomIsInRing* CreateCopy() const override { return new QZAtomIsInRing(*this); }
};

// The aromatic flag as aromaticity perception left it.
class QZIsAromaticAtom final : public QZSystem::QZUnaryPredicate<QZAtomBase> {
 public:
  bool operator()(const QZAtomBase& atom) const override { return atom.IsAromatic(); }
  QZIsAromaticAtom* CreateCopy() const override { return new QZIsAromaticAtom(*this); }
};

// Either flag set: the atoms a pass that clears or searches rings and aromaticity must visit.
class QZHasRingOrAromaticFlag final : public QZSystem::QZUnaryPredicate<QZAtomBase> {
 public:
  bool operator()(const QZAtomBase& atom) const override {
    return atom.IsInRing() || atom.IsAromatic();
  }
  QZHasRingOrAromaticFlag* CreateCopy() const override {
    return new QZHasRingOrAromaticFlag(*this);
  }
};

// The atom's own halogen test (F, Cl, Br, I).
class QZIsHalide final : public QZSystem::QZUnaryPredicate<QZAtomBase> {
 public:
  bool operator()(const QZAtomBase& atom) const override { return atom.IsHalogen(); }
  QZIsHalide* CreateCopy() const override { return new QZIsHalide(*this); }
};

// Neither carbon nor hydrogen (QZAtomBase::IsHetero): dummy atoms, atomic number 0, count.
class QZIsHetero final : public QZSystem::QZUnaryPredicate<QZAtomBase> {
 public:
  bool operator()(const QZAtomBase& atom) const override { return atom.IsHetero(); }
  QZIsHetero* CreateCopy() const override { return new QZIsHetero(*this); }
};

// Heavy-atom neighbours equal to the degree; ring-system branch atoms are those not of degree 2.
class QZHasHvyDegree final : public QZSystem::QZUnaryPredicate<QZAtomBase> {
 public:
  explicit QZHasHvyDegree(uint32_t degree) : degree_(degree) {}

  bool operator()(const QZAtomBase& atom) const override { return atom.GetHvyDegree() == degree_; }
  QZHasHvyDegree* CreateCopy() const override { return new QZHasHvyDegree(*this); }

 private:
  uint32_t degree_;
};

class QZHasFormalCharge final : public QZSystem::QZUnaryPredicate<QZAtomBase> {
 public:
  explicit QZHasFormalCharge(int charge) : charge_(charge) {}

  bool operator()(const QZAtomBase& atom) const override {
    return atom.GetFormalCharge() == charge_;
  }
  QZHasFormalCharge* CreateCopy() const override { return new QZHasFormalCharge(*this); }

 private:
  int charge_;
};

// Atomic number above 1: deuterium and tritium are not heavy.
class QZIsHeavy final : public QZSystem::QZUnaryPredicate<QZAtomBase> {
 public:
  bool operator()(const QZAtomBase& atom) const override { return atom.GetAtomicNum() > 1; }
  QZIsHeavy* CreateCopy() const override { return new QZIsHeavy(*this); }
};

class QZHasAtomicNum final : public QZSystem::QZUnaryPredicate<QZAtomBase> {
 public:
  explicit QZHasAtomicNum(uint32_t atomicNumber) : atomicNumber_(atomicNumber) {}

  bool operator()(const QZAtomBase& atom) const override {
    return atom.GetAtomicNum() == atomicNumber_;
  }
  QZHasAtomicNum* CreateCopy() const override { return new QZHasAtomicNum(*this); }

 private:
  uint32_t atomicNumber_;
};

// A nitrogen that can turn inside out: degree 3 and valence 3 (implicit hydrogens counted), not
// aromatic, and fewer than three ring bonds (a bridgehead of three rings is locked).
class QZIsInvertibleNitrogen final : public QZSystem::QZUnaryPredicate<QZAtomBase> {
 public:
  bool operator()(const QZAtomBase& atom) const override;
  QZIsInvertibleNitrogen* CreateCopy() const override { return new QZIsInvertibleNitrogen(*this); }
};

// Across some single bond of the atom lies an alpha atom with a further bond (not the one back)
// that is aromatic or of an order other than 1. With countPhosphorusSulfur false, bonds from
// alpha to phosphorus or sulfur do not count, so a thioamide nitrogen is not unsaturated.
class QZHasAlphaBetaUnsat final : public QZSystem::QZUnaryPredicate<QZAtomBase> {
 public:
  explicit QZHasAlphaBetaUnsat(bool countPhosphorusSulfur = false)
      : countPhosphorusSulfur_(countPhosphorusSulfur) {}

  bool operator()(const QZAtomBase& atom) const override;
  QZHasAlphaBetaUnsat* CreateCopy() const override { return new QZHasAlphaBetaUnsat(*this); }

 private:
  bool countPhosphorusSulfur_;
};

}  // namespace QZChem

#endif

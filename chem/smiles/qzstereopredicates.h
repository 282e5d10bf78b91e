// Atom and bond predicates that accept the atoms and bonds whose stereo of one kind is specified.
#ifndef QZ_CHEM_SMILES_QZSTEREOPREDICATES_H
#define QZ_CHEM_SMILES_QZSTEREOPREDICATES_H

#include <cstdint>  // for uint32_t

#include "foundation/qzfunctors.h"  // for QZSystem::QZUnaryPredicate

namespace QZChem {

class QZAtomBase;
class QZBondBase;

// kind is a QZStereo kind; QZStereo::Any asks for the tetrahedral kind.
class QZHasAtomStereoSpecified final : public QZSystem::QZUnaryPredicate<QZAtomBase> {
 public:
  explicit QZHasAtomStereoSpecified(uint32_t kind) : kind_(kind) {}
  bool operator()(const QZAtomBase& atom) const override;
  QZHasAtomStereoSpecified* CreateCopy() const override {
    return new QZHasAtomStereoSpecified(*this);
  }

 private:
  uint32_t kind_;
};

// kind is a QZStereo kind; QZStereo::Any asks for the cis/trans kind.
class QZHasBondStereoSpecified final : public QZSystem::QZUnaryPredicate<QZBondBase> {
 public:
  explicit QZHasBondStereoSpecified(uint32_t kind) : kind_(kind) {}
  bool operator()(const QZBondBase& bond) const override;
  QZHasBondStereoSpecified* CreateCopy() const override {
    return new QZHasBondStereoSpecified(*this);
  }

 private:
  uint32_t kind_;
};

}  // namespace QZChem

#endif

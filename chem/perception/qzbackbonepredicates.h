// Atom predicates of protein backbone perception: the C-alpha atoms of residues and oxygens.
#ifndef QZ_CHEM_PERCEPTION_QZBACKBONEPREDICATES_H
#define QZ_CHEM_PERCEPTION_QZBACKBONEPREDICATES_H

#include "chem/model/qzatombase.h"  // for QZChem::QZAtomBase
#include "foundation/qzfunctors.h"  // for QZSystem::QZUnaryPredicate
#include "foundation/qztypeid.h"    // for QZSystem::QZNameText

namespace QZChem {

// A carbon with a residue record whose PDB atom name is " CA ".
class QZIsCAlpha final : public QZSystem::QZUnaryPredicate<QZAtomBase> {
 public:
  static constexpr auto QZTypeNameText = QZSystem::QZNameText("class QZChem::QZIsCAlpha");

  bool operator()(const QZAtomBase& atom) const override;
  QZIsCAlpha* CreateCopy() const override { return new QZIsCAlpha; }
};

// Asks the atom's own IsOxygen.
class QZIsOxygen final : public QZSystem::QZUnaryPredicate<QZAtomBase> {
 public:
  static constexpr auto QZTypeNameText = QZSystem::QZNameText("class QZChem::QZIsOxygen");

  bool operator()(const QZAtomBase& atom) const override { return atom.IsOxygen(); }
  QZIsOxygen* CreateCopy() const override { return new QZIsOxygen; }
};

}  // namespace QZChem

#endif

// Bond predicates that read the residue records and PDB atom names of the bond's atoms: the
// peptide bond between two amino acids and the disulfide bridge between two cysteines.
#ifndef QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUEBONDFUNCTORS_H
#define QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUEBONDFUNCTORS_H

#include "chem/model/qzbondbase.h"  // for QZChem::QZBondBase
#include "foundation/qzfunctors.h"  // for QZSystem::QZUnaryPredicate

namespace QZChem {

// A bond between an amino acid's " N  " nitrogen and another's " C  " carbon, in either direction;
// both atoms need residue records naming amino acids (so UNK, ACE and NME bonds are not peptide
// bonds). The option is kept and copied for callers that pass one; it does not change the answer.
class QZIsAmideBond final : public QZSystem::QZUnaryPredicate<QZBondBase> {
 public:
  explicit QZIsAmideBond(bool option = false) : option_(option) {}

  bool operator()(const QZBondBase& bond) const override;
  QZIsAmideBond* CreateCopy() const override { return new QZIsAmideBond(*this); }
  bool GetOption() const { return option_; }

 private:
  bool option_;
};

// A bond between the " SG " sulfurs of two CYS residues.
class QZIsDisulfideBridgeBond final : public QZSystem::QZUnaryPredicate<QZBondBase> {
 public:
  bool operator()(const QZBondBase& bond) const override;
  QZIsDisulfideBridgeBond* CreateCopy() const override {
    return new QZIsDisulfideBridgeBond(*this);
  }
};

}  // namespace QZChem

#endif

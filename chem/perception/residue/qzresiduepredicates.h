// Predicates over residue records: the atoms of one residue, and the bonds whose two atoms belong to
// the same residue. The mmCIF writer selects component atoms and inter-residue connections with them.
#ifndef QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUEPREDICATES_H
#define QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUEPREDICATES_H

#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZResidue
#include "foundation/qzfunctors.h"              // for QZSystem::QZUnaryPredicate

namespace QZChem {

// An atom with a residue record equal (QZResiduesEqual) to the held one. An atom without residue
// data is in no residue, not even when the held record is the default one.
class QZAtomIsInResidue final : public QZSystem::QZUnaryPredicate<QZAtomBase> {
 public:
  explicit QZAtomIsInResidue(const QZResidue& residue) : residue_(residue) {}

  bool operator()(const QZAtomBase& atom) const override;
  QZAtomIsInResidue* CreateCopy() const override { return new QZAtomIsInResidue(*this); }

 private:
  QZResidue residue_;
};

// Both atoms' records are the same residue under the residue ordering, whatever the fields outside
// it (serial, occupancy, B-factor); atoms without residue data stand for the default record.
class QZIsIntraResidueBond final : public QZSystem::QZUnaryPredicate<QZBondBase> {
 public:
  bool operator()(const QZBondBase& bond) const override;
  QZIsIntraResidueBond* CreateCopy() const override { return new QZIsIntraResidueBond(*this); }
};

}  // namespace QZChem

#endif

// QZMoleculeSubSearchScreenCreator: the screens of type 1 (768 bits) for queries built from plain
// molecules. The constructor registers the feature table in a fixed order, which together with the
// permutation table fixes the meaning of every bit of a stored screen; the feature routines below
// set the bits that the pattern lists and setters cannot.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_MOLECULE_QZMOLECULESCREENCREATOR_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_MOLECULE_QZMOLECULESCREENCREATOR_H

#include <memory>  // for std::unique_ptr
#include <vector>  // for std::vector

#include "chem/search/screenbase/qzscreensetterbase.h"            // for QZChem::QZScreenSetterList
#include "chem/search/screencreators/qzscreencreatorbase.h"       // for QZChem::QZSubSearchScreenCreatorBase
#include "chem/search/screencreators/qzscreenpattern.h"           // for QZChem::QZScreenPatternList
#include "chem/search/screencreators/qzscreenpatterngroup.h"      // for QZChem::QZScreenPatternGroup
#include "chem/search/screencreators/qzscreenpatterngroupbits.h"  // for QZChem::QZScreenSubstitutionGroup

namespace QZChem {

class QZQMolBase;
class QZScreenSide;
class QZSubSearchScreen;

class QZMoleculeSubSearchScreenCreator final : public QZSubSearchScreenCreatorBase {
 public:
  QZMoleculeSubSearchScreenCreator();
  ~QZMoleculeSubSearchScreenCreator() override;

  bool IsValidQuery(const QZQMolBase& query, const char* caller) const override;
  bool PrepareQuery(QZQMolBase& query) const override;

 private:
  // Rings of three and four atoms, then five- and six-membered rings: their groups, hetero and
  // element counts.
  void SetRingSizeBits(QZSubSearchScreen& screen, const QZScreenSide& side) const;
  // Rings of seven to thirty atoms.
  void SetLargeRingBits(QZSubSearchScreen& screen, const QZScreenSide& side) const;
  // Ortho, meta and para substitution of five- and six-membered rings.
  void SetSubstitutionPatternBits(QZSubSearchScreen& screen, const QZScreenSide& side) const;
  // The five substitution groups with their atom lists and remainder bits, in the order they run.
  std::vector<QZScreenSubstitutionGroup> SubstitutionGroups() const;
  // The remainder of bonded atom pairs, whose slots no other routine owns.
  void SetBondedPairBits(QZSubSearchScreen& screen, const QZScreenSide& side) const;

  // The generated table adds these as feature rows, and the element paths and the branching
  // remainder families as rows of their own (AddPathRow, AddBranchingRow).

  // The feature-slot table and the fused-ring and ring-framework lists, which come first, live in
  // the base with the common group. Declaration order is destruction order in reverse.

  // Five- and six-membered rings. The aromatic six-ring group's common list starts with a counted
  // pattern; the aliphatic list (rings with double bonds) belongs to no group.
  QZScreenPatternGroup fiveRing_;
  QZScreenPatternGroup fiveAromaticRing_;
  QZScreenPatternGroup fiveSaturatedRing_;
  QZScreenPatternGroup sixRing_;
  QZScreenPatternGroup sixAromaticRing_;
  QZScreenPatternGroup sixSaturatedRing_;
  QZScreenPatternList sixAliphaticRing_;

  // Substitution groups, each followed by the ring patterns with one heteroatom and one
  // substituted ring atom ("atom" lists), which take part in no remainder test.
  QZScreenPatternGroup fiveOrtho_;
  QZScreenPatternList fiveOrthoAtoms_;
  QZScreenPatternGroup fiveMeta_;
  QZScreenPatternList fiveMetaAtoms_;
  QZScreenPatternGroup sixOrtho_;
  QZScreenPatternList sixOrthoAtoms_;
  QZScreenPatternGroup sixMeta_;
  QZScreenPatternList sixMetaAtoms_;
  QZScreenPatternGroup sixPara_;
  QZScreenPatternList sixParaAtoms_;

  QZScreenPatternList ringExo_;  // counted patterns

  QZScreenSetterList bondSetters_;
  QZScreenSetterList chargeSetters_;
  std::unique_ptr<QZScreenSetterBase> halideSetter_;
  QZScreenSetterList halogenSetters_;  // run only when the halide count is not 0
  QZScreenSetterList elementSetters_;

  // Element path lists, one per element theme.
  QZScreenPatternList carbonPatterns_;
  QZScreenPatternList nitrogenPatterns_;
  QZScreenPatternList oxygenPatterns_;
  QZScreenPatternList sulfurPatterns_;
  QZScreenPatternList nitrogenOxygenPatterns_;
  QZScreenPatternList nitrogenSulfurPatterns_;
  QZScreenPatternList oxygenSulfurPatterns_;
  QZScreenPatternList phosphorusOxygenPatterns_;
  QZScreenPatternList nitrogenOxygenSulfurPatterns_;
  QZScreenPatternList halidePatterns_;

  // Branching: each family's list that sets bits, then the bitless lists of its remainder test
  // (the propane list is its own common list).
  QZScreenPatternList tertiaryPatterns_;
  QZScreenPatternList tertiaryCommon_;
  QZScreenPatternList tertiaryUncommon_;
  QZScreenPatternList quaternaryPatterns_;
  QZScreenPatternList quaternaryCommon_;
  QZScreenPatternList quaternaryUncommon_;
  QZScreenPatternList ethaneCommon_;
  QZScreenPatternList ethaneUncommon_;
  QZScreenPatternList propanePatterns_;
  QZScreenPatternList propaneUncommon_;
  QZScreenPatternList butanePatterns_;
};

}  // namespace QZChem

#endif

// QZSMARTSSubSearchScreenCreator: the screens of type 3 (896 bits) for queries parsed from SMARTS.
// The constructor registers the feature table in a fixed order, which together with the
// permutation table fixes the meaning of every bit of a stored screen; the feature routines below
// set the bits that the pattern lists and setters cannot.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_SMARTS_QZSMARTSSCREENCREATOR_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_SMARTS_QZSMARTSSCREENCREATOR_H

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

class QZSMARTSSubSearchScreenCreator final : public QZSubSearchScreenCreatorBase {
 public:
  QZSMARTSSubSearchScreenCreator();
  ~QZSMARTSSubSearchScreenCreator() override;

  bool IsValidQuery(const QZQMolBase& query, const char* caller) const override;
  bool PrepareQuery(QZQMolBase& query) const override;

 private:
  // Rings of three to nine atoms by size, then of ten to thirty in five size ranges.
  void SetRingSizeBits(QZSubSearchScreen& screen, const QZScreenSide& side) const;
  // Ortho, meta and para substitution of five- and six-membered rings, with the bridged-system
  // test that decides whether the remainder tests run.
  void SetSubstitutionPatternBits(QZSubSearchScreen& screen, const QZScreenSide& side) const;
  // The five substitution groups with their atom lists and remainder bits, in the order they run.
  std::vector<QZScreenSubstitutionGroup> SubstitutionGroups() const;

  // The generated table adds these as feature rows, and the element paths and the branching
  // remainder families as rows of their own (AddPathRow, AddBranchingRow).

  // The feature-slot table and the fused-ring and ring-framework lists, which come first, live in
  // the base with the common group. Declaration order is destruction order in reverse.

  // The common compositions of rings of three to six atoms: bitless, only counted by the ring
  // routines' uncommon tests.
  QZScreenPatternList threeRingCommon_;
  QZScreenPatternList fourRingCommon_;
  QZScreenPatternList fiveRingCommon_;
  QZScreenPatternList sixRingCommon_;

  // Ortho, meta and para substitution; each group's atom list follows it.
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
  QZScreenSetterList carbonEnvironmentSetters_;

  // Each element's list runs only when its gate setter counts an atom of the element.
  std::unique_ptr<QZScreenSetterBase> nitrogenGateSetter_;
  QZScreenSetterList nitrogenSetters_;
  std::unique_ptr<QZScreenSetterBase> oxygenGateSetter_;
  QZScreenSetterList oxygenSetters_;
  std::unique_ptr<QZScreenSetterBase> sulfurGateSetter_;
  QZScreenSetterList sulfurSetters_;
  std::unique_ptr<QZScreenSetterBase> phosphorusGateSetter_;
  QZScreenSetterList phosphorusSetters_;
  std::unique_ptr<QZScreenSetterBase> halogenGateSetter_;
  QZScreenSetterList halogenSetters_;
  QZScreenSetterList otherElementSetters_;

  QZScreenPatternList nitrogenPatterns_;
  QZScreenPatternList oxygenPatterns_;
  QZScreenPatternList sulfurPatterns_;

  // Each element set's list runs only when its gate setter counts an atom of the set.
  std::unique_ptr<QZScreenSetterBase> nitrogenOxygenGateSetter_;
  QZScreenSetterList nitrogenOxygenSetters_;
  std::unique_ptr<QZScreenSetterBase> oxygenSulfurGateSetter_;
  QZScreenSetterList oxygenSulfurSetters_;
  std::unique_ptr<QZScreenSetterBase> nitrogenOxygenSulfurGateSetter_;
  QZScreenSetterList nitrogenOxygenSulfurSetters_;

  QZScreenPatternList nitrogenOxygenPatterns_;
  QZScreenPatternList nitrogenSulfurPatterns_;
  QZScreenPatternList oxygenSulfurPatterns_;
  QZScreenPatternList phosphorusOxygenPatterns_;
  QZScreenPatternList nitrogenOxygenSulfurPatterns_;
  QZScreenPatternList halidePatterns_;

  // Three-atom chains: the list that sets bits, then the bitless list of the remainder test.
  QZScreenPatternList propanePatterns_;
  QZScreenPatternList propaneUncommon_;
  QZScreenPatternList butanePatterns_;
};

}  // namespace QZChem

#endif

// QZMDLSubSearchScreenCreator: the screens of type 2 (896 bits) for queries read from MDL query
// molecules (atom lists, "any" atoms, query bond types). The constructor registers the feature
// table in a fixed order, which together with the permutation table fixes the meaning of every bit
// of a stored screen; the feature routines below set the bits that the pattern lists and setters
// cannot.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_MDL_QZMDLSCREENCREATOR_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_MDL_QZMDLSCREENCREATOR_H

#include <memory>  // for std::unique_ptr

#include "chem/search/screenbase/qzscreensetterbase.h"       // for QZChem::QZScreenSetterList
#include "chem/search/screencreators/qzscreencreatorbase.h"  // for QZChem::QZSubSearchScreenCreatorBase
#include "chem/search/screencreators/qzscreenpattern.h"      // for QZChem::QZScreenPatternList

namespace QZChem {

class QZQMolBase;
class QZScreenSide;
class QZSubSearchScreen;

class QZMDLSubSearchScreenCreator final : public QZSubSearchScreenCreatorBase {
 public:
  QZMDLSubSearchScreenCreator();
  ~QZMDLSubSearchScreenCreator() override;

  bool IsValidQuery(const QZQMolBase& query, const char* caller) const override;
  bool PrepareQuery(QZQMolBase& query) const override;

 private:
  // Rings of three to nine atoms by size, then of ten to thirty in five size ranges.
  void SetRingSizeBits(QZSubSearchScreen& screen, const QZScreenSide& side) const;
  // Three-atom paths: the propane family without patterns of its own.
  void SetThreeAtomPathBits(QZSubSearchScreen& screen, const QZScreenSide& side) const;

  // The other feature routines live in qzmdlscreenroutines.h; the generated table adds them all as
  // feature rows, and the element paths and the branching remainder families as rows of their own
  // (AddPathRow, AddBranchingRow).

  // The feature-slot table and the fused-ring and ring-framework lists, which come first, live in
  // the base with the common group. Declaration order is destruction order in reverse.

  // The common compositions of rings of three to six atoms: bitless, only counted by the ring
  // routines' uncommon tests.
  QZScreenPatternList threeRingCommon_;
  QZScreenPatternList fourRingCommon_;
  QZScreenPatternList fiveRingCommon_;
  QZScreenPatternList sixRingCommon_;

  QZScreenPatternList ringSubstituentPatterns_;

  std::unique_ptr<QZScreenSetterBase> halideSetter_;
  QZScreenSetterList halogenSetters_;  // run only when the halide count is not 0
  QZScreenSetterList elementSetters_;

  QZScreenPatternList carbonPatterns_;
  QZScreenPatternList nitrogenPatterns_;
  QZScreenPatternList oxygenPatterns_;
  QZScreenPatternList sulfurPatterns_;

  // Each element set's list runs only when the set's count is not 0.
  std::unique_ptr<QZScreenSetterBase> nitrogenOxygenCountSetter_;
  QZScreenSetterList nitrogenOxygenSetters_;
  std::unique_ptr<QZScreenSetterBase> oxygenSulfurCountSetter_;
  QZScreenSetterList oxygenSulfurSetters_;
  std::unique_ptr<QZScreenSetterBase> nitrogenOxygenSulfurCountSetter_;
  QZScreenSetterList nitrogenOxygenSulfurSetters_;

  QZScreenPatternList nitrogenOxygenPatterns_;
  QZScreenPatternList nitrogenSulfurPatterns_;
  QZScreenPatternList oxygenSulfurPatterns_;
  QZScreenPatternList phosphorusOxygenPatterns_;
  QZScreenPatternList nitrogenOxygenSulfurPatterns_;
  QZScreenPatternList halidePatterns_;

  // Branching and three-atom paths: the list that sets bits, then the bitless lists of each
  // remainder test.
  QZScreenPatternList tertiaryPatterns_;
  QZScreenPatternList tertiaryCommon_;
  QZScreenPatternList tertiaryUncommon_;
  QZScreenPatternList quaternaryPatterns_;
  QZScreenPatternList quaternaryCommon_;
  QZScreenPatternList quaternaryUncommon_;
  QZScreenPatternList pathCommon_;
  QZScreenPatternList pathUncommon_;
};

}  // namespace QZChem

#endif

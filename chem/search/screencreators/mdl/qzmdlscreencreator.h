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

class QZMolBase;
class QZQMolBase;
class QZSubSearchScreen;

class QZMDLSubSearchScreenCreator final : public QZSubSearchScreenCreatorBase {
 public:
  QZMDLSubSearchScreenCreator();
  ~QZMDLSubSearchScreenCreator() override;

  bool IsValidQuery(const QZQMolBase& query, const char* caller) const override;
  bool PrepareQuery(QZQMolBase& query) const override;
  bool SetQueryBits(QZSubSearchScreen& screen, const QZQMolBase& query) const override;
  bool SetMoleculeBits(QZSubSearchScreen& screen, const QZMolBase& molecule) const override;

 private:
  // Each feature routine comes as a twin: the molecule side sets what the molecule has, the query
  // side only what every molecule the query matches must have. Where a routine takes
  // setSkippedRemainders, a molecule with a three-membered ring gets the uncommon and rare bits
  // without counting when it is true: true for molecules, where an extra bit is harmless, false
  // for queries, where it would drop hits.

  // Rings of three to six atoms: counts, hetero and element contents, element paths around the
  // ring and the uncommon composition of each size.
  void SetThreeRingMoleculeBits(QZSubSearchScreen& screen, const QZMolBase& molecule) const;
  void SetThreeRingQueryBits(QZSubSearchScreen& screen, const QZQMolBase& query) const;
  void SetFourRingMoleculeBits(QZSubSearchScreen& screen, const QZMolBase& molecule) const;
  void SetFourRingQueryBits(QZSubSearchScreen& screen, const QZQMolBase& query) const;
  void SetFiveRingMoleculeBits(QZSubSearchScreen& screen, const QZMolBase& molecule) const;
  void SetFiveRingQueryBits(QZSubSearchScreen& screen, const QZQMolBase& query) const;
  void SetSixRingMoleculeBits(QZSubSearchScreen& screen, const QZMolBase& molecule) const;
  void SetSixRingQueryBits(QZSubSearchScreen& screen, const QZQMolBase& query) const;

  // Rings of ten to thirty atoms in five size ranges; it reads only the graph and the ring flags,
  // so molecules and queries share it.
  void SetLargeRingBits(QZSubSearchScreen& screen, const QZMolBase& structure) const;

  // Ortho, meta and para pairs of substituted atoms in five-, six- and seven-membered ring
  // systems, then the ring-substituent pattern list.
  void SetRingSubstitutionMoleculeBits(QZSubSearchScreen& screen,
                                       const QZMolBase& molecule) const;
  void SetRingSubstitutionQueryBits(QZSubSearchScreen& screen, const QZQMolBase& query) const;

  // Carbon, nitrogen, oxygen and sulfur bonded to a ring from outside it.
  void SetRingExoMoleculeBits(QZSubSearchScreen& screen, const QZMolBase& molecule) const;
  void SetRingExoQueryBits(QZSubSearchScreen& screen, const QZQMolBase& query) const;

  // Environments of nitrogen, oxygen, sulfur and phosphorus atoms: degrees, hydrogens, bond
  // orders and neighbours.
  void SetNitrogenAtomMoleculeBits(QZSubSearchScreen& screen, const QZMolBase& molecule) const;
  void SetNitrogenAtomQueryBits(QZSubSearchScreen& screen, const QZQMolBase& query) const;
  void SetOxygenAtomMoleculeBits(QZSubSearchScreen& screen, const QZMolBase& molecule) const;
  void SetOxygenAtomQueryBits(QZSubSearchScreen& screen, const QZQMolBase& query) const;
  void SetSulfurAtomMoleculeBits(QZSubSearchScreen& screen, const QZMolBase& molecule) const;
  void SetSulfurAtomQueryBits(QZSubSearchScreen& screen, const QZQMolBase& query) const;
  void SetPhosphorusAtomMoleculeBits(QZSubSearchScreen& screen, const QZMolBase& molecule) const;
  void SetPhosphorusAtomQueryBits(QZSubSearchScreen& screen, const QZQMolBase& query) const;

  // Atoms with two, three or four atoms other than carbon within one or two bonds.
  void SetHeteroNeighbourMoleculeBits(QZSubSearchScreen& screen, const QZMolBase& molecule) const;
  void SetHeteroNeighbourQueryBits(QZSubSearchScreen& screen, const QZQMolBase& query) const;

  // The element paths and the branching remainder families run as rows of the generated table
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

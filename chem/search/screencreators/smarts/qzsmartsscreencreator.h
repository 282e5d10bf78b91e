// QZSMARTSSubSearchScreenCreator: the screens of type 3 (896 bits) for queries parsed from SMARTS.
// The constructor registers the feature table in a fixed order, which together with the
// permutation table fixes the meaning of every bit of a stored screen; the feature routines below
// set the bits that the pattern lists and setters cannot.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_SMARTS_QZSMARTSSCREENCREATOR_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_SMARTS_QZSMARTSSCREENCREATOR_H

#include "chem/search/screencreators/qzscreencreatorbase.h"  // for QZChem::QZSubSearchScreenCreatorBase
#include "chem/search/screencreators/smarts/qzsmartsscreenmembers.h"  // for QZChem::QZSMARTSScreenTableMembers

namespace QZChem {

class QZScreenSide;
class QZSubSearchScreen;

// The pattern lists, groups and setters its generated constructor fills are those of the base
// QZSMARTSScreenTableMembers, written from the same table.
class QZSMARTSSubSearchScreenCreator final : public QZSubSearchScreenCreatorBase,
                                             private QZSMARTSScreenTableMembers {
 public:
  QZSMARTSSubSearchScreenCreator();
  ~QZSMARTSSubSearchScreenCreator() override;

 private:
  // Rings of three to nine atoms by size, then of ten to thirty in five size ranges.
  void SetRingSizeBits(QZSubSearchScreen& screen, const QZScreenSide& side) const;
  // Ortho, meta and para substitution of five- and six-membered rings, with the bridged-system
  // test that decides whether the remainder tests run.
  void SetSubstitutionPatternBits(QZSubSearchScreen& screen, const QZScreenSide& side) const;

  // The generated table adds these as feature rows, and the element paths and the branching
  // remainder families as rows of their own (AddPathRow, AddBranchingRow).
};

}  // namespace QZChem

#endif

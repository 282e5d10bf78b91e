// QZMDLSubSearchScreenCreator: the screens of type 2 (896 bits) for queries read from MDL query
// molecules (atom lists, "any" atoms, query bond types). The constructor registers the feature
// table in a fixed order, which together with the permutation table fixes the meaning of every bit
// of a stored screen; the feature routines below set the bits that the pattern lists and setters
// cannot.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_MDL_QZMDLSCREENCREATOR_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_MDL_QZMDLSCREENCREATOR_H

#include "chem/search/screencreators/mdl/qzmdlscreenmembers.h"  // for QZChem::QZMDLScreenTableMembers
#include "chem/search/screencreators/qzscreencreatorbase.h"  // for QZChem::QZSubSearchScreenCreatorBase

namespace QZChem {

class QZScreenSide;
class QZSubSearchScreen;

// The pattern lists, groups and setters its generated constructor fills are those of the base
// QZMDLScreenTableMembers, written from the same table.
class QZMDLSubSearchScreenCreator final : public QZSubSearchScreenCreatorBase,
                                          private QZMDLScreenTableMembers {
 public:
  QZMDLSubSearchScreenCreator();
  ~QZMDLSubSearchScreenCreator() override;

 private:
  // Rings of three to nine atoms by size, then of ten to thirty in five size ranges.
  void SetRingSizeBits(QZSubSearchScreen& screen, const QZScreenSide& side) const;

  // The other feature routines live in qzmdlscreenroutines.h; the generated table adds them all as
  // feature rows, and the element paths and the branching remainder families (three-atom paths
  // among them, without patterns of their own) as rows of their own (AddPathRow, AddBranchingRow).
};

}  // namespace QZChem

#endif

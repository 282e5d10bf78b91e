// QZMoleculeSubSearchScreenCreator: the screens of type 1 (768 bits) for queries built from plain
// molecules. The constructor registers the feature table in a fixed order, which together with the
// permutation table fixes the meaning of every bit of a stored screen; the feature routines below
// set the bits that the pattern lists and setters cannot.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_MOLECULE_QZMOLECULESCREENCREATOR_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_MOLECULE_QZMOLECULESCREENCREATOR_H

#include "chem/search/screencreators/molecule/qzmoleculescreenmembers.h"  // for QZChem::QZMoleculeScreenTableMembers
#include "chem/search/screencreators/qzscreencreatorbase.h"  // for QZChem::QZSubSearchScreenCreatorBase

namespace QZChem {

class QZScreenSide;
class QZSubSearchScreen;

// The pattern lists, groups and setters its generated constructor fills are those of the base
// QZMoleculeScreenTableMembers, written from the same table.
class QZMoleculeSubSearchScreenCreator final : public QZSubSearchScreenCreatorBase,
                                               private QZMoleculeScreenTableMembers {
 public:
  QZMoleculeSubSearchScreenCreator();
  ~QZMoleculeSubSearchScreenCreator() override;


 private:
  // Rings of three and four atoms, then five- and six-membered rings: their groups, hetero and
  // element counts.
  void SetRingSizeBits(QZSubSearchScreen& screen, const QZScreenSide& side) const;
  // Rings of seven to thirty atoms.
  void SetLargeRingBits(QZSubSearchScreen& screen, const QZScreenSide& side) const;
  // Ortho, meta and para substitution of five- and six-membered rings.
  void SetSubstitutionPatternBits(QZSubSearchScreen& screen, const QZScreenSide& side) const;
  // The remainder of bonded atom pairs, whose slots no other routine owns.
  void SetBondedPairBits(QZSubSearchScreen& screen, const QZScreenSide& side) const;

  // The generated table adds these as feature rows, and the element paths and the branching
  // remainder families as rows of their own (AddPathRow, AddBranchingRow).
};

}  // namespace QZChem

#endif

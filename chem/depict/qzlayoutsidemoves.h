// Flipping or stretching one bond of a built drawing in place: the build's tree (which atom each
// atom is placed from), and trials that move the bond's smaller side (mirrored across the bond's
// line, or along the bond) and rescore only the pairs between that side and the rest. Moving the
// near side instead of the far one draws the mirror image or a shift of what the build would,
// which clashes alike; so a trial costs time in the smaller side's size, not the drawing's.
#ifndef QZ_CHEM_DEPICT_QZLAYOUTSIDEMOVES_H
#define QZ_CHEM_DEPICT_QZLAYOUTSIDEMOVES_H

#include <cstdint>  // for uint32_t, uint64_t, UINT32_MAX
#include <vector>   // for std::vector

#include "chem/depict/qzlayoutpairgrid.h"  // for QZChem::QZLayoutPairGrid

namespace QZChem {

class QZLayoutWork;

class QZLayoutSideMoves {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  // Records the tree of the build's walk from the root; the atom records' coordinates are read
  // only by Refill.
  explicit QZLayoutSideMoves(QZLayoutWork& work);

  // Files every atom by its present coordinates, which must be a build of the present marks (or
  // its mirror image, or one kept by Mirror or Stretch).
  void Refill();

  // The far end of a bond in the tree (the atom placed from the other); kNone for a bond the walk
  // did not follow (one closing a ring).
  uint32_t FarEnd(uint32_t bond) const { return farEnd_[bond]; }
  uint32_t Parent(uint32_t atom) const { return parent_[atom]; }
  uint32_t ParentBond(uint32_t atom) const { return parentBond_[atom]; }
  uint32_t Depth(uint32_t atom) const { return depth_[atom]; }
  // The atoms on the smaller side of the bond from the far end (none for kNone).
  uint32_t SmallerSide(uint32_t farEnd) const;

  // Mirrors the smaller side of the bond to farEnd across the bond's line, or (Stretch) moves it
  // along the bond so that the bond is length long, and answers the clash score of the pairs
  // across the side before and after; Undo puts the side back.
  struct Change {
    uint64_t before;
    uint64_t after;
  };
  Change Mirror(uint32_t farEnd);
  Change Stretch(uint32_t farEnd, double length);
  void Undo();

 private:
  // Moves the smaller side by move(x, y, far), far telling whether it is the far end's side.
  template <class Move>
  Change MoveSide(uint32_t farEnd, Move move);
  uint64_t ScoreAcross() const;

  QZLayoutWork& work_;
  QZLayoutPairGrid grid_;
  std::vector<uint32_t> preorder_;    // the atoms in the order the walk placed them
  std::vector<uint32_t> place_;       // by atom index: its place in preorder_
  std::vector<uint32_t> subtree_;     // by atom index: the atoms of its subtree, itself included
  std::vector<uint32_t> parent_;      // by atom index; kNone for the root
  std::vector<uint32_t> parentBond_;  // by atom index; kNone for the root
  std::vector<uint32_t> depth_;       // by atom index: bonds from the root
  std::vector<uint32_t> farEnd_;      // by bond index
  std::vector<uint32_t> side_;        // by atom index: the last trial to move it
  std::vector<uint32_t> moved_;       // the atoms of the last trial
  std::vector<float> kept_;           // their x, y before it
  uint32_t trial_ = 0;
};

}  // namespace QZChem

#endif

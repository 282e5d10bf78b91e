/*
 * Derives from the molecule's graph what later layout steps need for each bond and atom, before
 * anything has coordinates. The atom tests rest on the explicit degrees of the neighbours;
 * QZInitLayoutBonds runs two of them once per atom, then combines the results with ring membership
 * into the bond records. QZAssignLayoutGroups is independent of that pass and writes only the
 * atoms' group numbers, by which clash scoring skips pairs of one group. It needs the groups at 0
 * beforehand, because 0 marks an atom not yet reached.
 */
#include "chem/depict/qzlayoutbonds.h"

#include <optional>  // for std::optional
#include <vector>    // for std::vector

#include "chem/depict/qzlayoutwork.h"  // for QZChem::QZLayoutWork
#include "chem/model/qzatombase.h"     // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"     // for QZChem::QZBondBase
#include "chem/model/qzmoltags.h"      // for QZChem::QZStereo, QZChem::QZBondOrder
#include "foundation/qziterhandle.h"   // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

constexpr float kHydrogenLength = 0.75f;
constexpr float kSpacerLength = 1.2f;

// Adds to middling without resetting it, so the caller starts it at 0. Neighbours of degree 1
// enter neither count.
uint32_t CountCrowdedNbrs(const QZAtomBase& atom, uint32_t* middling) {
  uint32_t crowded = 0;
  for (QZIterHandle<QZAtomBase> nbr(atom.GetAtoms()); nbr; ++nbr) {
    const uint32_t degree = nbr->GetExplicitDegree();
    if (degree >= 4) ++crowded;
    if (middling && (degree == 2 || degree == 3)) ++*middling;
  }
  return crowded;
}

// Exactly one end must be hydrogen, so a bond between two hydrogens does not qualify. The stereo
// mark is looked up on the other end.
bool IsHydrogenBondWithoutStereo(const QZAtomBase& a, const QZAtomBase& b) {
  if (a.GetAtomicNum() == 1 && b.GetAtomicNum() != 1) {
    return !b.HasStereoSpecified(QZStereo::Tetrahedral);
  }
  if (b.GetAtomicNum() == 1 && a.GetAtomicNum() != 1) {
    return !a.HasStereoSpecified(QZStereo::Tetrahedral);
  }
  return false;
}

}  // namespace

bool QZIsLinearLayoutAtom(const QZAtomBase& atom) {
  uint32_t doubles = 0;
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    if (bond->GetOrder() == QZBondOrder::Triple) return true;
    if (bond->GetOrder() == QZBondOrder::Double) ++doubles;
  }
  if (doubles >= 2) return true;
  // Exactly two: a third crowded neighbour makes this false, while neighbours of lower degree do
  // not matter.
  return atom.GetAtomicNum() != 6 && CountCrowdedNbrs(atom, nullptr) == 2;
}

bool QZIsSpacerLayoutAtom(const QZAtomBase& atom) {
  // A non-carbon atom with two crowded neighbours already counts as linear, so only carbons get
  // through here.
  return !atom.IsInRing() && atom.GetExplicitDegree() == 2 && !QZIsLinearLayoutAtom(atom) &&
         CountCrowdedNbrs(atom, nullptr) == 2;
}

bool QZIsCrowdedLayoutAtom(const QZAtomBase& atom) {
  if (atom.GetExplicitDegree() < 4) return false;
  uint32_t middling = 0;
  const uint32_t crowded = CountCrowdedNbrs(atom, &middling);
  // Neighbour degrees 4, 4, 1, 1 give false; 4, 4, 2, 1 give true.
  return crowded > 2 || (crowded == 2 && middling > 0);
}

void QZInitLayoutBonds(QZLayoutWork& work) {
  // Both atom tests look at every neighbour, so they are made once per atom: asked per bond, an
  // atom with many neighbours would be looked over once for each of them.
  std::vector<uint8_t> spacer(work.MaxAtomIdx(), 0);
  std::vector<uint8_t> crowded(work.MaxAtomIdx(), 0);
  for (const uint32_t idx : work.AtomOrder()) {
    spacer[idx] = QZIsSpacerLayoutAtom(*work.Atom(idx));
    crowded[idx] = QZIsCrowdedLayoutAtom(*work.Atom(idx));
  }
  for (const uint32_t idx : work.AtomOrder()) {
    for (uint32_t k = 0; k < work.Degree(idx); ++k) {
      const uint32_t nbr = work.Nbr(idx, k);
      if (nbr < idx) continue;  // each bond once, from its lower end
      const QZBondBase& bond = *work.Bond(work.NbrBond(idx, k));
      const QZAtomBase& a = *work.Atom(idx);
      const QZAtomBase& b = *work.Atom(nbr);
      QZLayoutBond& record = work.bonds[bond.GetIdx()];
      const bool inRing = bond.IsInRing();
      // A bond to an end atom is left out because that atom lies on the mirror axis and flipping
      // would move nothing.
      record.flippable = !inRing && work.Degree(idx) >= 2 && work.Degree(nbr) >= 2;
      if (IsHydrogenBondWithoutStereo(a, b)) {
        record.lengthFactor = kHydrogenLength;
      } else if (spacer[idx] || spacer[nbr]) {
        record.lengthFactor = kSpacerLength;
      } else {
        record.lengthFactor = 1.0f;
      }
      // Unlike flippable, this sets no minimum degree: a single atom attached to a ring can still
      // be moved outwards.
      record.stretchable =
          !inRing && (a.IsInRing() || b.IsInRing() || crowded[idx] || crowded[nbr]);
      record.visited = 0;
      record.flipped = 0;
    }
  }
}

int32_t QZAssignLayoutGroups(QZLayoutWork& work) {
  struct Frame {
    uint32_t atom;
    uint32_t incomingBond;  // UINT32_MAX for the root
    int32_t group;
    uint32_t nextSlot;
  };
  // The empty test comes first, as the root is only looked up when there are atoms. A root already
  // numbered leaves all groups as they are.
  if (work.AtomOrder().empty() || work.atoms[work.root].group != 0) return 1;
  // Each atom is numbered when first reached; ring bonds keep the group, others open the next.
  int32_t next = 2;
  work.atoms[work.root].group = 1;
  QZWalkLayoutDepthFirst(work, Frame{work.root, UINT32_MAX, 1, 0},
                         [&work, &next](const Frame& top, uint32_t k) -> std::optional<Frame> {
                           const uint32_t bond = work.NbrBond(top.atom, k);
                           const uint32_t nbr = work.Nbr(top.atom, k);
                           if (bond == top.incomingBond || work.atoms[nbr].group != 0) return {};
                           // From a chain root in group 1, the first ring atom gets 2, the rest of
                           // its ring stays 2, and a substituent beyond it gets 3.
                           const int32_t group = work.Bond(bond)->IsInRing() ? top.group : next;
                           work.atoms[nbr].group = group;
                           // A kept group is always below next, so the counter moves on only when
                           // its number was just used.
                           if (next == group) ++next;
                           return Frame{nbr, bond, group, 0};
                         });
  return next;
}

}  // namespace QZChem

// Stereo from SMILES marks: tetrahedral values for the chirality records in bond-list order, and
// cis/trans values for double bonds from the '/' and '\' marks of the bonds beside them.
#include <cstdint>  // for uint32_t, uint8_t
#include <cstdlib>  // for std::abs
#include <utility>  // for std::swap
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"       // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"       // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"        // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"        // for QZChem::QZStereo
#include "chem/smiles/qzsmilesparser.h"  // for QZChem::QZSmilesParser
#include "foundation/qziterhandle.h"     // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {


}  // namespace

// The value in record.second is handed over together with the neighbours in the order GetAtoms
// yields them, so anything that reorders an atom's bonds between the recording of the mark and
// this call would change its meaning.
void QZSmilesParser::ApplyTetrahedralStereo() {
  std::vector<QZAtomBase*> neighbours;
  for (const auto& record : chiralities_) {
    QZAtomBase* atom = record.first;
    neighbours.clear();
    for (QZIterHandle<QZAtomBase> neighbour(atom->GetAtoms()); neighbour; ++neighbour) {
      neighbours.push_back(*neighbour);
    }
    // Marks on atoms with fewer or more neighbours than a tetrahedron are dropped.
    if (neighbours.size() == 3 || neighbours.size() == 4) {
      atom->SetStereo(neighbours, QZStereo::Tetrahedral, record.second);
    }
  }
}

// Returns false when the two marks at one end of a double bond contradict each other. The
// remaining bonds are still handled, so the molecule keeps the values set on the way. Without
// marks and joins it returns true before touching the molecule.
bool QZSmilesParser::ApplyCisTrans() {
  if (directions_.empty() && joins_.empty()) return true;
  const uint32_t bondCount = mol_->GetMaxBondIdx();
  const uint32_t atomCount = mol_->GetMaxAtomIdx();
  std::vector<int> directions(bondCount, 0);
  std::vector<uint8_t> marked(atomCount, 0);
  std::vector<uint8_t> onJoin(atomCount, 0);
  for (const auto& entry : directions_) {
    // A join marker is not a direction. The marks of such a bond are held in joins_, one for each
    // end, and are read there by handle.
    if (entry.second == AttachmentJoinMarker) continue;
    QZBondBase* bond = entry.first;
    if (bond->GetIdx() < bondCount) directions[bond->GetIdx()] = entry.second;
    for (const QZAtomBase* end : {bond->GetBgn(), bond->GetEnd()}) {
      if (end && end->GetIdx() < atomCount) marked[end->GetIdx()] = 1;
    }
  }
  for (const auto& entry : joins_) {
    for (const QZAtomBase* end : {entry.second.opening, entry.second.closing}) {
      if (end->GetIdx() < atomCount) onJoin[end->GetIdx()] = 1;
    }
  }

  struct SideEntry {
    QZAtomBase* neighbour;
    int direction;
  };
  bool consistent = true;
  // One double bond; useJoins reads the marks of attachment joins as written at this end.
  auto handle = [&](QZBondBase* doubleBond, bool useJoins) {
    SideEntry sides[2][2] = {};
    uint32_t counts[2] = {0, 0};
    QZAtomBase* ends[2] = {doubleBond->GetBgn(), doubleBond->GetEnd()};
    for (int side = 0; side < 2; ++side) {
      QZAtomBase* atom = ends[side];
      // Collects the neighbours at this end other than the double bond's partner. An end with
      // none, or with more than two, leaves the bond without a value.
      for (QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
        if (*bond == doubleBond) continue;
        QZAtomBase* neighbour = bond->GetNbr(atom);
        if (!neighbour) continue;
        int direction = 0;
        const auto join = useJoins ? joins_.find(bond->GetIdx()) : joins_.end();
        if (join != joins_.end()) {
          // A join mark is taken as written at this atom, so it does not get the sign change that
          // the other branch applies.
          direction = join->second.opening == atom ? join->second.openingDirection
                                                   : join->second.closingDirection;
        } else {
          // Example: in F/C=C/F, with atoms 0 to 3 in written order, both marks store the same
          // direction d. Atom 1 sees neighbour 0 and reads -d, atom 2 sees neighbour 3 and reads
          // d; they differ, so the bond becomes Trans.
          direction = bond->GetIdx() < bondCount ? directions[bond->GetIdx()] : 0;
          // The mark was written before the double-bond atom: it reads the other way round.
          if (neighbour->GetIdx() < atom->GetIdx()) direction = -direction;
        }
        if (counts[side] < 2) sides[side][counts[side]] = {neighbour, direction};
        if (++counts[side] > 2) return;
      }
      if (counts[side] == 0) return;
    }
    for (int side = 0; side < 2; ++side) {
      if (counts[side] != 2) continue;
      SideEntry* entries = sides[side];
      // Seen from the same atom, two neighbours must lie on opposite sides, so their directions
      // should cancel: 1 and -1 give 0, while 1 and 1 give 2 and put both on one side.
      if (std::abs(entries[0].direction + entries[1].direction) == 2) consistent = false;
      const bool firstUnmarked =
          entries[0].direction == 0 || entries[0].direction == NoDirectionWritten;
      const bool secondMarked =
          entries[1].direction != 0 && entries[1].direction != NoDirectionWritten;
      // The code below reads entry 0 alone, so a marked neighbour must be moved there when entry 0
      // has no mark.
      if (firstUnmarked && secondMarked) std::swap(entries[0], entries[1]);
    }
    const int first = sides[0][0].direction;
    const int second = sides[1][0].direction;
    if (first == NoDirectionWritten || second == NoDirectionWritten) return;
    if (first == 0 || second == 0) return;
    // The value is relative to the two neighbours passed in: equal directions put them on the same
    // side, which is Cis.
    doubleBond->SetStereo({sides[0][0].neighbour, sides[1][0].neighbour}, QZStereo::CisTrans,
                          first == second ? QZStereo::Cis : QZStereo::Trans);
  };

  // Bonds taken by the join pass are not visited again, even if that pass set no value. The second
  // pass ignores joins and could otherwise read the same bond differently.
  std::vector<uint8_t> handled(bondCount, 0);
  auto isDoubleBondOn = [](const QZBondBase& bond, const std::vector<uint8_t>& atomFlags) {
    if (bond.GetIntType() != QZBondOrder::Double) return false;
    const QZAtomBase* begin = bond.GetBgn();
    const QZAtomBase* end = bond.GetEnd();
    if (!begin || !end) return false;
    const auto flagged = [&](const QZAtomBase* atom) {
      return atom->GetIdx() < atomFlags.size() && atomFlags[atom->GetIdx()] != 0;
    };
    // One flagged end is enough to try the bond; handle itself drops it when the other end turns
    // out to have no mark.
    return flagged(begin) || flagged(end);
  };
  if (!joins_.empty()) {
    for (QZIterHandle<QZBondBase> bond(mol_->GetBonds()); bond; ++bond) {
      if (!isDoubleBondOn(**bond, onJoin) || bond->GetIdx() >= bondCount) continue;
      handled[bond->GetIdx()] = 1;
      handle(*bond, true);
    }
  }
  for (QZIterHandle<QZBondBase> bond(mol_->GetBonds()); bond; ++bond) {
    if (!isDoubleBondOn(**bond, marked) || bond->GetIdx() >= bondCount) continue;
    if (handled[bond->GetIdx()]) continue;
    handle(*bond, false);
  }
  return consistent;
}

}  // namespace QZChem

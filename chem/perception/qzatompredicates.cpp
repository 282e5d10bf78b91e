// The conjugation test and the part-numbering predicate.
#include "chem/perception/qzatompredicates.h"

#include "chem/model/qzatombase.h"    // for QZAtomBase
#include "chem/model/qzbondbase.h"    // for QZBondBase
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using BondHandle = QZSystem::QZIterHandle<QZBondBase>;

bool IsCarbocation(const QZAtomBase& atom) {
  return atom.IsCarbon() && atom.GetFormalCharge() == 1 && atom.GetValence() == 3;
}

bool IsNitrogenCation(const QZAtomBase* atom) {
  return atom && atom->IsNitrogen() && atom->GetFormalCharge() == 1;
}

bool IsNitrogenOxygenOrSulfur(const QZAtomBase* atom) {
  return atom && (atom->IsNitrogen() || atom->IsOxygen() || atom->IsSulfur());
}

// Any bond of the aromatic atom, the one back to the tested atom included, leading to N+.
bool TouchesNitrogenCation(const QZAtomBase& aromatic) {
  for (BondHandle bond(aromatic.GetBonds()); bond; ++bond) {
    if (IsNitrogenCation(bond->GetNbr(&aromatic))) return true;
  }
  return false;
}

}  // namespace

// Strong contacts return true at once; weaker ones add to piContacts, which is judged only after
// the last bond.
bool QZAtomIsConjugated(const QZAtomBase& atom) {
  uint32_t piContacts = 0;
  for (BondHandle bond(atom.GetBonds()); bond; ++bond) {
    const QZBondBase* toAtom = *bond;
    const QZAtomBase* neighbour = toAtom->GetNbr(&atom);
    if (!neighbour) continue;
    // Must stand before the aromatic branch, whose continue would otherwise skip this test for an
    // aromatic neighbour.
    if (IsCarbocation(*neighbour)) return true;
    if (neighbour->GetAtomicNum() > 8) continue;
    if (neighbour->IsAromatic()) {
      ++piContacts;
      if (TouchesNitrogenCation(*neighbour)) return true;
      // An aromatic neighbour counts once. Going on to its ring's multiple bonds could bring a
      // single neighbour to the threshold of 2.
      continue;
    }
    for (BondHandle further(neighbour->GetBonds()); further; ++further) {
      // Skipping the bond back keeps the atom's own double bond from counting as a contact.
      if (*further == toAtom || further->GetOrder() <= 1) continue;
      if (IsNitrogenOxygenOrSulfur(further->GetNbr(neighbour))) return true;
      ++piContacts;
    }
  }
  // A carbon between two vinyl groups collects 1 + 1 = 2 and passes; with one vinyl group it has 1
  // and fails.
  return piContacts >= 2;
}

// For null parts both ends of the range are null, so the vector is empty whatever length says.
QZInSamePart::QZInSamePart(const uint32_t* parts, uint32_t length, bool same)
    : parts_(parts, parts ? parts + length : parts), same_(same) {}

uint32_t QZInSamePart::PartOf(const QZAtomBase& atom) const {
  const uint32_t index = atom.GetIdx();
  return index < parts_.size() ? parts_[index] : 0;
}

bool QZInSamePart::operator()(const QZAtomBase& first, const QZAtomBase& second) const {
  const uint32_t part = PartOf(first);
  // Decided before the comparison, since two atoms in part 0 would otherwise compare equal and
  // seem to share a part.
  if (part == 0) return !same_;
  // With parts 3 and 0 the comparison is false, so the answer is true only when same_ is false.
  return same_ == (part == PartOf(second));
}

QZInSamePart* QZInSamePart::CreateCopy() const { return new QZInSamePart(*this); }

}  // namespace QZChem

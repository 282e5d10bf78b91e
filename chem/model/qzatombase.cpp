// The defaults of the abstract atom: counts from the live bonds, element tests, the fixed-tag
// properties, tetrahedral stereo against the bond-list order, and the deprecated operations.
#include "chem/model/qzatombase.h"

#include <mutex>  // for std::once_flag

#include "chem/model/qzbondbase.h"        // for QZChem::QZBondBase
#include "chem/model/qzdeprecation.h"     // for QZChem::QZWarnDeprecatedOnce
#include "chem/model/qzmoltags.h"         // for QZChem::QZFixedTag, QZChem::QZStereo
#include "chem/model/qzneighbourorder.h"  // for QZChem::QZCompareWithReferenceOrder
#include "foundation/qziterhandle.h"      // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

QZAtomBase::~QZAtomBase() = default;

// Accepts this class's id and then asks the base, so an atom also answers to the ids of its
// ancestors.
bool QZAtomBase::IsDataType(uint64_t id) const {
  return id == QZSystem::QZTypeId<QZAtomBase> || QZBase::IsDataType(id);
}

bool QZAtomBase::SetInRing(bool inRing) {
  return SetBoolData(QZFixedTag::InRing, inRing);
}

bool QZAtomBase::SetChiral(bool chiral) {
  SetBoolData(QZFixedTag::Chiral, chiral);
  return true;
}

bool QZAtomBase::SetAxial(bool) {
  // The flag belongs to this method alone, so SetAxial and GetAxial each give their own warning
  // once.
  static std::once_flag warned;
  QZWarnDeprecatedOnce(warned, "SetAxial method of the QZAtomBase class is deprecated");
  return false;
}

bool QZAtomBase::GetAxial() const {
  static std::once_flag warned;
  QZWarnDeprecatedOnce(warned, "GetAxial method of the QZAtomBase class is deprecated");
  return false;
}

// Stores handedness relative to the atom's own reference order and not to the caller's refs, so
// that GetStereo can later answer for refs in a different order.
bool QZAtomBase::SetStereo(const std::vector<QZAtomBase*>& refs, uint32_t kind, uint32_t value) {
  if (value == QZStereo::None) {
    // Clearing comes before the checks on refs, so it works with an empty list. Tetrahedral stereo
    // loses its data entry, while another kind gets a zero stored under the kind itself as the
    // tag.
    if (kind == QZStereo::Tetrahedral) {
      DeleteData(QZFixedTag::AtomStereo);
    } else {
      SetUIntData(kind, 0);
    }
    return true;
  }
  if (kind != QZStereo::Tetrahedral || (value != QZStereo::Right && value != QZStereo::Left) ||
      (refs.size() != 3 && refs.size() != 4)) {
    return false;
  }
  const QZPermutationParity parity = QZCompareWithReferenceOrder(refs, QZStereoReferenceOrder(*this));
  // The refs do not correspond to the atom's neighbours, so no parity exists and the stored value
  // is left alone.
  if (parity == QZPermutationParity::NoMatch) return false;
  // True exactly when Right has to be stored. Even refs keep the given value; odd refs swap it.
  // For odd refs with Left, both comparisons are false, false equals false, and Right is stored.
  const bool keepsValue = (parity == QZPermutationParity::Even) == (value == QZStereo::Right);
  return SetUIntData(QZFixedTag::AtomStereo, keepsValue ? QZStereo::Right : QZStereo::Left);
}

// The inverse of SetStereo: it applies the same parity to the stored value. Left set through odd
// refs is stored as Right, and reading it through those refs swaps it back to Left. Exchanging two
// refs flips the answer.
uint32_t QZAtomBase::GetStereo(const std::vector<QZAtomBase*>& refs, uint32_t kind) const {
  if (kind != QZStereo::Tetrahedral) return 0;
  const uint32_t stored = GetUIntData(QZFixedTag::AtomStereo);
  if (stored == 0 || (refs.size() != 3 && refs.size() != 4)) return 0;
  switch (QZCompareWithReferenceOrder(refs, QZStereoReferenceOrder(*this))) {
    case QZPermutationParity::Even:
      return stored;
    case QZPermutationParity::Odd:
      return stored == QZStereo::Left ? QZStereo::Right : QZStereo::Left;
    case QZPermutationParity::NoMatch:
      break;
  }
  return 0;
}

bool QZAtomBase::SetRxnRole(uint32_t role) {
  return SetUIntData(QZFixedTag::RxnRole, role);
}

bool QZAtomBase::SetRadius(double radius) {
  return SetDoubleData(QZFixedTag::Radius, radius);
}

uint32_t QZAtomBase::GetRxnRole() const {
  return GetUIntData(QZFixedTag::RxnRole);
}

// Each implicit hydrogen adds one, as a single bond would. A methyl carbon with one explicit bond
// and three implicit hydrogens gives 1 + 3 = 4.
uint32_t QZAtomBase::GetValence() const {
  return GetExplicitValence() + GetImplicitHCount();
}

uint32_t QZAtomBase::GetHvyValence() const {
  uint32_t valence = 0;
  for (QZIterHandle<QZBondBase> bond(GetBonds()); bond; ++bond) {
    const QZAtomBase* neighbour = bond->GetNbr(this);
    // A bond without an atom at its far end is skipped here, although GetExplicitValence still
    // adds its order. For an aldehyde carbon with an explicit hydrogen, this sum is 2 + 1 = 3 and
    // the explicit valence is 4.
    if (neighbour && !neighbour->IsHydrogen()) valence += bond->GetOrder();
  }
  return valence;
}

uint32_t QZAtomBase::GetDegree() const {
  return GetExplicitDegree() + GetImplicitHCount();
}

uint32_t QZAtomBase::GetHvyDegree() const {
  uint32_t degree = 0;
  for (QZIterHandle<QZBondBase> bond(GetBonds()); bond; ++bond) {
    const QZAtomBase* neighbour = bond->GetNbr(this);
    if (neighbour && !neighbour->IsHydrogen()) ++degree;
  }
  return degree;
}

uint32_t QZAtomBase::GetExplicitValence() const {
  uint32_t valence = 0;
  // Sums the stored orders with no special case for aromatic bonds, so the result follows the
  // single and double bonds as they are assigned.
  for (QZIterHandle<QZBondBase> bond(GetBonds()); bond; ++bond) valence += bond->GetOrder();
  return valence;
}

uint32_t QZAtomBase::GetExplicitHCount() const {
  uint32_t count = 0;
  for (QZIterHandle<QZAtomBase> neighbour(GetAtoms()); neighbour; ++neighbour) {
    // Tests the atomic number alone, so deuterium and tritium atoms count too.
    if (*neighbour && neighbour->GetAtomicNum() == 1) ++count;
  }
  return count;
}

uint32_t QZAtomBase::GetTotalHCount() const {
  return GetExplicitHCount() + GetImplicitHCount();
}

QZBondBase* QZAtomBase::GetBond(const QZAtomBase* neighbour) const {
  for (QZIterHandle<QZBondBase> bond(GetBonds()); bond; ++bond) {
    // Bonds are matched by the address of the atom across, so the argument must be the very atom
    // object of this molecule and not a copy.
    if (bond->GetNbr(this) == neighbour) return *bond;
  }
  return nullptr;
}

double QZAtomBase::GetRadius() const {
  return GetTypedData<double>(QZFixedTag::Radius);
}

bool QZAtomBase::IsHydrogen() const {
  return GetAtomicNum() == 1;
}

bool QZAtomBase::IsHetero() const {
  const uint32_t element = GetAtomicNum();
  return element != 1 && element != 6;
}

// One hetero neighbour is enough. A hydrogen of water qualifies; one of methane does not, and
// neither does one of H2, because hydrogen is not hetero.
bool QZAtomBase::IsPolarHydrogen() const {
  if (GetAtomicNum() != 1) return false;
  for (QZIterHandle<QZAtomBase> neighbour(GetAtoms()); neighbour; ++neighbour) {
    if (*neighbour && neighbour->IsHetero()) return true;
  }
  return false;
}

bool QZAtomBase::IsCarbon() const {
  return GetAtomicNum() == 6;
}

bool QZAtomBase::IsNitrogen() const {
  return GetAtomicNum() == 7;
}

bool QZAtomBase::IsOxygen() const {
  return GetAtomicNum() == 8;
}

bool QZAtomBase::IsHalogen() const {
  switch (GetAtomicNum()) {
    case 9:
    case 17:
    case 35:
    case 53:
    case 85:
      return true;
    default:
      return false;
  }
}

bool QZAtomBase::IsMetal() const {
  const uint32_t z = GetAtomicNum();
  // Metals are what remains after the listed exclusions: 13 falls between two ranges and counts as
  // a metal, 14 does not. Numbers above 86 are not excluded, so they count as metals.
  const bool nonMetal = z <= 2 || (z >= 5 && z <= 10) || (z >= 14 && z <= 18) ||
                        (z >= 33 && z <= 36) || (z >= 52 && z <= 54) || z == 85 || z == 86;
  return !nonMetal;
}

bool QZAtomBase::IsSulfur() const {
  return GetAtomicNum() == 16;
}

bool QZAtomBase::IsPhosphorus() const {
  return GetAtomicNum() == 15;
}

bool QZAtomBase::IsConnected(const QZAtomBase* other) const {
  for (QZIterHandle<QZAtomBase> neighbour(GetAtoms()); neighbour; ++neighbour) {
    if (*neighbour == other) return true;
  }
  return false;
}

bool QZAtomBase::IsChiral() const {
  return GetBoolData(QZFixedTag::Chiral);
}

bool QZAtomBase::HasStereoSpecified(uint32_t kind) const {
  // Any is looked up under the atom stereo tag; another kind serves as the tag itself.
  return GetUIntData(kind == QZStereo::Any ? QZFixedTag::AtomStereo : kind) != 0;
}

bool QZAtomBase::HasAlphaBetaUnsat(bool allowPS) const {
  static std::once_flag warned;
  QZWarnDeprecatedOnce(warned,
                       "HasAlphaBetaUnsat method of the QZAtomBase class is deprecated use "
                       "QZHasAlphaBetaUnsat predicate instead");
  if (IsAromatic()) return true;
  for (QZIterHandle<QZBondBase> alpha(GetBonds()); alpha; ++alpha) {
    // Looks through single bonds only: the atom's own double bond does not count, but an
    // unsaturated bond one step further out does. For a methyl carbon of acetone, the single bond
    // leads to the carbonyl carbon, whose bond to oxygen has order 2, giving true.
    if (alpha->GetOrder() != 1) continue;
    const QZAtomBase* neighbour = alpha->GetNbr(this);
    if (!neighbour) continue;
    for (QZIterHandle<QZBondBase> beta(neighbour->GetBonds()); beta; ++beta) {
      const QZAtomBase* far = beta->GetNbr(neighbour);
      // Leaves out the bond that leads back to this atom.
      if (!far || far == this) continue;
      // Tests the far end, not the neighbour in between. With allowPS false, a C=S group next to
      // the atom is ignored, while the S=O of a sulfonyl group still counts.
      if (!allowPS && (far->GetAtomicNum() == 15 || far->GetAtomicNum() == 16)) continue;
      // An aromatic bond counts as unsaturated even where its stored order is 1, so the result
      // does not depend on how single and double bonds are placed in the ring.
      if (beta->GetOrder() == 1 && !beta->IsAromatic()) continue;
      return true;
    }
  }
  return false;
}

}  // namespace QZChem

// The defaults of the abstract bond: cis/trans stereo against each end's reference neighbour, the
// rotor test and the fixed-tag properties.
#include "chem/model/qzbondbase.h"

#include <utility>  // for std::swap

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "chem/model/qzmoltags.h"     // for QZChem::QZFixedTag, QZChem::QZStereo
#include "chem/model/qzrotatable.h"   // for QZChem::QZIsRotatableBond
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

// The first neighbour of end other than partner that is not hydrogen, else the first other than
// partner; null when end has no other neighbour.
const QZAtomBase* ReferenceNeighbour(const QZAtomBase& end, const QZAtomBase* partner) {
  const QZAtomBase* fallback = nullptr;
  for (QZSystem::QZIterHandle<QZAtomBase> neighbour(end.GetAtoms()); neighbour; ++neighbour) {
    const QZAtomBase* candidate = *neighbour;
    if (!candidate || candidate == partner) continue;
    if (candidate->GetAtomicNum() != 1) return candidate;
    if (!fallback) fallback = candidate;
  }
  return fallback;
}

uint32_t Flipped(uint32_t value) {
  return value == QZStereo::Cis ? QZStereo::Trans : QZStereo::Cis;
}

// Finds which reference atom lies beside which end. Returns false when neither arrangement holds;
// otherwise sets flips to whether the value seen through the caller's atoms is the opposite of
// the value seen through the ends' reference neighbours.
bool FindArrangement(const QZBondBase& bond, const std::vector<QZAtomBase*>& refs, bool& flips) {
  const QZAtomBase* begin = bond.GetBgn();
  const QZAtomBase* end = bond.GetEnd();
  if (!begin || !end) return false;
  const QZAtomBase* beginRef = refs[0];
  const QZAtomBase* endRef = refs[1];
  if (!(begin->IsConnected(beginRef) && end->IsConnected(endRef))) {
    std::swap(beginRef, endRef);
    if (!(begin->IsConnected(beginRef) && end->IsConnected(endRef))) return false;
  }
  const bool beginIsReference = beginRef == ReferenceNeighbour(*begin, end);
  const bool endIsReference = endRef == ReferenceNeighbour(*end, begin);
  flips = beginIsReference != endIsReference;
  return true;
}

}  // namespace

QZBondBase::~QZBondBase() = default;

bool QZBondBase::IsDataType(uint64_t id) const {
  return id == QZSystem::QZTypeId<QZBondBase> || QZBase::IsDataType(id);
}

bool QZBondBase::SetInRing(bool inRing) {
  SetBoolData(QZFixedTag::InRing, inRing);
  return true;
}

bool QZBondBase::SetChiral(bool chiral) {
  SetBoolData(QZFixedTag::Chiral, chiral);
  return true;
}

// Atoms that lie beside neither end store nothing and report false, so a caller never takes an
// unstored request for a stored one.
bool QZBondBase::SetStereo(const std::vector<QZAtomBase*>& refs, uint32_t kind, uint32_t value) {
  if (value == QZStereo::None) {
    if (kind == QZStereo::CisTrans) {
      DeleteData(QZFixedTag::BondStereo);
    } else {
      SetUIntData(kind, 0);
    }
    return true;
  }
  if (kind != QZStereo::CisTrans || (value != QZStereo::Cis && value != QZStereo::Trans) ||
      refs.size() != 2) {
    return false;
  }
  bool flips = false;
  if (!FindArrangement(*this, refs, flips)) return false;
  return SetUIntData(QZFixedTag::BondStereo, flips ? Flipped(value) : value);
}

uint32_t QZBondBase::GetStereo(const std::vector<QZAtomBase*>& refs, uint32_t kind) const {
  if (kind != QZStereo::CisTrans || refs.size() != 2) return 0;
  const uint32_t stored = GetUIntData(QZFixedTag::BondStereo);
  if (stored == 0) return 0;
  bool flips = false;
  if (!FindArrangement(*this, refs, flips)) return 0;
  return flips ? Flipped(stored) : stored;
}

// A bond made without atoms reports 0 for its missing ends instead of dereferencing null.
uint32_t QZBondBase::GetBgnIdx() const {
  const QZAtomBase* begin = GetBgn();
  return begin ? begin->GetIdx() : 0;
}

uint32_t QZBondBase::GetEndIdx() const {
  const QZAtomBase* end = GetEnd();
  return end ? end->GetIdx() : 0;
}

bool QZBondBase::IsRotor() const {
  return QZIsRotatableBond(*this, false);
}

bool QZBondBase::IsChiral() const {
  return GetBoolData(QZFixedTag::Chiral);
}

bool QZBondBase::HasStereoSpecified(uint32_t kind) const {
  return GetUIntData(kind == QZStereo::Any ? QZFixedTag::BondStereo : kind) != 0;
}

}  // namespace QZChem

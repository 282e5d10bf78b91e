// QZBondBaseImpl: the ends and their attachment rules, the order with the flags it invalidates,
// and the property copies.
#include "chem/model/qzbondbaseimpl.h"

#include <utility>  // for std::swap

#include "chem/model/qzatombase.h"  // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"  // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"   // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"   // for QZChem::QZFixedTag, QZChem::QZPerceived

namespace QZChem {

QZBondBaseImpl::QZBondBaseImpl(QZBondBase* owner, QZMolBase* parent, QZAtomBase* begin,
                               QZAtomBase* end, uint32_t index)
    : owner_(owner), parent_(parent), begin_(begin), end_(end), index_(index) {}

void QZBondBaseImpl::Clear() {
  NoteParentChange();
  begin_ = nullptr;
  end_ = nullptr;
  index_ = 0;
  intType_ = 0;
  order_ = 0;
  aromatic_ = 0;
  inRing_ = 0;
  // Qualified so that only the base part runs: the owner's own Clear leads back to this record and
  // would recurse without end.
  owner_->QZBase::Clear();
}

bool QZBondBaseImpl::CopyProperties(const QZBondBase& source) {
  if (&source == owner_) return true;
  NoteParentChange();
  // The cast selects QZBase's assignment, which brings only the generic data; the record's fields
  // follow one by one.
  static_cast<QZSystem::QZBase&>(*owner_) = source;
  intType_ = source.GetIntType();
  order_ = source.GetOrder();
  aromatic_ = source.IsAromatic() ? 1 : 0;
  inRing_ = source.IsInRing() ? 1 : 0;
  // Within one class the type text and chiral mark came with the generic data; another class may
  // keep them its own way, so its getters are asked.
  if (source.GetDataType() != owner_->GetDataType()) {
    SetType(source.GetType());
    owner_->SetChiral(source.IsChiral());
  }
  return true;
}

void QZBondBaseImpl::CopyFieldsFrom(const QZBondBaseImpl& source) {
  NoteParentChange();
  begin_ = source.begin_;
  end_ = source.end_;
  index_ = source.index_;
  intType_ = source.intType_;
  order_ = source.order_;
  aromatic_ = source.aromatic_;
  inRing_ = source.inRing_;
}

bool QZBondBaseImpl::SetInRing(bool inRing) {
  NoteParentChange();
  inRing_ = inRing ? 1 : 0;
  return true;
}

bool QZBondBaseImpl::SetAromatic(bool aromatic) {
  NoteParentChange();
  aromatic_ = aromatic ? 1 : 0;
  return true;
}

// A deleted atom is destroyed at the next Sweep; a live bond must not be left pointing at it.
bool QZBondBaseImpl::Attach(QZAtomBase*& end, QZAtomBase* atom) {
  if (!atom || end || !parent_ || atom->GetParent() != parent_ || atom->IsDeleted()) return false;
  // A new neighbour can change the reference atoms that cis/trans values rest on, so stereo
  // perception no longer holds.
  parent_->SetPerceived(QZPerceived::AtomStereo | QZPerceived::BondStereo, false);
  parent_->NoteChange();
  // Stored before AddBond, so the atom lists a bond that already names it as an end.
  end = atom;
  atom->AddBond(owner_);
  return true;
}

bool QZBondBaseImpl::SetBgn(QZAtomBase* atom) {
  return Attach(begin_, atom);
}

bool QZBondBaseImpl::SetEnd(QZAtomBase* atom) {
  return Attach(end_, atom);
}

bool QZBondBaseImpl::SetOrder(uint32_t order) {
  NoteParentChange();
  // Giving a fresh bond its first order, 0 to 2, leaves the flags alone; changing 1 to 2 clears
  // both, as does setting the same nonzero order again.
  if (order_ != 0 && parent_) {
    parent_->SetPerceived(QZPerceived::Aromaticity | QZPerceived::BondStereo, false);
  }
  order_ = order;
  return true;
}

bool QZBondBaseImpl::SetIntType(uint32_t type) {
  NoteParentChange();
  intType_ = type;
  return true;
}

bool QZBondBaseImpl::SetType(const char* type) {
  owner_->SetStringData(QZFixedTag::BondType, type ? type : "");
  return true;
}

bool QZBondBaseImpl::SetIdx(uint32_t index) {
  NoteParentChange();
  index_ = index;
  return true;
}

const char* QZBondBaseImpl::GetType() const {
  return owner_->GetStringDataById(QZFixedTag::BondType).c_str();
}

void QZBondBaseImpl::NoteParentChange() const {
  if (parent_) parent_->NoteChange();
}

bool QZBondBaseImpl::IsDeleted() const {
  // Deletion is a mark in the generic data, so Clear removes it and CopyProperties takes over the
  // source's.
  return owner_->GetBoolData(QZFixedTag::Deleted);
}

bool QZBondBaseImpl::SwapEnds() {
  NoteParentChange();
  // Neither atom's bond list changes, but a wedge or hash mark now has its narrow end at the other
  // atom.
  std::swap(begin_, end_);
  return true;
}

}  // namespace QZChem

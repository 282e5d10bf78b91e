// QZMiniBond: property bytes, the bond type under its fixed tag, and threading the bond into its
// atoms' bond lists.
#include "chem/model/qzminibond.h"

#include <utility>  // for std::swap

#include "chem/model/qzminiatom.h"      // for QZChem::QZMiniAtom
#include "chem/model/qzminilimits.h"    // for QZChem::QZMiniMaxDegree
#include "chem/model/qzminimol.h"       // for QZChem::QZMiniMol
#include "chem/model/qzmoltags.h"       // for QZChem::QZFixedTag, QZChem::QZPerceived
#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler

namespace QZChem {

namespace {

// Only a lean atom carries the list head that a lean bond threads itself into.
QZMiniAtom* AsMiniAtom(QZAtomBase* atom) {
  return atom && atom->GetDataType() == QZSystem::QZTypeId<QZMiniAtom>
             ? static_cast<QZMiniAtom*>(atom)
             : nullptr;
}

}  // namespace

// The atom pointers and links take their defaults, null and -1, because the source's links belong
// to lists that know nothing of the copy. Until a molecule keeps the copy at index_, Attach
// refuses both its ends.
QZMiniBond::QZMiniBond(const QZMiniBond& other)
    : QZBondBase(other), index_(other.index_), type_(other.type_), order_(other.order_) {}

QZMiniBond::~QZMiniBond() = default;

// Zeroing order_ also means a cleared bond does not read as deleted, since IsDeleted needs 0xFF.
void QZMiniBond::Clear() {
  QZBase::Clear();
  index_ = 0;
  type_ = 0;
  order_ = 0;
  begin_ = nullptr;
  end_ = nullptr;
}

uint64_t QZMiniBond::GetDataType() const { return QZSystem::QZTypeId<QZMiniBond>; }

bool QZMiniBond::IsDataType(uint64_t id) const {
  return id == QZSystem::QZTypeId<QZMiniBond> || QZBondBase::IsDataType(id);
}

QZMiniBond* QZMiniBond::CreateCopy() const { return new QZMiniBond(*this); }

// Ends, links and index stay, so a bond already threaded into its atoms' lists keeps its place
// there.
bool QZMiniBond::CopyProperties(const QZBondBase& source) {
  if (&source == this) return true;
  ReplaceData(source);
  // The value is masked to seven bits so that it cannot reach the flag: type 130 on an aromatic
  // source is stored as 2 with bit 7 set, 0x82.
  type_ =
      static_cast<uint8_t>((source.IsAromatic() ? FlagBit : 0) | (source.GetIntType() & ValueBits));
  order_ =
      static_cast<uint8_t>((source.IsInRing() ? FlagBit : 0) | (source.GetOrder() & ValueBits));
  // A lean source's type text came with its generic data.
  if (source.GetDataType() == GetDataType()) return true;
  // Other kinds of bond are asked for their type text and chirality through the base interface; an
  // empty text is not stored.
  const char* type = source.GetType();
  if (type && *type) SetType(type);
  if (source.IsChiral()) SetChiral(true);
  return true;
}

bool QZMiniBond::SetInRing(bool inRing) {
  order_ = static_cast<uint8_t>(inRing ? order_ | FlagBit : order_ & ~FlagBit);
  return true;
}

bool QZMiniBond::SetAromatic(bool aromatic) {
  type_ = static_cast<uint8_t>(aromatic ? type_ | FlagBit : type_ & ~FlagBit);
  return true;
}

bool QZMiniBond::SetBgn(QZAtomBase* atom) { return Attach(AsMiniAtom(atom), End::Begin); }

bool QZMiniBond::SetEnd(QZAtomBase* atom) { return Attach(AsMiniAtom(atom), End::End); }

bool QZMiniBond::Attach(QZMiniAtom* atom, End end) {
  const bool atBegin = end == End::Begin;
  QZMiniAtom* const taken = atBegin ? begin_ : end_;
  // An atom that AsMiniAtom turned down arrives here as null, and a free-standing atom has no
  // parent; both are refused without a message.
  if (!atom || taken || !atom->parent_) return false;
  if ((atBegin ? nextAtBegin_ : nextAtEnd_) != -1) {
    QZSystem::QZErrorHandler::Warning(atBegin ? "Bond already has valid begin atom"
                                              : "Bond already has valid end atom");
    return false;
  }
  const QZMiniAtom* other = atBegin ? end_ : begin_;
  // A bond outside its molecule's storage, or across two molecules, would thread a link that
  // names some other bond into the atom's list.
  if (IsDeleted() || other == atom || (other && other->parent_ != atom->parent_) ||
      !atom->parent_->HoldsAtom(atom) ||
      atom->parent_->BondAt(static_cast<int16_t>(index_)) != this) {
    return false;
  }
  // degree_ is a byte, so one more bond after 255 would wrap the count to 0.
  if (atom->degree_ >= QZMiniMaxDegree) {
    QZSystem::QZErrorHandler::Warning("QZMiniBond::%s() : atom %u already has %u bonds",
                                      atBegin ? "SetBgn" : "SetEnd", atom->GetIdx(),
                                      QZMiniMaxDegree);
    return false;
  }
  // Nothing has been changed before this point, so a refusal leaves bond and atom as they were.
  Link(atom, end);
  return true;
}

// The old head must be saved in the bond's link before firstBond_ is overwritten, or the rest of
// the list is lost. With firstBond_ 4, linking bond 9 sets its link to 4 and the head to 9, so the
// walk goes 9, 4 and on.
void QZMiniBond::Link(QZMiniAtom* atom, End end) {
  if (end == End::Begin) {
    begin_ = atom;
    nextAtBegin_ = atom->firstBond_;
  } else {
    end_ = atom;
    nextAtEnd_ = atom->firstBond_;
  }
  ++atom->degree_;
  atom->firstBond_ = static_cast<int16_t>(index_);
}

// An atom that is not the begin atom is taken for the end atom, as in NextFor, so the caller must
// pass one of the bond's own ends.
void QZMiniBond::SetNextFor(const QZMiniAtom* atom, int16_t next) {
  (atom == begin_ ? nextAtBegin_ : nextAtEnd_) = next;
}

bool QZMiniBond::SetOrder(uint32_t order) {
  if (order > ValueBits) return false;
  // The test reads the whole byte, ring flag included. The first order given to a fresh bond
  // leaves the molecule's aromaticity flag alone; a later call clears it, even when the order
  // stays the same.
  if (order_ != 0) {
    if (QZMolBase* parent = GetParent()) parent->SetPerceived(QZPerceived::Aromaticity, false);
  }
  order_ = static_cast<uint8_t>((order_ & FlagBit) | order);
  return true;
}

// Unlike SetOrder, this leaves the molecule's perceived flags untouched.
bool QZMiniBond::SetIntType(uint32_t type) {
  if (type > ValueBits) return false;
  type_ = static_cast<uint8_t>((type_ & FlagBit) | type);
  return true;
}

bool QZMiniBond::SetType(const std::string& type) {
  return SetStringData(QZFixedTag::BondType, type);
}

bool QZMiniBond::SetType(const char* type) {
  return SetStringData(QZFixedTag::BondType, type ? type : "");
}

// Only the number changes. List heads and links that name the bond keep the old value, so they and
// its storage slot must change along with it.
bool QZMiniBond::SetIdx(uint32_t index) {
  if (index >= QZMiniMaxBonds) return false;
  index_ = static_cast<uint16_t>(index);
  return true;
}

QZAtomBase* QZMiniBond::GetBgn() const { return begin_; }
QZAtomBase* QZMiniBond::GetEnd() const { return end_; }

const char* QZMiniBond::GetType() const { return GetStringDataById(QZFixedTag::BondType).c_str(); }

// Attach lets both ends join only under one parent, so either end can answer, and a bond with a
// single end still finds its molecule.
QZMolBase* QZMiniBond::GetParent() const {
  if (begin_ && begin_->parent_) return begin_->parent_;
  return end_ ? end_->GetParent() : nullptr;
}

QZAtomBase* QZMiniBond::GetNbr(const QZAtomBase* atom) const {
  // Without this test a null atom would match a free begin end and return the other one.
  if (!atom) return nullptr;
  if (atom == begin_) return end_;
  if (atom == end_) return begin_;
  return nullptr;
}

// All three conditions are needed: a fresh bond has no atoms but order byte 0, and a ring bond of
// order 127 has byte 0xFF but still has its atoms.
bool QZMiniBond::IsDeleted() const { return !begin_ && !end_ && order_ == DeletedOrderByte; }

bool QZMiniBond::SwapEnds() {
  std::swap(begin_, end_);
  // NextFor picks the link by comparing atoms, so each link must move with its atom. The list
  // heads name the bond by index and need no change.
  std::swap(nextAtBegin_, nextAtEnd_);
  return true;
}

}  // namespace QZChem

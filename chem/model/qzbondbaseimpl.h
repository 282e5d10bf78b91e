// QZBondBaseImpl: the record inside every graph (and query) bond: its two ends, order and flags,
// with the type text kept as generic data on the owning bond.
#ifndef QZ_CHEM_MODEL_QZBONDBASEIMPL_H
#define QZ_CHEM_MODEL_QZBONDBASEIMPL_H

#include <cstdint>  // for uint32_t, uint8_t

#include "foundation/qztypeid.h"  // for QZSystem::QZNameText

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZMolBase;

// Either end may be null until SetBgn or SetEnd attaches an atom of the bond's molecule.
class QZBondBaseImpl {
 public:
  static constexpr auto QZTypeNameText = QZSystem::QZNameText("class QZChem::QZBondBaseImpl");

  // Order, integer type and flags 0. The ends are stored as given; registering the bond with them
  // is the molecule's business.
  QZBondBaseImpl(QZBondBase* owner, QZMolBase* parent, QZAtomBase* begin, QZAtomBase* end,
                 uint32_t index);
  QZBondBaseImpl(const QZBondBaseImpl&) = delete;
  QZBondBaseImpl& operator=(const QZBondBaseImpl&) = delete;

  // No ends, everything 0, then the owner's generic data goes; owner and parent stay.
  void Clear();
  // Takes over source's generic data, integer type, order and flags; ends, index and parent stay.
  bool CopyProperties(const QZBondBase& source);
  // The fields of a free-standing copy: ends, index, integer type, order and flags.
  void CopyFieldsFrom(const QZBondBaseImpl& source);

  bool SetInRing(bool inRing);
  bool SetAromatic(bool aromatic);
  // Refused (false, nothing changed) for a null or deleted atom, an occupied end, a bond without a
  // parent or an atom of another molecule. Otherwise the bond is appended to the atom's bond list.
  bool SetBgn(QZAtomBase* atom);
  bool SetEnd(QZAtomBase* atom);
  bool SetOrder(uint32_t order);
  // SetOrder for a bond the molecule has just made, which clears the molecule's perceived flags
  // and tells it of the change itself.
  void SetOrderOfNew(uint32_t order) { order_ = order; }
  bool SetIntType(uint32_t type);
  bool SetType(const char* type);
  bool SetIdx(uint32_t index);

  uint32_t GetIdx() const { return index_; }
  QZAtomBase* GetBgn() const { return begin_; }
  QZAtomBase* GetEnd() const { return end_; }
  uint32_t GetOrder() const { return order_; }
  uint32_t GetIntType() const { return intType_; }
  const char* GetType() const;
  QZMolBase* GetParent() const { return parent_; }
  // Only for a molecule record that hands its bonds to another molecule object as they are.
  void SetParent(QZMolBase* parent) { parent_ = parent; }
  // Only for a molecule record filling in a fresh bond of its own, which lists the bond with atom
  // itself: the begin (or end) becomes atom without SetBgn's checks, which that bond always
  // passes and a copy would pay at every bond end.
  void StoreEnd(bool atBegin, QZAtomBase* atom) { (atBegin ? begin_ : end_) = atom; }
  // Null for null and for an atom that is not an end. Inline: walks over a molecule's bonds
  // (a search's neighbour lists, ring searches) ask it of every bond they meet.
  QZAtomBase* GetNbr(const QZAtomBase* atom) const {
    if (!atom) return nullptr;
    if (atom == begin_) return end_;
    return atom == end_ ? begin_ : nullptr;
  }
  bool IsDeleted() const;
  bool IsInRing() const { return inRing_ != 0; }
  bool IsAromatic() const { return aromatic_ != 0; }
  bool SwapEnds();

 private:
  bool Attach(QZAtomBase*& end, QZAtomBase* atom);
  // Every change of the record's fields is told to the parent (its change stamp); the type text
  // is the owner's generic data, not a field.
  void NoteParentChange() const;

  QZBondBase* owner_;
  QZMolBase* parent_;
  QZAtomBase* begin_;
  QZAtomBase* end_;
  uint32_t index_;
  uint32_t intType_ = 0;
  uint32_t order_ = 0;
  uint8_t aromatic_ = 0;
  uint8_t inRing_ = 0;
};

}  // namespace QZChem

#endif

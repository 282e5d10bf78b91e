// QZMiniBond: the bond of the memory-lean molecule: two atom pointers, bytes for order and type,
// and the two links that thread it into its atoms' bond lists.
#ifndef QZ_CHEM_MODEL_QZMINIBOND_H
#define QZ_CHEM_MODEL_QZMINIBOND_H

#include <cstdint>  // for uint32_t, uint16_t, int16_t, uint8_t
#include <string>   // for std::string

#include "chem/model/qzbondbase.h"  // for QZChem::QZBondBase
#include "foundation/qzpooled.h"    // for QZSystem::QZPooled
#include "foundation/qztypeid.h"    // for QZSystem::QZNameText

namespace QZChem {

class QZMiniAtom;

// A bond is deleted exactly when it has no atoms and its order byte is 0xFF; GetOrder then reads
// 127 and IsInRing true, so callers test IsDeleted first. A separately made bond comes from the
// 40-byte pool.
class QZMiniBond final : public QZBondBase, public QZSystem::QZPooled<QZMiniBond, 40> {
 public:
  static constexpr auto QZTypeNameText = QZSystem::QZNameText("class QZChem::QZMiniBond");
  static constexpr uint8_t DeletedOrderByte = 0xFF;

  QZMiniBond() = default;
  // Generic data, index and the two property bytes; no atoms, no links.
  QZMiniBond(const QZMiniBond& other);
  QZMiniBond& operator=(const QZMiniBond&) = delete;
  ~QZMiniBond() override;

  // Generic data, index, bytes and atoms go; the links stay.
  void Clear() override;
  uint64_t GetDataType() const override;
  bool IsDataType(uint64_t id) const override;
  QZMiniBond* CreateCopy() const override;
  bool CopyProperties(const QZBondBase& source) override;
  bool Sweep() override { return true; }
  bool SetInRing(bool inRing) override;
  bool SetAromatic(bool aromatic) override;
  // Puts the bond first in the atom's list. Refused (false) for a null atom, a free end already
  // taken, an atom that is not a lean atom of a molecule, a bond that is not the one its molecule
  // keeps at its index, the other end's atom or an atom of another molecule, or an atom whose
  // list is full (warned). A set next link warns "Bond already has valid begin (end) atom".
  bool SetBgn(QZAtomBase* atom) override;
  bool SetEnd(QZAtomBase* atom) override;
  // False above 127 (seven bits).
  bool SetOrder(uint32_t order) override;
  bool SetIntType(uint32_t type) override;
  bool SetType(const std::string& type) override;
  bool SetType(const char* type) override;
  // False above 32,767.
  bool SetIdx(uint32_t index) override;
  uint32_t GetIdx() const override { return index_; }
  QZAtomBase* GetBgn() const override;
  QZAtomBase* GetEnd() const override;
  uint32_t GetOrder() const override { return order_ & ValueBits; }
  uint32_t GetIntType() const override { return type_ & ValueBits; }
  const char* GetType() const override;
  QZMolBase* GetParent() const override;
  QZAtomBase* GetNbr(const QZAtomBase* atom) const override;
  bool IsDeleted() const override;
  bool IsInRing() const override { return (order_ & FlagBit) != 0; }
  bool IsAromatic() const override { return (type_ & FlagBit) != 0; }
  bool SwapEnds() override;

  // The link that continues atom's list after this bond (-1 at the end).
  int16_t NextFor(const QZMiniAtom* atom) const {
    return atom == begin_ ? nextAtBegin_ : nextAtEnd_;
  }

 private:
  friend class QZMiniMol;

  static constexpr uint8_t ValueBits = 0x7F;
  static constexpr uint8_t FlagBit = 0x80;

  enum class End { Begin, End };
  bool Attach(QZMiniAtom* atom, End end);
  // Threads the bond into atom's list at the front, without the checks of SetBgn/SetEnd: for the
  // molecule, which builds bond and atom together.
  void Link(QZMiniAtom* atom, End end);
  void SetNextFor(const QZMiniAtom* atom, int16_t next);

  QZMiniAtom* begin_ = nullptr;
  QZMiniAtom* end_ = nullptr;
  uint16_t index_ = 0;
  uint8_t type_ = 0;   // bits 0-6 the integer type, bit 7 aromatic
  uint8_t order_ = 0;  // bits 0-6 the order, bit 7 in ring
  int16_t nextAtBegin_ = -1;
  int16_t nextAtEnd_ = -1;
};

}  // namespace QZChem

#endif

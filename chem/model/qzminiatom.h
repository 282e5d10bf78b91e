// QZMiniAtom: the atom of the memory-lean molecule. The common properties are bytes of the object,
// the rare ones generic data under fixed tags, and the bond list is threaded through the bonds.
#ifndef QZ_CHEM_MODEL_QZMINIATOM_H
#define QZ_CHEM_MODEL_QZMINIATOM_H

#include <cstdint>  // for uint32_t, uint16_t, int16_t, uint8_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"  // for QZChem::QZAtomBase
#include "foundation/qzpooled.h"    // for QZSystem::QZPooled
#include "foundation/qztypeid.h"    // for QZSystem::QZNameText

namespace QZChem {

class QZMiniMol;
class QZMiniBond;

// A separately made atom comes from the 32-byte pool; atoms inside a compressed molecule's value
// array are destroyed in place. The molecule threads the bond list (first-bond index here, the
// next-bond links in the bonds) and keeps the degree; nothing outside it edits them.
class QZMiniAtom final : public QZAtomBase, public QZSystem::QZPooled<QZMiniAtom, 32> {
 public:
  static constexpr auto QZTypeNameText = QZSystem::QZNameText("class QZChem::QZMiniAtom");
  // The formal charge is a signed 6-bit field.
  static constexpr int MinFormalCharge = -31;
  static constexpr int MaxFormalCharge = 31;

  QZMiniAtom() = default;
  // Generic data, parent, index and the property bytes; the copy is in no bond list.
  QZMiniAtom(const QZMiniAtom& other);
  QZMiniAtom& operator=(const QZMiniAtom&) = delete;
  ~QZMiniAtom() override;

  // Generic data, bond list and property bytes go; parent and index stay.
  void Clear() override;
  uint64_t GetDataType() const override;
  bool IsDataType(uint64_t id) const override;
  QZMiniAtom* CreateCopy() const override;
  // Properties and generic data; index, parent, bond list and stereo stay. False when a value does
  // not fit its field (atomic number or hydrogen count above 255, charge outside -31 to 31).
  bool CopyProperties(const QZAtomBase& source) override;
  bool Sweep() override { return true; }
  // Bonds join lean atoms only through QZMiniBond::SetBgn/SetEnd and the molecule's NewBond.
  bool AddBond(QZBondBase* bond) override;
  bool RemoveBond(QZBondBase* bond) override;
  bool IsDeleted() const override { return parent_ == nullptr; }

  bool SetHyb(uint32_t hybridization) override;
  // False above 255 (the field is a byte).
  bool SetAtomicNum(uint32_t atomicNumber) override;
  bool SetIsotope(uint32_t massNumber) override;
  // False outside -31 to 31.
  bool SetFormalCharge(int charge) override;
  bool SetPartialCharge(double charge) override;
  bool SetPartialCharge(float charge) override;
  bool SetIntType(int type) override;
  bool SetType(const char* type) override;
  bool SetType(const std::string& type) override;
  bool SetName(const char* name) override;
  bool SetName(const std::string& name) override;
  // False above 255.
  bool SetImplicitHCount(uint32_t count) override;
  // False above 65,535.
  bool SetIdx(uint32_t index) override;
  bool SetMapIdx(uint32_t index) override;
  bool SetSymmetryClass(uint32_t symmetryClass) override;
  bool SetAromatic(bool aromatic) override;
  bool SetInRing(bool inRing) override;

  int GetFormalCharge() const override;
  double GetPartialCharge() const override;
  uint32_t GetIdx() const override { return index_; }
  uint32_t GetMapIdx() const override;
  uint32_t GetAtomicNum() const override { return atomicNumber_; }
  uint32_t GetIsotope() const override;
  uint32_t GetHyb() const override;
  uint32_t GetImplicitHCount() const override { return implicitHCount_; }
  uint32_t GetSymmetryClass() const override;
  int GetIntType() const override;
  const char* GetType() const override;
  QZMolBase* GetParent() const override;
  const char* GetName() const override;
  uint32_t GetExplicitDegree() const override { return degree_; }
  bool IsAromatic() const override { return (flags_ & AromaticBit) != 0; }
  bool IsInRing() const override { return (flags_ & InRingBit) != 0; }
  // Not supported by the threaded list: false, without a message.
  bool OrderBonds(const std::vector<QZBondBase*>& bonds) override;

  QZSystem::QZIterBase<QZAtomBase>* GetAtoms(
      const QZSystem::QZUnaryPredicate<QZAtomBase>& pred) const override;
  QZSystem::QZIterBase<QZAtomBase>* GetAtoms() const override;
  QZSystem::QZIterBase<QZBondBase>* GetBonds(
      const QZSystem::QZUnaryPredicate<QZBondBase>& pred) const override;
  QZSystem::QZIterBase<QZBondBase>* GetBonds() const override;

  // The lean molecule's own view.
  QZMiniMol* GetMiniParent() const { return parent_; }
  int16_t GetFirstBondIdx() const { return firstBond_; }

 private:
  friend class QZMiniMol;
  friend class QZMiniBond;

  static constexpr uint8_t AromaticBit = 1;
  static constexpr uint8_t InRingBit = 2;
  static constexpr uint8_t FlagBits = AromaticBit | InRingBit;

  void ClearParentPerceived(uint32_t mask) const;

  QZMiniMol* parent_ = nullptr;
  uint16_t index_ = 0;
  int16_t firstBond_ = -1;  // -1: no bond
  uint8_t atomicNumber_ = 0;
  uint8_t implicitHCount_ = 0;
  uint8_t degree_ = 0;
  uint8_t flags_ = 0;  // bit 0 aromatic, bit 1 in ring, bits 2-7 the signed formal charge
};

}  // namespace QZChem

#endif

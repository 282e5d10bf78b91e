// QZMiniMol: the memory-lean single-conformer molecule for holding many small molecules at once,
// editable (uncompressed) or packed read-only as a graph (compressed), with energy, dimension and
// coordinates kept in generic data.
#ifndef QZ_CHEM_MODEL_QZMINIMOL_H
#define QZ_CHEM_MODEL_QZMINIMOL_H

#include <cstdint>  // for uint32_t, int16_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzminiatom.h"  // for QZChem::QZMiniAtom
#include "chem/model/qzminibond.h"  // for QZChem::QZMiniBond
#include "chem/model/qzmolbase.h"   // for QZChem::QZMolBase
#include "foundation/qzpooled.h"    // for QZSystem::QZPooled
#include "foundation/qztypeid.h"    // for QZSystem::QZNameText

namespace QZChem {

// Invariants: an atom's (bond's) index is its position in the atom (bond) vector in both modes.
// Uncompressed, the vectors hold pooled objects, deleted ones included until Sweep; compressed,
// they hold the live atoms and bonds by value, numbered without gaps, and creating or deleting
// atoms or bonds is refused with a warning. Indices are 16-bit: at most QZMiniMaxAtoms atoms and
// QZMiniMaxBonds bonds (deleted ones counting until Sweep) and QZMiniMaxDegree bonds per atom;
// edits and copies past these limits are refused with a warning.
class QZMiniMol final : public QZMolBase, public QZSystem::QZPooled<QZMiniMol, 72> {
 public:
  static constexpr auto QZTypeNameText = QZSystem::QZNameText("class QZChem::QZMiniMol");
  // The bit of the flags word that marks compressed mode; never a perceived flag.
  static constexpr uint32_t CompressedBit = 0x10000;

  QZMiniMol() = default;
  // Uncompressed, as CopyFrom(source) leaves it (empty when the source does not fit the limits).
  explicit QZMiniMol(const QZMolBase& source);
  // Keeps the source's mode.
  QZMiniMol(const QZMiniMol& source);
  QZMiniMol& operator=(const QZMiniMol&) = delete;
  ~QZMiniMol() override;

  void Clear() override;
  uint64_t GetDataType() const override;
  bool IsDataType(uint64_t id) const override;
  QZMiniMol* CreateCopy() const override;
  // Uncompressed copy, compacted in the source's iteration order. False, leaving this molecule
  // unchanged, when the source exceeds the limits; a copy of the molecule itself does nothing.
  bool CopyFrom(const QZMolBase& source) override;
  bool Compress() override;
  bool UnCompress() override;
  bool IsCompressed() const { return (flags_ & CompressedBit) != 0; }

  uint32_t NumAtoms() const override;
  uint32_t NumBonds() const override;
  uint32_t Count(uint32_t kind) const override;

  bool SetEnergy(double energy) override;
  bool SetEnergy(float energy) override;
  bool SetTitle(const std::string& title) override;
  bool SetTitle(const char* title) override;
  bool SetCoords(const long double* coords) override;
  bool SetCoords(const double* coords) override;
  bool SetCoords(const float* coords) override;
  bool SetCoords(const QZPlatform::QZHalfFloat* coords) override;
  // False for a null array or an atom that is not one of this molecule's.
  bool SetCoords(const QZAtomBase* atom, const long double* coords) override;
  bool SetCoords(const QZAtomBase* atom, const double* coords) override;
  bool SetCoords(const QZAtomBase* atom, const float* coords) override;
  bool SetCoords(const QZAtomBase* atom, const QZPlatform::QZHalfFloat* coords) override;
  bool ClearCoords() override;
  double GetEnergy() const override;
  uint32_t GetMaxAtomIdx() const override;
  uint32_t GetMaxBondIdx() const override;
  const char* GetTitle() const override { return title_.c_str(); }
  QZAtomBase* GetAtom(const QZSystem::QZUnaryPredicate<QZAtomBase>& pred) const override;
  QZBondBase* GetBond(const QZAtomBase* first, const QZAtomBase* second) const override;
  QZBondBase* GetBond(const QZSystem::QZUnaryPredicate<QZBondBase>& pred) const override;
  // Zeros past the stored values; false (all zeros) without stored coordinates.
  bool GetCoords(long double* coords) const override;
  bool GetCoords(double* coords) const override;
  bool GetCoords(float* coords) const override;
  bool GetCoords(QZPlatform::QZHalfFloat* coords) const override;
  // 0, 0, 0 and false unless the atom is this molecule's and its three values are stored.
  bool GetCoords(const QZAtomBase* atom, long double* coords) const override;
  bool GetCoords(const QZAtomBase* atom, double* coords) const override;
  bool GetCoords(const QZAtomBase* atom, float* coords) const override;
  bool GetCoords(const QZAtomBase* atom, QZPlatform::QZHalfFloat* coords) const override;

  QZAtomBase* NewAtom(const QZAtomBase& source) override;
  QZAtomBase* NewAtom(uint32_t atomicNumber) override;
  QZBondBase* NewBond(QZAtomBase* begin, QZAtomBase* end, uint32_t order) override;
  bool DeleteAtom(QZAtomBase* atom) override;
  bool DeleteBond(QZBondBase* bond) override;
  bool IsDeleted(const QZBondBase* bond) const override;
  bool IsDeleted(const QZAtomBase* atom) const override;
  bool Sweep() override;
  // Not supported: reported as not implemented; false.
  bool OrderAtoms(const std::vector<QZAtomBase*>& atoms) override;
  bool OrderBonds(const std::vector<QZBondBase*>& bonds) override;

  QZSystem::QZIterBase<QZAtomBase>* GetAtoms(
      const QZSystem::QZUnaryPredicate<QZAtomBase>& pred) const override;
  QZSystem::QZIterBase<QZAtomBase>* GetAtoms() const override;
  QZSystem::QZIterBase<QZBondBase>* GetBonds(
      const QZSystem::QZUnaryPredicate<QZBondBase>& pred) const override;
  QZSystem::QZIterBase<QZBondBase>* GetBonds() const override;

  bool SetDimension(uint32_t dimension) override;
  uint32_t GetDimension() const override;
  bool HasPerceived(uint32_t mask) const override { return (flags_ & mask) != 0; }
  // The compressed-mode bit is not a perceived flag and is left alone.
  bool SetPerceived(uint32_t mask, bool value) override;
  void ClearPerceived() override { flags_ &= CompressedBit; }

  // Whether the atom is the one this molecule keeps at its index (a free-standing copy names the
  // molecule as its parent but is not in it).
  bool HoldsAtom(const QZAtomBase* atom) const { return OwnAtom(atom) != nullptr; }
  // The bond at a list link of this molecule's storage, or null for -1 or a link outside it.
  QZMiniBond* BondAt(int16_t index) const;
  // The storage the atoms' bond iterators walk; null in the other mode or before the first bond.
  std::vector<QZMiniBond*>* BondPointers() const {
    return IsCompressed() ? nullptr : bonds_.pointers;
  }
  std::vector<QZMiniBond>* BondValues() const { return IsCompressed() ? bonds_.values : nullptr; }

 private:
  union AtomStorage {
    std::vector<QZMiniAtom*>* pointers;
    std::vector<QZMiniAtom>* values;
  };
  union BondStorage {
    std::vector<QZMiniBond*>* pointers;
    std::vector<QZMiniBond>* values;
  };

  // Storage of the current mode; the mode bit stays.
  void ReleaseStorage();
  bool RefuseWhenCompressed(const char* operation) const;
  // The atom as one of this molecule's atoms (deleted ones too, until Sweep), or null.
  const QZMiniAtom* OwnAtom(const QZAtomBase* atom) const;
  QZMiniAtom* OwnAtom(QZAtomBase* atom);
  QZMiniAtom* AtomAt(uint32_t index) const;
  // A new live atom at the end of the uncompressed vector, or null (warned) at the atom limit.
  QZMiniAtom* AppendAtom(const char* operation);
  void DeleteBondUnchecked(QZMiniBond* bond);
  void CopyCompressed(const QZMiniMol& source);
  // Keeps the enhanced-stereo groups over the atoms that atomMap (indexed by the current atom
  // indices) gives, without their bonds, and drops the others, warning about each kind of loss.
  void RemapGroupsForMode(QZAtomBase* const* atomMap);

  // Energy, dimension and coordinates in the tag-data record.
  template <class T>
  bool SetAllCoords(const T* coords);
  template <class T>
  bool GetAllCoords(T* coords) const;
  template <class T>
  bool SetAtomCoords(const QZAtomBase* atom, const T* coords);
  template <class T>
  bool GetAtomCoords(const QZAtomBase* atom, T* coords) const;
  // The stored coordinate array and its length in floats; null without one.
  const float* StoredCoords(uint32_t& length) const;
  float* StoredCoords(uint32_t& length);
  bool StoreCoords(const float* coords, uint32_t length);
  void ClearCoordFlags();
  // Drops what a copied generic-data store brought along: the coordinates, which are laid out by
  // the source's atom indices, and with withScalars the energy and dimension as well.
  void DropCopiedRecord(bool withScalars);

  AtomStorage atoms_{nullptr};
  BondStorage bonds_{nullptr};
  uint32_t flags_ = 0;  // perceived flags, and CompressedBit
  std::string title_;
};

}  // namespace QZChem

#endif

// QZBondBase: the abstract bond of one molecule, with the defaults that every bond class shares
// (cis/trans stereo relative to the ends' bond lists, the rotor test, generic-data properties).
#ifndef QZ_CHEM_MODEL_QZBONDBASE_H
#define QZ_CHEM_MODEL_QZBONDBASE_H

#include <cstdint>  // for uint32_t, uint64_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "foundation/qzbase.h"    // for QZSystem::QZBase
#include "foundation/qztypeid.h"  // for QZSystem::QZNameText

namespace QZChem {

class QZMolBase;
class QZAtomBase;

class QZBondBase : public QZSystem::QZBase {
 public:
  static constexpr auto QZTypeNameText = QZSystem::QZNameText("class QZChem::QZBondBase");

  ~QZBondBase() override;

  void Clear() override = 0;
  uint64_t GetDataType() const override = 0;
  bool IsDataType(uint64_t id) const override;
  // A free-standing copy added to no atom's bond list; the caller owns it.
  QZBondBase* CreateCopy() const override = 0;
  virtual bool CopyProperties(const QZBondBase& source) = 0;
  virtual bool Sweep() = 0;
  virtual bool SetInRing(bool inRing);
  virtual bool SetAromatic(bool aromatic) = 0;
  virtual bool SetChiral(bool chiral);
  // refs are two atoms, one beside each end; kind a QZStereo kind, value a QZStereo value.
  virtual bool SetStereo(const std::vector<QZAtomBase*>& refs, uint32_t kind, uint32_t value);
  // Attach an atom of the bond's molecule to a free end.
  virtual bool SetBgn(QZAtomBase* atom) = 0;
  virtual bool SetEnd(QZAtomBase* atom) = 0;
  virtual bool SetOrder(uint32_t order) = 0;
  virtual bool SetIntType(uint32_t type) = 0;
  virtual bool SetType(const std::string& type) = 0;
  virtual bool SetType(const char* type) = 0;
  virtual bool SetIdx(uint32_t index) = 0;
  virtual uint32_t GetIdx() const = 0;
  virtual QZAtomBase* GetBgn() const = 0;
  virtual QZAtomBase* GetEnd() const = 0;
  virtual uint32_t GetBgnIdx() const;
  virtual uint32_t GetEndIdx() const;
  virtual uint32_t GetOrder() const = 0;
  virtual uint32_t GetIntType() const = 0;
  // Never null; the empty text when unset.
  virtual const char* GetType() const = 0;
  virtual QZMolBase* GetParent() const = 0;
  // The other atom for one of the bond's atoms, null for any other atom.
  virtual QZAtomBase* GetNbr(const QZAtomBase* atom) const = 0;
  virtual uint32_t GetStereo(const std::vector<QZAtomBase*>& refs, uint32_t kind) const;
  virtual bool IsDeleted() const = 0;
  virtual bool IsInRing() const = 0;
  virtual bool IsAromatic() const = 0;
  // A single non-ring bond whose ends each have another heavy neighbour and no triple bond.
  virtual bool IsRotor() const;
  virtual bool IsChiral() const;
  virtual bool HasStereoSpecified(uint32_t kind) const;
  virtual bool SwapEnds() = 0;

 protected:
  QZBondBase() = default;
  QZBondBase(const QZBondBase&) = default;
  QZBondBase& operator=(const QZBondBase&) = default;
};

}  // namespace QZChem

#endif

// QZAtomBase: the abstract atom of one molecule, with the defaults that every atom class shares
// (counts derived from the bond list, element tests, stereo relative to the bond list, and the
// rarely used properties kept as generic data under fixed tags).
#ifndef QZ_CHEM_MODEL_QZATOMBASE_H
#define QZ_CHEM_MODEL_QZATOMBASE_H

#include <cstdint>  // for uint32_t, uint64_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "foundation/qzbase.h"      // for QZSystem::QZBase
#include "foundation/qzfunctors.h"  // for QZSystem::QZUnaryPredicate
#include "foundation/qziter.h"      // for QZSystem::QZIterBase
#include "foundation/qztypeid.h"    // for QZSystem::QZNameText

namespace QZChem {

class QZMolBase;
class QZBondBase;

// Counts and walks see only live bonds: a deleted bond stays in the bond list, counted as deleted,
// until the atom's Sweep.
class QZAtomBase : public QZSystem::QZBase {
 public:
  static constexpr auto QZTypeNameText = QZSystem::QZNameText("class QZChem::QZAtomBase");

  ~QZAtomBase() override;

  // Resets properties, bond list and generic data; index and parent stay.
  void Clear() override = 0;
  uint64_t GetDataType() const override = 0;
  bool IsDataType(uint64_t id) const override;
  // A free-standing copy in no molecule's atom list, without bonds; the caller owns it.
  QZAtomBase* CreateCopy() const override = 0;
  virtual bool CopyProperties(const QZAtomBase& source) = 0;
  // Drops deleted bonds from the bond list.
  virtual bool Sweep() = 0;
  virtual bool AddBond(QZBondBase* bond) = 0;
  // Notes that one of the atom's bonds was deleted; the list keeps it until Sweep.
  virtual bool RemoveBond(QZBondBase* bond) = 0;
  virtual bool IsDeleted() const = 0;

  virtual bool SetHyb(uint32_t hybridization) = 0;
  virtual bool SetAtomicNum(uint32_t atomicNumber) = 0;
  virtual bool SetIsotope(uint32_t massNumber) = 0;
  virtual bool SetFormalCharge(int charge) = 0;
  virtual bool SetPartialCharge(double charge) = 0;
  virtual bool SetPartialCharge(float charge) = 0;
  virtual bool SetIntType(int type) = 0;
  virtual bool SetType(const char* type) = 0;
  virtual bool SetType(const std::string& type) = 0;
  virtual bool SetName(const char* name) = 0;
  virtual bool SetName(const std::string& name) = 0;
  virtual bool SetImplicitHCount(uint32_t count) = 0;
  // Used by the molecule when it renumbers.
  virtual bool SetIdx(uint32_t index) = 0;
  virtual bool SetMapIdx(uint32_t index) = 0;
  virtual bool SetSymmetryClass(uint32_t symmetryClass) = 0;
  virtual bool SetAromatic(bool aromatic) = 0;
  virtual bool SetInRing(bool inRing);
  virtual bool SetChiral(bool chiral);
  // Deprecated: warns once per process and does nothing.
  virtual bool SetAxial(bool axial);
  // refs are the caller's reference atoms, kind a QZStereo kind, value a QZStereo value; false
  // when the request does not fit the atom's neighbours, leaving the stored value unchanged.
  virtual bool SetStereo(const std::vector<QZAtomBase*>& refs, uint32_t kind, uint32_t value);
  virtual bool SetRxnRole(uint32_t role);
  virtual bool SetRadius(double radius);
  // Deprecated: warns once per process; false.
  virtual bool GetAxial() const;

  virtual int GetFormalCharge() const = 0;
  virtual double GetPartialCharge() const = 0;
  virtual uint32_t GetIdx() const = 0;
  virtual uint32_t GetMapIdx() const = 0;
  virtual uint32_t GetAtomicNum() const = 0;
  virtual uint32_t GetIsotope() const = 0;
  virtual uint32_t GetHyb() const = 0;
  virtual uint32_t GetImplicitHCount() const = 0;
  virtual uint32_t GetSymmetryClass() const = 0;
  virtual int GetIntType() const = 0;
  virtual uint32_t GetRxnRole() const;
  // Never null; the empty text when unset.
  virtual const char* GetType() const = 0;
  virtual QZMolBase* GetParent() const = 0;
  virtual const char* GetName() const = 0;
  // The stored value seen through the caller's reference atoms; 0 when it does not fit.
  virtual uint32_t GetStereo(const std::vector<QZAtomBase*>& refs, uint32_t kind) const;

  // Bond orders of the live bonds plus implicit hydrogens.
  virtual uint32_t GetValence() const;
  // Bond orders of the live bonds to neighbours that are not hydrogen.
  virtual uint32_t GetHvyValence() const;
  // Live bonds plus implicit hydrogens.
  virtual uint32_t GetDegree() const;
  virtual uint32_t GetHvyDegree() const;
  virtual uint32_t GetExplicitValence() const;
  virtual uint32_t GetExplicitDegree() const = 0;
  virtual uint32_t GetExplicitHCount() const;
  virtual uint32_t GetTotalHCount() const;
  // The live bond to a neighbour, or null.
  virtual QZBondBase* GetBond(const QZAtomBase* neighbour) const;
  virtual double GetRadius() const;

  virtual bool IsHydrogen() const;
  // Neither hydrogen nor carbon; atomic number 0 counts as hetero.
  virtual bool IsHetero() const;
  // A hydrogen with a hetero neighbour.
  virtual bool IsPolarHydrogen() const;
  virtual bool IsCarbon() const;
  virtual bool IsNitrogen() const;
  virtual bool IsOxygen() const;
  virtual bool IsHalogen() const;
  // Everything except 0-2, 5-10, 14-18, 33-36, 52-54, 85 and 86.
  virtual bool IsMetal() const;
  virtual bool IsSulfur() const;
  virtual bool IsPhosphorus() const;
  virtual bool IsAromatic() const = 0;
  virtual bool IsInRing() const = 0;
  virtual bool IsConnected(const QZAtomBase* other) const;
  virtual bool IsChiral() const;
  virtual bool HasStereoSpecified(uint32_t kind) const;
  // Deprecated (warns once per process): an aromatic atom, or a single bond to a neighbour that
  // has a multiple or aromatic bond further out; with allowPS false, sulfur and phosphorus ends
  // do not count.
  virtual bool HasAlphaBetaUnsat(bool allowPS) const;
  // Puts the bond list into the given order; false when a listed bond is not the atom's.
  virtual bool OrderBonds(const std::vector<QZBondBase*>& bonds) = 0;

  // Live neighbours and live bonds.
  virtual QZSystem::QZIterBase<QZAtomBase>* GetAtoms(
      const QZSystem::QZUnaryPredicate<QZAtomBase>& pred) const = 0;
  virtual QZSystem::QZIterBase<QZAtomBase>* GetAtoms() const = 0;
  virtual QZSystem::QZIterBase<QZBondBase>* GetBonds(
      const QZSystem::QZUnaryPredicate<QZBondBase>& pred) const = 0;
  virtual QZSystem::QZIterBase<QZBondBase>* GetBonds() const = 0;

 protected:
  QZAtomBase() = default;
  QZAtomBase(const QZAtomBase&) = default;
  QZAtomBase& operator=(const QZAtomBase&) = default;
};

}  // namespace QZChem

#endif

// QZMiniAtom: property bytes, the rare properties under fixed tags, and the bond and neighbour
// iterators over the bond list threaded through the molecule's bonds.
#include "chem/model/qzminiatom.h"

#include "chem/model/qzminiatombonditer.h"  // for QZChem::QZMiniAtomBondIter
#include "chem/model/qzminibond.h"          // for QZChem::QZMiniBond
#include "chem/model/qzminimol.h"           // for QZChem::QZMiniMol
#include "chem/model/qzmolpredicates.h"     // for QZChem::GetMiniAtomNbr
#include "chem/model/qzmoltags.h"           // for QZChem::QZFixedTag, QZChem::QZPerceived
#include "foundation/qzerrorhandler.h"      // for QZSystem::QZErrorHandler
#include "foundation/qziterderef.h"         // for QZSystem::QZDerefPtrIter
#include "foundation/qziterempty.h"         // for QZSystem::QZEmptyIter
#include "foundation/qziterfilter.h"        // for QZSystem::QZPredIter

namespace QZChem {

namespace {

// Largest value the one-byte atomic number and hydrogen count can hold; their setters refuse
// anything above it instead of letting it wrap.
constexpr uint32_t MaxByte = 255;
// The charge shares flags_ with the aromatic and ring bits and starts above the two lowest bits.
constexpr int ChargeShift = 2;

// Lets callers read the first character or store the text without a null test of their own.
const char* TextOrEmpty(const char* text) { return text ? text : ""; }

}  // namespace

// firstBond_ is absent from the list, so the link into the source's bond list is not taken over,
// while parent, index and degree are.
QZMiniAtom::QZMiniAtom(const QZMiniAtom& other)
    : QZAtomBase(other),
      parent_(other.parent_),
      index_(other.index_),
      atomicNumber_(other.atomicNumber_),
      implicitHCount_(other.implicitHCount_),
      degree_(other.degree_),
      flags_(other.flags_) {}

QZMiniAtom::~QZMiniAtom() = default;

// Parent and index stay, so the atom keeps its place in the molecule. Zeroing flags_ resets the
// charge along with the aromatic and ring bits.
void QZMiniAtom::Clear() {
  QZBase::Clear();
  firstBond_ = -1;
  atomicNumber_ = 0;
  implicitHCount_ = 0;
  degree_ = 0;
  flags_ = 0;
}

uint64_t QZMiniAtom::GetDataType() const { return QZSystem::QZTypeId<QZMiniAtom>; }

bool QZMiniAtom::IsDataType(uint64_t id) const {
  return id == QZSystem::QZTypeId<QZMiniAtom> || QZAtomBase::IsDataType(id);
}

QZMiniAtom* QZMiniAtom::CreateCopy() const { return new QZMiniAtom(*this); }

// Copies what fits and returns false if something did not, so false does not mean that nothing
// changed. Parent, index and bonds are not touched.
bool QZMiniAtom::CopyProperties(const QZAtomBase& source) {
  if (&source == this) return true;
  // Has to come first: the setters further down write into the same generic data that this call
  // replaces.
  ReplaceData(source);
  // Values over 255 are stored as 0 and reported: an atomic number of 300 gives 0 and a false
  // result.
  bool fits = source.GetAtomicNum() <= MaxByte && source.GetImplicitHCount() <= MaxByte;
  // Stored directly: copying properties must not clear the molecule's perceived flags.
  atomicNumber_ =
      static_cast<uint8_t>(source.GetAtomicNum() <= MaxByte ? source.GetAtomicNum() : 0);
  implicitHCount_ =
      static_cast<uint8_t>(source.GetImplicitHCount() <= MaxByte ? source.GetImplicitHCount() : 0);
  // The setter stands left of && so the charge is stored even when an earlier value did not fit. A
  // charge out of range leaves the atom's previous one in place.
  fits = SetFormalCharge(source.GetFormalCharge()) && fits;
  SetAromatic(source.IsAromatic());
  SetInRing(source.IsInRing());
  // A lean source's rare properties came with its generic data.
  if (source.GetDataType() == GetDataType()) return fits;
  // From here on only values other than zero or empty are stored, so an ordinary atom gains no
  // entries for defaults.
  if (source.GetMapIdx() != 0) SetMapIdx(source.GetMapIdx());
  if (source.GetSymmetryClass() != 0) SetSymmetryClass(source.GetSymmetryClass());
  if (source.GetHyb() != 0) SetHyb(source.GetHyb());
  if (source.GetIsotope() != 0) SetIsotope(source.GetIsotope());
  const double partialCharge = source.GetPartialCharge();
  // Both comparisons are false for a NaN, so it is skipped just as zero is.
  if (partialCharge < 0 || partialCharge > 0) SetPartialCharge(partialCharge);
  if (source.GetIntType() != 0) SetIntType(source.GetIntType());
  if (*TextOrEmpty(source.GetType()) != '\0') SetType(source.GetType());
  if (*TextOrEmpty(source.GetName()) != '\0') SetName(source.GetName());
  if (source.IsChiral()) SetChiral(true);
  return fits;
}

bool QZMiniAtom::AddBond(QZBondBase*) {
  QZSystem::QZErrorHandler::Error("%s method is not implemented yet!", "QZMiniAtom::AddBond");
  return true;
}

bool QZMiniAtom::RemoveBond(QZBondBase*) {
  QZSystem::QZErrorHandler::Error("%s method is not implemented yet!", "QZMiniAtom::RemoveBond");
  return true;
}

// Does nothing for an atom without a parent, which lets the setters call it unconditionally.
void QZMiniAtom::ClearParentPerceived(uint32_t mask) const {
  if (parent_) parent_->SetPerceived(mask, false);
}

bool QZMiniAtom::SetHyb(uint32_t hybridization) {
  return SetUIntData(QZFixedTag::Hybridization, hybridization);
}

bool QZMiniAtom::SetAtomicNum(uint32_t atomicNumber) {
  if (atomicNumber > MaxByte) return false;
  // Filling in an atom whose number is still 0 leaves the flags alone; changing 6 to 7 clears the
  // aromaticity flag.
  if (atomicNumber_ != 0) ClearParentPerceived(QZPerceived::Aromaticity);
  atomicNumber_ = static_cast<uint8_t>(atomicNumber);
  return true;
}

bool QZMiniAtom::SetIsotope(uint32_t massNumber) {
  return SetUIntData(QZFixedTag::Isotope, massNumber);
}

// The limits must stay within -32 to 31, the range of six signed bits. A refused charge changes
// nothing.
bool QZMiniAtom::SetFormalCharge(int charge) {
  if (charge < MinFormalCharge || charge > MaxFormalCharge) return false;
  // Going through unsigned gives a negative charge a well-defined shift: -1 becomes 0xFC in the
  // byte, and 2 becomes 0x08.
  const auto bits = static_cast<uint8_t>(static_cast<unsigned>(charge) << ChargeShift);
  // The mask keeps the flag bits and drops the old charge, which would otherwise mix with the new
  // one.
  flags_ = static_cast<uint8_t>((flags_ & FlagBits) | bits);
  return true;
}

// Narrows to float because the value is stored and read back under its tag as a float, so digits
// beyond float precision are lost.
bool QZMiniAtom::SetPartialCharge(double charge) {
  return SetPartialCharge(static_cast<float>(charge));
}

bool QZMiniAtom::SetPartialCharge(float charge) {
  return SetFloatData(QZFixedTag::PartialCharge, charge);
}

bool QZMiniAtom::SetIntType(int type) { return SetIntData(QZFixedTag::IntType, type); }

bool QZMiniAtom::SetType(const char* type) {
  return SetStringData(QZFixedTag::AtomType, TextOrEmpty(type));
}

bool QZMiniAtom::SetType(const std::string& type) {
  return SetStringData(QZFixedTag::AtomType, type);
}

bool QZMiniAtom::SetName(const char* name) {
  return SetStringData(QZFixedTag::AtomName, TextOrEmpty(name));
}

bool QZMiniAtom::SetName(const std::string& name) {
  return SetStringData(QZFixedTag::AtomName, name);
}

// Clears the aromaticity flag even if the count stays the same, but not when the count is refused.
bool QZMiniAtom::SetImplicitHCount(uint32_t count) {
  if (count > MaxByte) return false;
  ClearParentPerceived(QZPerceived::Aromaticity);
  implicitHCount_ = static_cast<uint8_t>(count);
  return true;
}

// The index has 16 bits, so 65535 is the highest accepted; 65536 is refused, as it would wrap to
// 0.
bool QZMiniAtom::SetIdx(uint32_t index) {
  if (index > UINT16_MAX) return false;
  index_ = static_cast<uint16_t>(index);
  return true;
}

bool QZMiniAtom::SetMapIdx(uint32_t index) { return SetUIntData(QZFixedTag::MapIdx, index); }

bool QZMiniAtom::SetSymmetryClass(uint32_t symmetryClass) {
  return SetUIntData(QZFixedTag::SymmetryClass, symmetryClass);
}

// Changes its own bit only, so charge and ring state survive. Unlike SetAtomicNum, it leaves the
// molecule's perceived flags as they are.
bool QZMiniAtom::SetAromatic(bool aromatic) {
  flags_ = static_cast<uint8_t>(aromatic ? flags_ | AromaticBit : flags_ & ~AromaticBit);
  return true;
}

bool QZMiniAtom::SetInRing(bool inRing) {
  flags_ = static_cast<uint8_t>(inRing ? flags_ | InRingBit : flags_ & ~InRingBit);
  return true;
}

// The shift also drops the two flag bits: 0xFC and 0xFF both read as -1.
int QZMiniAtom::GetFormalCharge() const {
  // The charge fills the top six bits, so an arithmetic shift of the signed byte sign-extends it.
  return static_cast<int8_t>(flags_) >> ChargeShift;
}

double QZMiniAtom::GetPartialCharge() const {
  return GetTypedData<float>(QZFixedTag::PartialCharge);
}

uint32_t QZMiniAtom::GetMapIdx() const { return GetUIntData(QZFixedTag::MapIdx); }
uint32_t QZMiniAtom::GetIsotope() const { return GetUIntData(QZFixedTag::Isotope); }
uint32_t QZMiniAtom::GetHyb() const { return GetUIntData(QZFixedTag::Hybridization); }
uint32_t QZMiniAtom::GetSymmetryClass() const { return GetUIntData(QZFixedTag::SymmetryClass); }
int QZMiniAtom::GetIntType() const { return GetTypedData<int>(QZFixedTag::IntType); }

// The text is borrowed, not handed over: copy it before changing the type or deleting the atom.
const char* QZMiniAtom::GetType() const { return GetStringDataById(QZFixedTag::AtomType).c_str(); }

QZMolBase* QZMiniAtom::GetParent() const { return parent_; }

const char* QZMiniAtom::GetName() const { return GetStringDataById(QZFixedTag::AtomName).c_str(); }

bool QZMiniAtom::OrderBonds(const std::vector<QZBondBase*>&) { return false; }

QZSystem::QZIterBase<QZAtomBase>* QZMiniAtom::GetAtoms(
    const QZSystem::QZUnaryPredicate<QZAtomBase>& pred) const {
  return new QZSystem::QZPredIter<QZSystem::QZUnaryPredicate<QZAtomBase>>(GetAtoms(), pred);
}

// Neighbours are not stored: each bond from GetBonds is turned into the atom at its other end, so
// they come in bond order.
QZSystem::QZIterBase<QZAtomBase>* QZMiniAtom::GetAtoms() const {
  return new QZSystem::QZDerefPtrIter<GetMiniAtomNbr>(GetBonds(), GetMiniAtomNbr(this));
}

QZSystem::QZIterBase<QZBondBase>* QZMiniAtom::GetBonds(
    const QZSystem::QZUnaryPredicate<QZBondBase>& pred) const {
  return new QZSystem::QZPredIter<QZSystem::QZUnaryPredicate<QZBondBase>>(GetBonds(), pred);
}

QZSystem::QZIterBase<QZBondBase>* QZMiniAtom::GetBonds() const {
  // A deleted or free-standing atom has no molecule storage to walk.
  if (degree_ == 0 || !parent_) return new QZSystem::QZEmptyIter<QZBondBase>;
  // The iterator type must match how the molecule holds its bonds, as values when compressed and
  // as pointers otherwise. An iterator must therefore not be kept across a change between the two
  // forms.
  if (parent_->IsCompressed()) {
    return new QZMiniAtomBondIter<QZMiniBond>(this, parent_->BondValues());
  }
  return new QZMiniAtomBondIter<QZMiniBond*>(this, parent_->BondPointers());
}

}  // namespace QZChem

// QZMiniMol: energy, dimension and coordinates, kept in a tag-data record in the molecule's
// generic data so that they travel with every copy of it; coordinates in single precision.
#include <cstddef>  // for size_t
#include <vector>   // for std::vector

#include "chem/model/qzminimol.h"    // for QZChem::QZMiniMol
#include "chem/model/qzmoltags.h"    // for QZChem::QZPerceived
#include "chem/model/qztagdata.h"    // for QZChem::QZTagData, QZChem::QZGetTagDataHolders
#include "foundation/qzbaseimpl.h"   // for QZSystem::QZBaseImpl
#include "foundation/qzhalffloat.h"  // for QZPlatform::QZHalfFloat
#include "foundation/qzscratch.h"    // for QZSystem::QZScratchArray
#include "foundation/qztags.h"       // for QZSystem::QZGetTag

namespace QZChem {

namespace {

using QZPlatform::QZHalfFloat;

// Looked up once per process; static initialisation of a local is thread-safe.
uint32_t RecordTag() {
  static const uint32_t tag = QZSystem::QZGetTag("MiniMolTagDataTag");
  return tag;
}
uint32_t EnergyKey() {
  static const uint32_t tag = QZSystem::QZGetTag("MiniMolEnergyTag");
  return tag;
}
uint32_t DimensionKey() {
  static const uint32_t tag = QZSystem::QZGetTag("MiniMolDimensionTag");
  return tag;
}
uint32_t CoordsKey() {
  static const uint32_t tag = QZSystem::QZGetTag("MiniMolAtomCoordsTag");
  return tag;
}

float ToFloat(float value) { return value; }
float ToFloat(double value) { return static_cast<float>(value); }
float ToFloat(long double value) { return static_cast<float>(value); }
float ToFloat(QZHalfFloat value) { return QZHalfFloat::ToFloat(value); }

// T appears only in the return type and cannot be deduced, so callers name it, as in
// FromFloat<T>(value). The half type has its own conversion and therefore a specialisation.
template <class T>
T FromFloat(float value) {
  return static_cast<T>(value);
}
template <>
QZHalfFloat FromFloat<QZHalfFloat>(float value) {
  return QZHalfFloat::FromFloat(value);
}

// The first (or last) record that holds the key, or null.
const QZTagData* FirstRecordWith(const QZSystem::QZBase& owner, uint32_t key) {
  // Energy and dimension are read this way. WriteKey also prefers the first holder, so reader and
  // writer agree on the record when several hold the key.
  for (const QZTagData* record : QZGetTagDataHolders(owner, RecordTag())) {
    if (record->HasData(key)) return record;
  }
  return nullptr;
}

// Walks backwards, so the last holder wins when several records carry the key. Coordinates are
// looked up this way, unlike energy and dimension.
const QZTagData* LastRecordWith(const QZSystem::QZBase& owner, uint32_t key) {
  const std::vector<QZTagData*> records = QZGetTagDataHolders(owner, RecordTag());
  for (auto record = records.rbegin(); record != records.rend(); ++record) {
    if ((*record)->HasData(key)) return *record;
  }
  return nullptr;
}

// Writes into the first record that holds the key, else the last one, else a new one; a store
// spread over several records is merged into one afterwards.
template <class Write>
bool WriteKey(QZSystem::QZBase& owner, uint32_t key, Write write) {
  // The list is taken before any record is created, so the merge test below counts only records
  // that were there on entry. With record A holding the energy and B the coordinates, a first
  // dimension finds no holder, goes into B, and the two are then merged.
  const std::vector<QZTagData*> records = QZGetTagDataHolders(owner, RecordTag());
  QZTagData* target = nullptr;
  for (QZTagData* record : records) {
    if (record->HasData(key)) {
      target = record;
      break;
    }
  }
  if (!target && !records.empty()) target = records.back();
  if (!target) {
    // The temporary passed here dies with the statement, so the record to write through has to be
    // fetched from the owner afterwards.
    if (!QZSetTagData(owner, RecordTag(), QZTagData())) return false;
    target = QZFindTagData(owner, RecordTag());
    if (!target) return false;
  }
  // The caller gets the result of the write alone. The merge follows it, and target is not used
  // after that.
  const bool stored = write(*target);
  if (records.size() >= 2) QZMergeTagData(owner, RecordTag());
  return stored;
}

using CoordsEntry = QZSystem::QZBaseDataTPtr<float*>;

// Returns the entry rather than its values, because StoredCoords needs both the array and its
// size.
const CoordsEntry* FindCoordsEntry(const QZSystem::QZBase& owner) {
  const QZTagData* record = LastRecordWith(owner, CoordsKey());
  const QZSystem::QZBaseData* entry = record ? record->GetImpl()->FindData(CoordsKey()) : nullptr;
  return entry ? QZSystem::QZBaseImpl::Typed<CoordsEntry>(*entry, QZSystem::QZTypeId<float*>)
               : nullptr;
}

}  // namespace

bool QZMiniMol::SetEnergy(double energy) {
  return WriteKey(*this, EnergyKey(),
                  [&](QZTagData& record) { return record.SetDoubleData(EnergyKey(), energy); });
}

// Widening a float to double is exact, and one stored type lets GetEnergy read a double whichever
// overload wrote it.
bool QZMiniMol::SetEnergy(float energy) { return SetEnergy(static_cast<double>(energy)); }

// An energy that was never set reads as 0.0, the same as a stored zero.
double QZMiniMol::GetEnergy() const {
  const QZTagData* record = FirstRecordWith(*this, EnergyKey());
  return record ? record->GetTypedData<double>(EnergyKey()) : 0.0;
}

bool QZMiniMol::SetDimension(uint32_t dimension) {
  return WriteKey(*this, DimensionKey(),
                  [&](QZTagData& record) { return record.SetUIntData(DimensionKey(), dimension); });
}

// Zero means either never set or cleared by ClearCoords. The copying code carries a dimension over
// only when it is nonzero.
uint32_t QZMiniMol::GetDimension() const {
  const QZTagData* record = FirstRecordWith(*this, DimensionKey());
  return record ? record->GetUIntData(DimensionKey()) : 0;
}

// The length counts floats, not atoms: four atoms with full coordinates give 12. A null result and
// a length of 0 go together, so testing either is enough. The pointer leads into the record and is
// only borrowed, so do not keep it across a call that stores or deletes coordinates.
const float* QZMiniMol::StoredCoords(uint32_t& length) const {
  const CoordsEntry* entry = FindCoordsEntry(*this);
  length = entry && entry->GetValues() ? entry->GetSize() : 0;
  return length > 0 ? entry->GetValues() : nullptr;
}

// Lets SetAtomCoords overwrite three values in place instead of rebuilding the whole array.
float* QZMiniMol::StoredCoords(uint32_t& length) {
  // The record is this molecule's own generic data.
  return const_cast<float*>(static_cast<const QZMiniMol&>(*this).StoredCoords(length));
}

// Leaves the perceived flags alone, so Compress and Sweep can repack unchanged positions without
// losing perceived stereo. Code that really moves atoms must call ClearCoordFlags itself.
bool QZMiniMol::StoreCoords(const float* coords, uint32_t length) {
  return WriteKey(*this, CoordsKey(), [&](QZTagData& record) {
    return record.SetArrayData<float>(CoordsKey(), coords, length);
  });
}

// Stereo perceived from the old positions may not hold for the new ones, so it has to be perceived
// again.
void QZMiniMol::ClearCoordFlags() {
  SetPerceived(QZPerceived::AtomStereo | QZPerceived::BondStereo, false);
}

// With withScalars the whole record goes, energy and dimension included; without it only the
// coordinates go and the scalars of a lean source survive. CopyFrom relies on this before it
// stores coordinates in compacted order.
void QZMiniMol::DropCopiedRecord(bool withScalars) {
  if (withScalars) {
    QZDeleteTagData(*this, RecordTag());
  } else {
    QZDeleteTagDataKey(*this, CoordsKey(), RecordTag());
  }
}

// Only the coordinate key is deleted, so an energy kept in the same record survives.
bool QZMiniMol::ClearCoords() {
  SetDimension(0);
  QZDeleteTagDataKey(*this, CoordsKey(), RecordTag());
  ClearCoordFlags();
  return true;
}

// The input is laid out by atom index and sized by GetMaxAtomIdx, not by NumAtoms. With an index
// bound of 5 it must hold 15 values, even if some of those atoms are deleted.
template <class T>
bool QZMiniMol::SetAllCoords(const T* coords) {
  if (!coords) return false;
  const size_t count = size_t{GetMaxAtomIdx()} * 3;
  QZSystem::QZScratchArray<float> values(count);
  for (size_t i = 0; i < count; ++i) values[i] = ToFloat(coords[i]);
  const bool stored = StoreCoords(values.Data(), static_cast<uint32_t>(count));
  ClearCoordFlags();
  return stored;
}

// Fills the whole output whatever is stored. With an index bound of 4 and 9 stored floats, the
// first three atoms get their values, the fourth gets zeros, and the result is true. With nothing
// stored the output is all zeros and the result is false.
template <class T>
bool QZMiniMol::GetAllCoords(T* coords) const {
  if (!coords) return false;
  const size_t count = size_t{GetMaxAtomIdx()} * 3;
  uint32_t length = 0;
  const float* stored = StoredCoords(length);
  const size_t copied = stored ? (length < count ? length : count) : 0;
  for (size_t i = 0; i < count; ++i) coords[i] = FromFloat<T>(i < copied ? stored[i] : 0.0f);
  return stored != nullptr;
}

template <class T>
bool QZMiniMol::SetAtomCoords(const QZAtomBase* atom, const T* coords) {
  if (!coords || !OwnAtom(atom)) return false;
  // The input is read out before the store changes, so it may point into the stored array itself.
  const float xyz[3] = {ToFloat(coords[0]), ToFloat(coords[1]), ToFloat(coords[2])};
  const size_t count = size_t{GetMaxAtomIdx()} * 3;
  const size_t at = size_t{atom->GetIdx()} * 3;
  uint32_t length = 0;
  bool stored = true;
  // Only an array that covers all indices is written in place. Otherwise a full one is built: with
  // a bound of 4, 6 stored floats and atom 2, slots 0 to 5 are kept, 6 to 8 take the new position
  // and 9 to 11 become zero.
  if (float* values = StoredCoords(length); values && length >= count) {
    for (int axis = 0; axis < 3; ++axis) values[at + axis] = xyz[axis];
  } else {
    QZSystem::QZScratchArray<float> grown(count);
    for (size_t i = 0; i < count; ++i) grown[i] = values && i < length ? values[i] : 0.0f;
    for (int axis = 0; axis < 3; ++axis) grown[at + axis] = xyz[axis];
    stored = StoreCoords(grown.Data(), static_cast<uint32_t>(count));
  }
  ClearCoordFlags();
  return stored;
}

template <class T>
bool QZMiniMol::GetAtomCoords(const QZAtomBase* atom, T* coords) const {
  if (!coords) return false;
  // Zeroed before the checks, so a caller that ignores a false result still reads defined values.
  for (int axis = 0; axis < 3; ++axis) coords[axis] = FromFloat<T>(0.0f);
  if (!OwnAtom(atom)) return false;
  uint32_t length = 0;
  const float* values = StoredCoords(length);
  // Atom 2 starts at slot 6, so the record must hold at least 9 floats to cover it.
  const size_t at = size_t{atom->GetIdx()} * 3;
  // A record shorter than the atom vector (set before atoms were added, or copied in from another
  // molecule's generic data) holds no values for the later atoms.
  if (!values || length < at + 3) return false;
  for (int axis = 0; axis < 3; ++axis) coords[axis] = FromFloat<T>(values[at + axis]);
  return true;
}

// The public overloads only choose T. The shared templates do the work, so all four precisions
// treat null and short input alike.
bool QZMiniMol::SetCoords(const long double* coords) { return SetAllCoords(coords); }
bool QZMiniMol::SetCoords(const double* coords) { return SetAllCoords(coords); }
bool QZMiniMol::SetCoords(const float* coords) { return SetAllCoords(coords); }
bool QZMiniMol::SetCoords(const QZHalfFloat* coords) { return SetAllCoords(coords); }

bool QZMiniMol::SetCoords(const QZAtomBase* atom, const long double* coords) {
  return SetAtomCoords(atom, coords);
}
bool QZMiniMol::SetCoords(const QZAtomBase* atom, const double* coords) {
  return SetAtomCoords(atom, coords);
}
bool QZMiniMol::SetCoords(const QZAtomBase* atom, const float* coords) {
  return SetAtomCoords(atom, coords);
}
bool QZMiniMol::SetCoords(const QZAtomBase* atom, const QZHalfFloat* coords) {
  return SetAtomCoords(atom, coords);
}

bool QZMiniMol::GetCoords(long double* coords) const { return GetAllCoords(coords); }
bool QZMiniMol::GetCoords(double* coords) const { return GetAllCoords(coords); }
bool QZMiniMol::GetCoords(float* coords) const { return GetAllCoords(coords); }
bool QZMiniMol::GetCoords(QZHalfFloat* coords) const { return GetAllCoords(coords); }

bool QZMiniMol::GetCoords(const QZAtomBase* atom, long double* coords) const {
  return GetAtomCoords(atom, coords);
}
bool QZMiniMol::GetCoords(const QZAtomBase* atom, double* coords) const {
  return GetAtomCoords(atom, coords);
}
bool QZMiniMol::GetCoords(const QZAtomBase* atom, float* coords) const {
  return GetAtomCoords(atom, coords);
}
bool QZMiniMol::GetCoords(const QZAtomBase* atom, QZHalfFloat* coords) const {
  return GetAtomCoords(atom, coords);
}

}  // namespace QZChem

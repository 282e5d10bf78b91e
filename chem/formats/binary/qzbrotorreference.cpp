/*
 * Supplies the reference coordinates and rotor entries that torsion-coded conformers need.
 * QZBMakeRotorOffsetReference finds the molecule's one reference array, picks a converter by
 * element type and returns both in a holder that owns the converter but only points at the datum.
 * QZBRotorReferenceForWrite builds on that: its constructor swaps in an array of the conformers'
 * precision and its destructor restores a copy of the first, so it has to live as long as the
 * write. QZBMakeRotorEntry works separately, from a bond's rotor datum to atom indices.
 */
#include "chem/formats/binary/qzbrotorreference.h"

#include <vector>  // for std::vector

#include "chem/formats/binary/qzbrotorrecord.h"  // for QZChem::QZBGetRotorTag, QZRotorPair
#include "chem/model/qzatombase.h"               // for QZChem::QZAtomBase
#include "chem/model/qzconfbase.h"               // for QZChem::QZCoordType
#include "chem/model/qzgraphwalks.h"             // for QZChem::QZGetAtomsBeyondBond
#include "chem/model/qzhasidx.h"                 // for QZChem::QZHasIdx
#include "foundation/qzbaseimpl.h"               // for QZSystem::QZBaseImpl
#include "foundation/qzerrorhandler.h"           // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"             // for QZSystem::QZIterHandle
#include "foundation/qztags.h"                   // for QZSystem::QZGetTag
#include "foundation/qztypeid.h"                 // for QZSystem::QZTypeId

using QZPlatform::QZHalfFloat;
using QZSystem::QZErrorHandler;

namespace QZChem {

uint32_t QZBGetConfTorsionTag() {
  static const uint32_t tag = QZSystem::QZGetTag("QZConfTorsion");
  return tag;
}

uint32_t QZBGetRotorCartTag() {
  static const uint32_t tag = QZSystem::QZGetTag("QZMCMolRotorCart");
  return tag;
}

void QZBConverterHolder::SetConverter(QZBaseDataConvertorBase* converter) {
  // Resetting a unique_ptr to the pointer it already holds would delete the object and keep a
  // dangling pointer, hence the test.
  if (converter != converter_.get()) converter_.reset(converter);
}

namespace {

// A converter over the datum's array once its size fits the molecule's atoms; null otherwise.
template <typename T>
QZBaseDataConvertorBase* MakeConverter(const QZMolBase& mol, const QZSystem::QZBaseData& entry) {
  // The caller receives this raw pointer, and its ownership, on each path. When the size is
  // refused SetValues is not called, and the caller's IsSet test decides whether the converter is
  // kept.
  auto* converter = new QZBaseDataConverter<T>(mol);
  // Three coordinates per atom index, in 64 bits so that the product cannot wrap. With a maximum
  // index of 10 a conformer takes 30 values: 60 values pass as two conformers, 50 are refused
  // because 20 are left over.
  const uint64_t perConf = 3ull * mol.GetMaxAtomIdx();
  const uint32_t count = entry.GetSize();
  if (perConf == 0) {
    QZErrorHandler::Warning(
        "No atoms found for rotor offset compressed molecule, something is very broken.");
  } else if (count == 0 || count % perConf != 0) {
    QZErrorHandler::Warning(
        "Incorrect number of reference coordinates (%i), a rotor offset compressed molecule was "
        "probably improperly altered.",
        static_cast<int>(count));
  } else {
    // The cast is unchecked and relies on the caller having matched T to the datum's type id.
    const T* values = static_cast<const QZSystem::QZBaseDataTPtr<T*>&>(entry).GetValues();
    if (values == nullptr) {
      QZErrorHandler::Warning("NULL pointer encountered for reference coordinates while");
    }
    converter->SetValues(values, count);
  }
  return converter;
}

}  // namespace

QZBConverterHolder QZBMakeRotorOffsetReference(const QZMolBase& mol) {
  QZBConverterHolder holder;
  QZSystem::QZIterHandle<QZSystem::QZBaseData> entries(mol.GetDataIter(QZBGetRotorCartTag()));
  if (!entries) {
    QZErrorHandler::Warning("No reference coordinates for rotor offset compression.");
    return holder;
  }
  // The reference is taken before the iterator moves on to look for a second datum, because the
  // holder keeps the address of this first one.
  const QZSystem::QZBaseData& entry = *entries.operator->();
  ++entries;
  if (entries) {
    QZErrorHandler::Warning("Multiple sets of reference coordinates for rotor offset compression.");
    return holder;
  }
  const uint64_t type = entry.GetDataType();
  QZBaseDataConvertorBase* converter = nullptr;
  if (type == QZSystem::QZTypeId<float*>) {
    converter = MakeConverter<float>(mol, entry);
  } else if (type == QZSystem::QZTypeId<double*>) {
    converter = MakeConverter<double>(mol, entry);
  } else if (type == QZSystem::QZTypeId<QZHalfFloat*>) {
    converter = MakeConverter<QZHalfFloat>(mol, entry);
  } else {
    QZErrorHandler::Warning(
        "Reference coordinates are the improper type for rotor offset compression.");
    return holder;
  }
  holder.SetConverter(converter);
  // An unusable converter is dropped here, yet the datum is still recorded below, so Reference()
  // can be set while Converter() is null.
  if (!holder.IsSet()) holder.Reset();
  holder.SetReference(&entry);
  return holder;
}

namespace {

// The reference values in precision T under the rotor reference tag, in place of the datum there.
template <typename T>
void ReplaceReference(QZMCMolBase& mol, const QZBaseDataConvertorBase& reference) {
  std::vector<T> values;
  // The values are copied out before the delete, since the converter was built over the array of
  // the very datum that DeleteData removes.
  reference.GetCoords(values);
  mol.DeleteData(QZBGetRotorCartTag());
  mol.SetArrayData(QZBGetRotorCartTag(), values.data(), static_cast<uint32_t>(values.size()));
}

}  // namespace

QZBRotorReferenceForWrite::QZBRotorReferenceForWrite(QZMCMolBase& mol) : mol_(mol) {
  if (!QZBHasRotorCartData(mol)) return;
  const QZBConverterHolder reference = QZBMakeRotorOffsetReference(mol);
  if (!reference.IsSet()) return;
  uint32_t wanted = QZBGetFirstConfCoordType(mol);
  if (wanted == QZCoordType::LongDouble) wanted = QZCoordType::Double;
  if (wanted != QZCoordType::Double && wanted != QZCoordType::Half) wanted = QZCoordType::Float;
  // Leaving here keeps original_ null, which tells the destructor that there is nothing to
  // restore.
  if (reference.Converter()->GetCoordType() == wanted) return;
  // The copy has to be made before ReplaceReference, which deletes the datum that Reference()
  // points to.
  original_.reset(reference.Reference()->CreateCopy());
  if (wanted == QZCoordType::Double) {
    ReplaceReference<double>(mol, *reference.Converter());
  } else if (wanted == QZCoordType::Half) {
    ReplaceReference<QZHalfFloat>(mol, *reference.Converter());
  } else {
    ReplaceReference<float>(mol, *reference.Converter());
  }
}

QZBRotorReferenceForWrite::~QZBRotorReferenceForWrite() {
  if (!original_) return;
  // The converted set is removed first so that the tag holds a single datum again, as
  // QZBMakeRotorOffsetReference demands. What comes back is a copy, so pointers to the datum from
  // before the write are no longer valid.
  mol_.DeleteData(QZBGetRotorCartTag());
  mol_.AddDataCopy(*original_);
}

QZBRotorEntry QZBMakeRotorEntry(const QZMolBase& mol, const QZBondBase& bond) {
  QZBRotorEntry entry;
  QZRotorPair pair(0, 0);
  const QZSystem::QZBaseImpl* store = bond.GetImpl();
  if (store && bond.HasData(QZBGetRotorTag())) {
    // FindValue reports a datum of another type as a mismatch.
    if (const QZRotorPair* found = store->FindValue<QZRotorPair>(QZBGetRotorTag())) pair = *found;
  }
  QZAtomBase* first = mol.GetAtom(QZHasIdx<QZAtomBase>(pair.first));
  QZAtomBase* second = mol.GetAtom(QZHasIdx<QZAtomBase>(pair.second));
  if (!first || !second) return entry;
  entry.first = first->GetIdx();
  entry.second = second->GetIdx();
  // The pair's order picks the side that moves: (5, 2) collects the atoms beyond 2, (2, 5) those
  // beyond 5.
  for (QZSystem::QZIterHandle<QZAtomBase> atom(QZGetAtomsBeyondBond(first, second)); atom; ++atom) {
    entry.moving.push_back(atom->GetIdx());
  }
  return entry;
}

}  // namespace QZChem

/*
 * Writes and reads conformers in two forms, as a reference index with rotor torsions and as plain
 * Cartesian coordinates. The torsion writer reports success without output when a reader could not
 * rebuild a conformer from its data, which leaves the molecule to the Cartesian form. Torsion
 * reading gets the reference conformers and rotors from the molecule and turns the reference
 * coordinates; Cartesian reading takes one block of coordinates per conformer. Both readers load
 * the whole payload first, choose byte swapping by a marker byte and clear the old conformers only
 * after the leading fields are read.
 */
#include "chem/formats/binary/qzbconfrecords.h"

#include <algorithm>  // for std::reverse
#include <cstring>    // for std::memcpy
#include <string>     // for std::string
#include <vector>     // for std::vector

#include "chem/formats/binary/qzbframing.h"         // for QZSystem::QZBWriteDataLength
#include "chem/formats/binary/qzbprecision.h"       // for QZChem::QZBPrecision
#include "chem/formats/binary/qzbrecordio.h"        // for QZSystem::QZBPayload, QZBWriteRecord
#include "chem/formats/binary/qzbrotorreference.h"  // for QZChem::QZBMakeRotorOffsetReference
#include "chem/model/qzatombase.h"                  // for QZChem::QZAtomBase
#include "chem/model/qzconfbase.h"                  // for QZChem::QZConfBase, QZCoordType
#include "chem/model/qzhasidx.h"                    // for QZChem::QZHasIdx
#include "foundation/qzbaseimpl.h"                  // for QZSystem::QZBaseImpl
#include "foundation/qzerrorhandler.h"              // for QZSystem::QZErrorHandler
#include "foundation/qzhalffloat.h"                 // for QZPlatform::QZHalfFloat
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle

using QZPlatform::QZHalfFloat;
using QZSystem::QZBReturn;

namespace QZChem {

namespace {

// Values go out in the machine's own byte order; the marker byte written ahead of them is what
// lets a reader decide on swapping.
template <typename T>
bool WriteValues(QZPlatform::qzostream& out, const T* values, uint64_t count) {
  return out.Write(values, count * sizeof(T)) == count * sizeof(T);
}

// count values, each reversed when swap is set; false when the bytes run out.
template <typename T>
bool ReadValues(QZPlatform::qzistream& in, T* values, uint64_t count, bool swap) {
  if (in.Read(values, count * sizeof(T)) != count * sizeof(T)) return false;
  if (swap) {
    auto* bytes = reinterpret_cast<unsigned char*>(values);
    // Each value is reversed by itself and the values keep their order: the 4-byte values abcd
    // efgh become dcba hgfe.
    for (uint64_t i = 0; i < count; ++i) std::reverse(bytes + i * sizeof(T), bytes + (i + 1) * sizeof(T));
  }
  return true;
}

// The marker byte, 255 when none is left.
int ReadMarker(QZPlatform::qzistream& in) {
  const int marker = in.GetChar();
  return marker < 0 ? 255 : marker;
}

}  // namespace

void QZBSetConfTorsion(QZConfBase& conf, uint32_t tag, const QZConfTorsion& torsion) {
  conf.SetTypedData(tag, torsion);
}

// Returns a copy. A conformer without a data store, or whose store lacks the datum, yields a
// default QZConfTorsion, so a caller that must tell the two apart has to test for the datum or the
// reference.
QZConfTorsion QZBGetConfTorsion(const QZConfBase& conf) {
  const QZSystem::QZBaseImpl* store = conf.GetImpl();
  const QZConfTorsion* torsion = store ? store->FindValue<QZConfTorsion>(QZBGetConfTorsionTag())
                                       : nullptr;
  return torsion ? *torsion : QZConfTorsion{};
}

// The pointers are borrowed from the molecule and last only as long as its conformers. A place in
// this list is the position the torsion records store for the active conformer.
std::vector<const QZConfBase*> QZBConfsInOrder(const QZMCMolBase& mol) {
  std::vector<const QZConfBase*> confs;
  for (QZSystem::QZIterHandle<QZConfBase> conf(mol.GetConfs()); conf; ++conf) {
    confs.push_back(conf.operator->());
  }
  return confs;
}

// An index without a conformer leaves the active one unchanged. The cast keeps only 32 bits, so
// callers compare the index with the conformer count first.
void QZBActivateConf(QZMCMolBase& mol, uint64_t index) {
  if (QZConfBase* conf = mol.GetConf(QZHasIdx<QZConfBase>(static_cast<uint32_t>(index)))) {
    mol.SetActive(conf);
  }
}

template <typename T>
bool QZBWriteTorsionRecord(QZPlatform::qzostream& out, const QZMCMolBase& mol, const char* name) {
  const std::vector<const QZConfBase*> confs = QZBConfsInOrder(mol);
  if (confs.empty()) return true;
  for (const QZConfBase* conf : confs) {
    // The record covers all conformers or none, so one without the datum is enough to decline.
    if (!conf->HasData(QZBGetConfTorsionTag())) return true;
  }
  const QZBConverterHolder reference = QZBMakeRotorOffsetReference(mol);
  if (!reference.IsSet()) return false;
  const uint32_t referenceCount = reference.Converter()->NumConfs();
  std::vector<QZBRotorEntry> rotors;
  const uint32_t rotorCount = QZBCollectRotors(rotors, mol);

  auto payload = QZSystem::QZBScratchStream();
  payload->PutByte(static_cast<char>(QZBPrecision<T>::Marker()));
  QZSystem::QZBWriteDataLength(*payload, static_cast<uint32_t>(confs.size()));
  const QZConfBase* active = mol.GetActive();
  uint32_t activePosition = 0;
  size_t torsionCount = 0;
  std::vector<T> values;
  for (size_t position = 0; position < confs.size(); ++position) {
    if (confs[position] == active) activePosition = static_cast<uint32_t>(position);
    const QZConfTorsion torsion = QZBGetConfTorsion(*confs[position]);
    if (position == 0) torsionCount = torsion.torsions.size();
    // The first conformer sets the count. With 4 rotors and valid references, counts of 4, 4, 3
    // fail here at the third conformer, while a first count of 3 passes this test and declines
    // just below.
    if (torsion.torsions.size() != torsionCount) {
      QZSystem::QZErrorHandler::Warning(
          "Corrupted QZConfTorsion data, number of torsions should be consistent");
      return false;
    }
    // A reader could not rebuild such a conformer: the Cartesian record takes the molecule.
    if (torsion.reference < 0 || static_cast<uint32_t>(torsion.reference) >= referenceCount ||
        torsionCount != rotorCount) {
      // Giving up midway is possible because only the scratch payload has been filled so far;
      // nothing has gone to the output stream.
      return true;
    }
    QZSystem::QZBWriteDataLength(*payload, static_cast<uint32_t>(torsion.reference));
    values.clear();
    for (double value : torsion.torsions) values.push_back(QZBPrecision<T>::Narrow(value));
    // No count is stored with the torsions. The reader takes as many as it finds rotors, which is
    // why the count had to equal the rotor count above.
    WriteValues(*payload, values.data(), values.size());
  }
  // Leaving the field out stands for position 0; the reader recognises this by having no bytes
  // left after the last conformer.
  if (activePosition != 0) QZSystem::QZBWriteDataLength(*payload, activePosition);
  return QZSystem::QZBWriteRecord(out, name, payload->Str());
}

template <typename T>
QZBReturn QZBReadTorsionRecord(QZPlatform::qzistream& in, QZMCMolBase& mol, uint64_t length,
                               bool keep) {
  QZSystem::QZBPayload bytes;
  if (!bytes.Read(in, length)) return QZBReturn::IncorrectSize;
  const auto body = bytes.OpenStream();
  // A marker other than the one this machine uses for T is taken to mean the opposite byte order.
  const bool swap = ReadMarker(*body) != QZBPrecision<T>::Marker();
  const uint64_t confCount = QZSystem::QZBReadDataLength(*body);
  if (confCount == 0) return QZBReturn::IncorrectSize;
  const QZBConverterHolder reference = QZBMakeRotorOffsetReference(mol);
  if (!reference.IsSet()) return QZBReturn::IncorrectSize;
  std::vector<QZBRotorEntry> rotors;
  QZBCollectRotors(rotors, mol);
  const uint32_t atomCount = mol.GetMaxAtomIdx();
  // One slot per rotor, so that each ReadValues call below takes exactly one conformer's torsions.
  std::vector<T> stored(rotors.size());
  std::vector<double> coords(3ull * atomCount);
  // From here on a failure no longer finds the old conformers, so the checks that need no
  // conformer data come before this.
  mol.ClearConfs();
  return QZBKeepingOneConf(mol, [&]() {
    for (uint64_t i = 0; i < confCount; ++i) {
      // Each conformer holds at least its reference index, so the count cannot outrun the data.
      uint64_t index = 0;
      if (!QZSystem::QZBReadDataLengthChecked(*body, QZSystem::QZBMaxDataLength, index) ||
          !ReadValues(*body, stored.data(), stored.size(), swap)) {
        return QZBReturn::IncorrectSize;
      }
      // The buffer is filled anew for each conformer, because the rotations below change it in
      // place and would otherwise carry over into the next one.
      if (!reference.Converter()->GetConf(coords.data(), static_cast<uint32_t>(index))) {
        return QZBReturn::CorruptHeader;
      }
      QZConfTorsion torsion;
      torsion.reference = static_cast<int32_t>(index);
      for (size_t r = 0; r < rotors.size(); ++r) {
        torsion.torsions.push_back(QZBPrecision<T>::Widen(stored[r]));
        // Each rotation works on the coordinates the earlier ones left, so the torsions have to be
        // applied in rotor order, the order they are stored in.
        if (!QZBRotateRotor(rotors[r], coords.data(), atomCount, torsion.torsions.back())) {
          return QZBReturn::CorruptHeader;
        }
      }
      QZConfBase* conf = mol.NewConf(coords.data());
      conf->SetDimension(3);
      if (keep) QZBSetConfTorsion(*conf, QZBGetConfTorsionTag(), torsion);
    }
    uint64_t active = 0;
    if (QZSystem::QZBRemaining(*body) > 0) active = QZSystem::QZBReadDataLength(*body);
    QZBActivateConf(mol, active < mol.GetMaxConfIdx() ? active : 0);
    return QZBReturn::Success;
  });
}

// Writes straight to the output stream instead of a scratch payload, which spares a second copy of
// the coordinates. The length must therefore be known beforehand, and a false result can leave
// part of a record behind.
template <typename T>
bool QZBWriteCartConfRecord(QZPlatform::qzostream& out, const QZMCMolBase& mol, const char* name) {
  const std::vector<const QZConfBase*> confs = QZBConfsInOrder(mol);
  const uint32_t atomCount = mol.NumAtoms();
  if (confs.empty() || atomCount == 0) return true;
  const QZConfBase* active = mol.GetActive();
  uint32_t activeIndex = 0;
  for (size_t position = 0; active && position < confs.size(); ++position) {
    if (confs[position] != active) continue;
    // Without gaps in the numbering the conformer's index is stored, otherwise its position: with
    // indexes 0, 2 and 3 under a maximum of 4, active conformer 2 goes out as 1.
    activeIndex = confs.size() == mol.GetMaxConfIdx() ? active->GetIdx()
                                                      : static_cast<uint32_t>(position);
  }
  // Coordinate arrays are laid out by atom index, which can have gaps, so the indexes in use are
  // gathered once and only their coordinates are written.
  std::vector<uint32_t> atomIndices;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    atomIndices.push_back(atom->GetIdx());
  }
  // This must match the bytes written below. For 2 conformers of 10 atoms as float it is 2 * 10 *
  // 3 * 4 = 240, plus the marker byte and the two length fields.
  const uint64_t payloadSize = QZSystem::QZBDataLengthSize(static_cast<uint32_t>(confs.size())) +
                               QZSystem::QZBDataLengthSize(activeIndex) + 1 +
                               uint64_t{confs.size()} * atomCount * 3 * sizeof(T);
  if (!QZSystem::QZBWriteTag(out, name) || !QZSystem::QZBWriteDataLength64(out, payloadSize) ||
      !QZSystem::QZBWriteDataLength(out, static_cast<uint32_t>(confs.size())) ||
      !QZSystem::QZBWriteDataLength(out, activeIndex) ||
      !out.PutByte(static_cast<char>(QZBPrecision<T>::Marker()))) {
    return false;
  }
  const uint32_t maxIndex = mol.GetMaxAtomIdx();
  // Sized by the maximum index and not by the atom count, because the loop below reaches into it
  // by atom index.
  std::vector<T> converted(3ull * maxIndex);
  for (const QZConfBase* conf : confs) {
    const void* own = nullptr;
    const T* coords = nullptr;
    // An array that already holds values of type T is used directly; other conformers are
    // converted into the shared buffer, which the next conversion overwrites.
    if (conf->GetCoordsPtr(&own) == QZBPrecision<T>::CoordType && own) {
      coords = static_cast<const T*>(own);
    } else {
      conf->GetCoords(converted.data());
      coords = converted.data();
    }
    for (uint32_t atom : atomIndices) {
      // Atom index 5 starts at value 15.
      if (!WriteValues(out, coords + 3ull * atom, 3)) return false;
    }
  }
  return true;
}

template <typename T>
QZBReturn QZBReadCartConfRecord(QZPlatform::qzistream& in, QZMCMolBase& mol, uint64_t length) {
  // The coordinates need atoms to belong to. Without any, a block would be 0 bytes long and the
  // loop below would never use up the body.
  if (mol.NumAtoms() == 0) return QZBReturn::NoParentClass;
  QZSystem::QZBPayload bytes;
  if (!bytes.Read(in, length)) return QZBReturn::IncorrectSize;
  const auto body = bytes.OpenStream();
  const uint64_t confCount = QZSystem::QZBReadDataLength(*body);
  const uint64_t active = QZSystem::QZBReadDataLength(*body);
  const int marker = body->GetChar();
  if (marker < 0) return QZBReturn::IncorrectSize;
  const bool swap = marker != QZBPrecision<T>::Marker();
  mol.ClearConfs();
  return QZBKeepingOneConf(mol, [&]() {
    std::vector<T> coords(3ull * mol.GetMaxAtomIdx());
    uint64_t blocks = 0;
    bool shortBlock = false;
    // The bytes decide how many conformers are made, not the stored count. A count of 3 with two
    // full blocks leaves two conformers and returns IncorrectSize.
    while (QZSystem::QZBRemaining(*body) > 0) {
      if (!ReadValues(*body, coords.data(), coords.size(), swap)) {
        // The incomplete last block makes no conformer, but those before it stay.
        shortBlock = true;
        break;
      }
      ++blocks;
      mol.NewConf(coords.data())->SetDimension(3);
    }
    if (mol.NumConfs() == 0) return QZBReturn::IncorrectSize;
    // Done before the result is worked out, so conformers kept despite an IncorrectSize also get
    // an active one.
    QZBActivateConf(mol, active < mol.NumConfs() ? active : 0);
    return blocks != confCount || shortBlock ? QZBReturn::IncorrectSize : QZBReturn::Success;
  });
}

#define QZ_CONF_RECORD_INSTANCES(T)                                                             \
  template bool QZBWriteTorsionRecord<T>(QZPlatform::qzostream&, const QZMCMolBase&,           \
                                         const char*);                                         \
  template QZBReturn QZBReadTorsionRecord<T>(QZPlatform::qzistream&, QZMCMolBase&, uint64_t,   \
                                             bool);                                            \
  template bool QZBWriteCartConfRecord<T>(QZPlatform::qzostream&, const QZMCMolBase&,          \
                                          const char*);                                        \
  template QZBReturn QZBReadCartConfRecord<T>(QZPlatform::qzistream&, QZMCMolBase&, uint64_t);

// Callers see only declarations, so each value type in use needs its line here.
QZ_CONF_RECORD_INSTANCES(float)
QZ_CONF_RECORD_INSTANCES(double)
QZ_CONF_RECORD_INSTANCES(QZHalfFloat)

#undef QZ_CONF_RECORD_INSTANCES

}  // namespace QZChem

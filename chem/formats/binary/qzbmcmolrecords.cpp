/*
 * Reads and writes the conformer records of a multi-conformer molecule. The coordinate and torsion
 * records decide here only whether their precision suits the molecule, then hand the payload to
 * shared functions; the dimension and energy records code their bytes here. A writer that has
 * nothing to store answers true and writes nothing, which lets the group writer go on to its next
 * candidate. The per-conformer readers walk the molecule's conformers in order, so the conformers
 * must exist before those records are read.
 */
#include "chem/formats/binary/qzbmcmolrecords.h"

#include <algorithm>    // for std::reverse
#include <cstring>      // for std::memcpy
#include <string>       // for std::string
#include <type_traits>  // for std::is_same_v
#include <vector>       // for std::vector

#include "chem/formats/binary/qzbcompressedtorsion.h"  // for QZChem::QZBReadCompressedTorsionRecord
#include "chem/formats/binary/qzbconfrecords.h"  // for QZChem::QZBReadCartConfRecord and the rest
#include "chem/formats/binary/qzbconverter.h"    // for QZChem::QZBGetFirstConfCoordType
#include "chem/formats/binary/qzbframing.h"      // for QZSystem::QZBIntArrayMarker
#include "chem/formats/binary/qzbrecordio.h"     // for QZSystem::QZBPayload
#include "chem/model/qzconfbase.h"               // for QZChem::QZConfBase, QZCoordType
#include "foundation/qziterhandle.h"             // for QZSystem::QZIterHandle

using QZPlatform::QZHalfFloat;
using QZSystem::QZBReturn;

namespace QZChem {

namespace {

// Float serves every molecule; the wider and narrower records only their own precision.
template <typename T>
bool ServesMolecule(const QZMCMolBase& mol) {
  // One coordinate type decides for the whole molecule; the conformers are not examined one by one
  // here.
  const uint32_t type = QZBGetFirstConfCoordType(mol);
  if constexpr (std::is_same_v<T, double>) {
    // Long double has no record of its own and shares the double one.
    return type == QZCoordType::Double || type == QZCoordType::LongDouble;
  } else if constexpr (std::is_same_v<T, QZHalfFloat>) {
    return type == QZCoordType::Half;
  } else {
    return true;
  }
}

// Four bytes at data as an int32 or float32, reversed first when swap is set.
template <typename Value>
Value FourBytes(const char* data, bool swap) {
  // The copy through a local array lets data stand at any address, as the count at offset 1 and
  // the values at offset 6 do. With swap set, the bytes 1, 2, 3, 4 are taken as 4, 3, 2, 1.
  char bytes[4];
  std::memcpy(bytes, data, 4);
  if (swap) std::reverse(bytes, bytes + 4);
  Value value;
  std::memcpy(&value, bytes, 4);
  return value;
}

}  // namespace

template <typename T>
QZBReturn QZMCMolCartConfRecord<T>::Read(QZPlatform::qzistream& stream, QZMCMolBase& mol,
                                         uint64_t length, QZSystem::QZBinaryIOHandler&) {
  return QZBReadCartConfRecord<T>(stream, mol, length);
}

template <typename T>
bool QZMCMolCartConfRecord<T>::Write(QZPlatform::qzostream& stream, const QZMCMolBase& mol,
                                     QZSystem::QZBinaryIOHandler&) {
  // True here can mean "not for this molecule" as well as "written"; false is left for a failed
  // write. For half-float conformers the double record writes nothing and the half-float one is
  // tried.
  return !ServesMolecule<T>(mol) || QZBWriteCartConfRecord<T>(stream, mol, Name);
}

template <typename T, bool Keep>
QZBReturn QZMCMolConfTorsionsRecord<T, Keep>::Read(QZPlatform::qzistream& stream,
                                                   QZMCMolBase& mol, uint64_t length,
                                                   QZSystem::QZBinaryIOHandler&) {
  const QZBReturn result = QZBReadTorsionRecord<T>(stream, mol, length, Keep);
  // The result is taken before the torsion data is removed, so the removal does not change what
  // the caller learns.
  if (!Keep) QZBStripTorsionData(mol);
  return result;
}

template <typename T, bool Keep>
bool QZMCMolConfTorsionsRecord<T, Keep>::Write(QZPlatform::qzostream& stream,
                                               const QZMCMolBase& mol,
                                               QZSystem::QZBinaryIOHandler&) {
  return !ServesMolecule<T>(mol) || QZBWriteTorsionRecord<T>(stream, mol, Name);
}

template <typename T, bool Keep>
QZBReturn QZMCMolConfTorsionsCompressedRecord<T, Keep>::Read(QZPlatform::qzistream& stream,
                                                             QZMCMolBase& mol, uint64_t length,
                                                             QZSystem::QZBinaryIOHandler&) {
  const QZBReturn result = QZBReadCompressedTorsionRecord<T>(stream, mol, length, Keep);
  if (!Keep) QZBStripTorsionData(mol);
  return result;
}

template <typename T, bool Keep>
bool QZMCMolConfTorsionsCompressedRecord<T, Keep>::Write(QZPlatform::qzostream& stream,
                                                         const QZMCMolBase& mol,
                                                         QZSystem::QZBinaryIOHandler&) {
  // The group writer tries this record ahead of the plain torsion record of the same precision, so
  // when nothing is written here the plain one gets its turn.
  return !ServesMolecule<T>(mol) || QZBWriteCompressedTorsionRecord<T>(stream, mol, Name);
}

QZBReturn QZMCMolConfDimension::Read(QZPlatform::qzistream& stream, QZMCMolBase& mol,
                                     uint64_t length, QZSystem::QZBinaryIOHandler&) {
  // The record has no count field; its length is the count, and this test keeps the loop from
  // reading into the next record.
  if (length != mol.NumConfs()) return QZBReturn::IncorrectSize;
  for (QZSystem::QZIterHandle<QZConfBase> conf(mol.GetConfs()); conf; ++conf) {
    const int dimension = stream.GetChar();
    // A byte that cannot be read sets 255, and the loop goes on to the next conformer.
    conf->SetDimension(dimension < 0 ? 255 : static_cast<uint32_t>(dimension));
  }
  return QZBReturn::Success;
}

QZBReturn QZMCMolConfEnergy::Read(QZPlatform::qzistream& stream, QZMCMolBase& mol,
                                  uint64_t length, QZSystem::QZBinaryIOHandler&) {
  QZSystem::QZBPayload payload;
  // At least 6 bytes must be there before the two markers and the count between them are looked
  // at.
  if (!payload.Read(stream, length) || length < 6) return QZBReturn::IncorrectSize;
  const char* data = payload.Data();
  // A marker other than the one this code writes means the other byte order, so the number after
  // it is reversed.
  const bool swapCount = static_cast<uint8_t>(data[0]) != QZSystem::QZBIntArrayMarker;
  const auto count = FourBytes<int32_t>(data + 1, swapCount);
  // The sign is tested before the cast to unsigned, and the size is worked out in 64 bits so that
  // 4 * count cannot wrap. Three conformers need 6 + 12 = 18 bytes.
  if (count < 0 || static_cast<uint32_t>(count) != mol.NumConfs() ||
      length != 6 + 4 * static_cast<uint64_t>(count)) {
    return QZBReturn::IncorrectSize;
  }
  // The values have a marker of their own and are judged apart from the count.
  const bool swapValues = static_cast<uint8_t>(data[5]) != QZSystem::QZBFloatArrayMarker();
  const char* value = data + 6;
  for (QZSystem::QZIterHandle<QZConfBase> conf(mol.GetConfs()); conf; ++conf, value += 4) {
    conf->SetEnergy(FourBytes<float>(value, swapValues));
  }
  return QZBReturn::Success;
}

bool QZMCMolConfDimension::Write(QZPlatform::qzostream& stream, const QZMCMolBase& mol,
                                 QZSystem::QZBinaryIOHandler&) {
  std::string dimensions;
  bool any = false;
  for (QZSystem::QZIterHandle<QZConfBase> conf(mol.GetConfs()); conf; ++conf) {
    const uint32_t dimension = conf->GetDimension();
    dimensions += static_cast<char>(dimension);
    // Dimensions 3, 3, 2 write all three bytes, since a byte's position is what ties it to its
    // conformer; 3, 3, 3 writes no record.
    any = any || dimension != 3;
  }
  return !any || QZSystem::QZBWriteRecord(stream, Name, dimensions);
}

bool QZMCMolConfEnergy::Write(QZPlatform::qzostream& stream, const QZMCMolBase& mol,
                              QZSystem::QZBinaryIOHandler&) {
  std::vector<float> energies;
  bool any = false;
  for (QZSystem::QZIterHandle<QZConfBase> conf(mol.GetConfs()); conf; ++conf) {
    energies.push_back(static_cast<float>(conf->GetEnergy()));
    // The test is on the value as stored: an energy too small for a float has become 0 and does
    // not call for a record by itself.
    any = any || energies.back() != 0;
  }
  if (!any) return true;
  const auto count = static_cast<int32_t>(energies.size());
  std::string payload(1, static_cast<char>(QZSystem::QZBIntArrayMarker));
  // Count and values are copied in this machine's byte order; the markers ahead of them tell a
  // reader whether to reverse.
  payload.append(reinterpret_cast<const char*>(&count), 4);
  payload += static_cast<char>(QZSystem::QZBFloatArrayMarker());
  payload.append(reinterpret_cast<const char*>(energies.data()), 4 * energies.size());
  return QZSystem::QZBWriteRecord(stream, Name, payload);
}

// The template bodies are in this source file, so each precision and Keep setting used elsewhere
// has to be listed here, or the program will not link.
template struct QZMCMolCartConfRecord<float>;
template struct QZMCMolCartConfRecord<double>;
template struct QZMCMolCartConfRecord<QZHalfFloat>;
template struct QZMCMolConfTorsionsRecord<float, true>;
template struct QZMCMolConfTorsionsRecord<float, false>;
template struct QZMCMolConfTorsionsRecord<double, true>;
template struct QZMCMolConfTorsionsRecord<double, false>;
template struct QZMCMolConfTorsionsRecord<QZHalfFloat, true>;
template struct QZMCMolConfTorsionsRecord<QZHalfFloat, false>;
template struct QZMCMolConfTorsionsCompressedRecord<float, true>;
template struct QZMCMolConfTorsionsCompressedRecord<float, false>;
template struct QZMCMolConfTorsionsCompressedRecord<double, true>;
template struct QZMCMolConfTorsionsCompressedRecord<double, false>;
template struct QZMCMolConfTorsionsCompressedRecord<QZHalfFloat, true>;
template struct QZMCMolConfTorsionsCompressedRecord<QZHalfFloat, false>;

}  // namespace QZChem

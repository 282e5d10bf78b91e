/*
 * Carries a reaction's atom roles and map indices as two integer arrays without atom numbers: a
 * value belongs to an atom by its place in the molecule's atom sequence. Reading therefore needs
 * the atoms to be in the molecule already, in the order they had when written. One pair of helpers
 * serves both arrays, with a member function pointer choosing the property, and the marker byte
 * ahead of them settles the byte order for both.
 */
#include "chem/formats/binary/qzbrxnrecord.h"

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/binary/qzbframing.h"      // for QZSystem::QZBReadDataLength
#include "chem/formats/binary/qzbmolsequence.h"  // for QZChem::QZBAtomsInSequence, QZBLengthBytes
#include "chem/formats/binary/qzbrecordio.h"     // for QZSystem::QZBPayload, QZBWriteRecord
#include "chem/formats/binary/qzbwords.h"        // for QZSystem::QZBReadInt32Words
#include "chem/model/qzatombase.h"               // for QZChem::QZAtomBase
#include "chem/model/qzmcmolbase.h"              // for QZChem::QZMCMolBase
#include "foundation/qzerrorhandler.h"           // for QZSystem::QZErrorHandler

namespace QZChem {

using QZSystem::QZBReturn;

namespace {

// A byte count and, when it is not 0, one value per atom handed to set.
QZBReturn ReadAtomArray(QZPlatform::qzistream& body, const std::vector<QZAtomBase*>& atoms,
                        bool swap, const char* warning, bool (QZAtomBase::*set)(uint32_t)) {
  const uint64_t size = QZSystem::QZBReadDataLength(body);
  // A count of 0 leaves the atoms' present values alone; it does not reset them to 0.
  if (size == 0) return QZBReturn::Success;
  // The size must match exactly: three atoms need 12 bytes, and 8 or 16 are refused before
  // anything is allocated.
  if (size != 4 * uint64_t{atoms.size()}) {
    QZSystem::QZErrorHandler::Warning("%s", warning);
    return QZBReturn::IncorrectSize;
  }
  // The array is read in full before the first setter runs, so one that is cut short changes no
  // atom.
  std::vector<uint32_t> values(atoms.size());
  if (!QZSystem::QZBReadInt32Words(body, values.data(), size, swap)) {
    return QZBReturn::IncorrectSize;
  }
  for (size_t i = 0; i < atoms.size(); ++i) (atoms[i]->*set)(values[i]);
  return QZBReturn::Success;
}

std::string AtomArray(const std::vector<QZAtomBase*>& atoms, uint32_t (QZAtomBase::*get)() const) {
  std::vector<uint32_t> values;
  // Values 0, 2, 0 are written as the count 12 and 12 bytes; 0, 0, 0 becomes the count 0 with
  // nothing after it.
  bool any = false;
  for (const QZAtomBase* atom : atoms) {
    values.push_back((atom->*get)());
    any = any || values.back() != 0;
  }
  if (!any) return QZBLengthBytes(0);
  // The integers go out in the host's own byte order; the marker in front of the arrays lets the
  // reader decide whether to swap them.
  return QZBLengthBytes(4 * values.size()) +
         std::string(reinterpret_cast<const char*>(values.data()), 4 * values.size());
}

}  // namespace

QZBReturn QZBReadRxnComponentData(QZPlatform::qzistream& stream, QZMolBase& mol) {
  const uint64_t version = QZSystem::QZBReadDataLength(stream);
  const int marker = stream.GetChar();
  if (version == 0) return QZBReturn::IncorrectSize;
  // A marker missing because the body ended counts as the other byte order.
  const bool swap = marker < 0 || QZSystem::QZBIntArrayNeedsSwap(static_cast<uint8_t>(marker));
  mol.SetRxn(true);
  const std::vector<QZAtomBase*> atoms = QZBAtomsInSequence(mol);
  const QZBReturn roles = ReadAtomArray(stream, atoms, swap,
                                        "size of atom role array appears to be corrupt",
                                        &QZAtomBase::SetRxnRole);
  if (roles != QZBReturn::Success) return roles;
  return ReadAtomArray(stream, atoms, swap, "size of atom aamap array appears to be corrupt",
                       &QZAtomBase::SetMapIdx);
}

QZBReturn QZMolRxnComponent::Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                                  QZSystem::QZBinaryIOHandler&) {
  if (length == 0) return QZBReturn::Success;
  QZSystem::QZBPayload payload;
  if (!payload.Read(stream, length)) return QZBReturn::IncorrectSize;
  // The body is parsed from the payload's own stream, so a wrong count inside it cannot run into
  // the next record. The temporary stream lives until the call has returned.
  return QZBReadRxnComponentData(*payload.OpenStream(), mol);
}

// Skipping a molecule that gets no record also answers true, so false is left for a failed write.
bool QZMolRxnComponent::Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                              QZSystem::QZBinaryIOHandler&) {
  // A multi-conformer molecule's record travels once per conformer, in its own group.
  if (!mol || !mol.IsRxn() || mol.IsDataType(QZSystem::QZTypeId<QZMCMolBase>)) return true;
  const std::vector<QZAtomBase*> atoms = QZBAtomsInSequence(mol);
  const std::string payload =
      QZBLengthBytes(1) + std::string(1, static_cast<char>(QZSystem::QZBIntArrayMarker)) +
      AtomArray(atoms, &QZAtomBase::GetRxnRole) + AtomArray(atoms, &QZAtomBase::GetMapIdx);
  return QZSystem::QZBWriteRecord(stream, Name, payload);
}

}  // namespace QZChem

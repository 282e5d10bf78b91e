/*
 * Reads and writes the ANISOU values of a molecule's atoms as one binary record: a marker byte, an
 * entry count and seven 32-bit words per entry. The first word is the atom's position in the
 * sequence from QZBAtomsInSequence, so both directions depend on that order. Atoms without values
 * are left out. Reading stops at the first bad entry, and atoms set before it keep their new
 * values.
 */
#include "chem/formats/binary/qzbanisourecord.h"

#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/formats/binary/qzbframing.h"      // for QZSystem::QZBReadDataLengthChecked
#include "chem/formats/binary/qzbmolsequence.h"  // for QZChem::QZBAtomsInSequence, QZBLengthBytes
#include "chem/formats/binary/qzbrecordio.h"     // for QZSystem::QZBPayload, QZBWriteRecord
#include "chem/formats/binary/qzbwords.h"        // for QZSystem::QZBReadInt32Words
#include "chem/formats/qzanisou.h"               // for QZChem::QZGetAnisouArray, QZSetAnisou
#include "foundation/qzerrorhandler.h"           // for QZSystem::QZErrorHandler

namespace QZChem {

using QZSystem::QZBReturn;

namespace {

constexpr uint64_t kEntryWords = 7;  // sequence number and six values

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "words are written in memory order, which the format fixes as little-endian");

QZBReturn Corrupt() {
  QZSystem::QZErrorHandler::Warning("size of ANISOU array appears to be corrupt");
  return QZBReturn::IncorrectSize;
}

}  // namespace

QZBReturn QZMolAnisou::Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                            QZSystem::QZBinaryIOHandler&) {
  if (length == 0) return QZBReturn::Success;
  QZSystem::QZBPayload payload;
  if (!payload.Read(stream, length)) return QZBReturn::IncorrectSize;
  const auto body = payload.OpenStream();
  const int marker = body->GetChar();
  uint64_t count = 0;
  // What remains must be exactly 28 bytes per entry, so a count of 2 needs 56 bytes; a shorter or
  // longer body is refused before any atom changes.
  if (marker < 0 || !QZSystem::QZBReadDataLengthChecked(*body, QZSystem::QZBMaxDataLength, count) ||
      QZSystem::QZBRemaining(*body) != count * kEntryWords * 4) {
    return Corrupt();
  }
  const bool swap = QZSystem::QZBIntArrayNeedsSwap(static_cast<uint8_t>(marker));
  const std::vector<QZAtomBase*> atoms = QZBAtomsInSequence(mol);
  int64_t previous = -1;
  for (uint64_t e = 0; e < count; ++e) {
    int32_t words[kEntryWords];
    if (!QZSystem::QZBReadInt32Words(*body, words, sizeof(words), swap)) return Corrupt();
    // A negative word becomes a huge unsigned position, -1 turning into 4294967295, and so fails
    // the range test below.
    const auto position = static_cast<uint32_t>(words[0]);
    // Positions must rise strictly, so no atom is set twice; starting from -1 lets position 0
    // through.
    if (static_cast<int64_t>(position) <= previous || position >= atoms.size()) return Corrupt();
    previous = position;
    QZSetAnisou(*atoms[position], words[1], words[2], words[3], words[4], words[5], words[6]);
  }
  return QZBReturn::Success;
}

bool QZMolAnisou::Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                        QZSystem::QZBinaryIOHandler&) {
  const std::vector<QZAtomBase*> atoms = QZBAtomsInSequence(mol);
  std::string entries;
  uint32_t count = 0;
  for (size_t position = 0; position < atoms.size(); ++position) {
    int32_t words[kEntryWords];
    // The values go in from the second word on, leaving the first for the position.
    if (!QZGetAnisouArray(words + 1, *atoms[position])) continue;
    words[0] = static_cast<int32_t>(position);
    entries.append(reinterpret_cast<const char*>(words), sizeof(words));
    ++count;
  }
  // Without entries no record is written at all, and that counts as success.
  if (count == 0) return true;
  const std::string marker(1, static_cast<char>(QZSystem::QZBIntArrayMarker));
  return QZSystem::QZBWriteRecord(stream, Name, marker + QZBLengthBytes(count) + entries);
}

}  // namespace QZChem

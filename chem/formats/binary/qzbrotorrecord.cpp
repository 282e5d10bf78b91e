#include "chem/formats/binary/qzbrotorrecord.h"

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/binary/qzbframing.h"      // for QZSystem::QZBReadDataLength, QZBAtEnd
#include "chem/formats/binary/qzbmolsequence.h"  // for QZChem::QZBBondsInSequence, QZBLengthBytes
#include "chem/formats/binary/qzbrecordio.h"     // for QZSystem::QZBPayload, QZBWriteRecord
#include "chem/model/qzbondbase.h"               // for QZChem::QZBondBase
#include "chem/model/qzhasidx.h"                 // for QZChem::QZHasIdx
#include "foundation/qzbaseimpl.h"               // for QZSystem::QZBaseImpl
#include "foundation/qzerrorhandler.h"           // for QZSystem::QZErrorHandler
#include "foundation/qztags.h"                   // for QZSystem::QZGetTag

namespace QZChem {

using QZSystem::QZBReturn;

uint32_t QZBGetRotorTag() {
  static const uint32_t tag = QZSystem::QZGetTag("__rotorTag__");
  return tag;
}

namespace {

// The bond's pair; null without one, and (after the mismatch report) for a datum of another type.
const QZRotorPair* RotorOf(const QZBondBase& bond) {
  const QZSystem::QZBaseImpl* store = bond.GetImpl();
  if (!store || !bond.HasData(QZBGetRotorTag())) return nullptr;
  return store->FindValue<QZRotorPair>(QZBGetRotorTag());
}

}  // namespace

QZBReturn QZMolRotor::Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                           QZSystem::QZBinaryIOHandler&) {
  if (length == 0) return QZBReturn::Success;
  QZSystem::QZBPayload payload;
  if (!payload.Read(stream, length)) return QZBReturn::IncorrectSize;
  const auto body = payload.OpenStream();
  const uint64_t count = QZSystem::QZBReadDataLength(*body);
  if (count == 0) return QZBReturn::Success;
  uint64_t read = 0;
  while (read < count && !QZSystem::QZBAtEnd(*body)) {
    const uint64_t index = QZSystem::QZBReadDataLength(*body);
    if (QZSystem::QZBAtEnd(*body)) break;
    const int side = body->GetChar();
    if (side != 'b' && side != 'e') return QZBReturn::CheckFailed;
    ++read;
    // The length reader's limit keeps index within 32 bits.
    QZBondBase* bond = mol.GetBond(QZHasIdx<QZBondBase>(static_cast<uint32_t>(index)));
    if (!bond) {
      QZSystem::QZErrorHandler::Warning("rotor bond not found");
      continue;
    }
    const uint32_t begin = bond->GetBgnIdx();
    const uint32_t end = bond->GetEndIdx();
    const QZRotorPair pair = side == 'b' ? QZRotorPair(begin, end) : QZRotorPair(end, begin);
    // A datum of another type under the tag stays, after the mismatch report.
    bond->SetTypedData(QZBGetRotorTag(), pair);
  }
  return read == count ? QZBReturn::Success : QZBReturn::IncorrectSize;
}

bool QZMolRotor::Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                       QZSystem::QZBinaryIOHandler&) {
  std::string entries;
  uint32_t count = 0;
  const std::vector<QZBondBase*> bonds = QZBBondsInSequence(mol);
  for (size_t position = 0; position < bonds.size(); ++position) {
    const QZRotorPair* pair = RotorOf(*bonds[position]);
    if (!pair) continue;
    // Only the side travels, so a pair that is not the bond's two atoms would read back changed.
    const QZRotorPair forward(bonds[position]->GetBgnIdx(), bonds[position]->GetEndIdx());
    char side;
    if (*pair == forward) {
      side = 'b';
    } else if (*pair == QZRotorPair(forward.second, forward.first)) {
      side = 'e';
    } else {
      QZSystem::QZErrorHandler::Warning("Corrupted rotor data");
      return false;
    }
    entries += QZBLengthBytes(position);
    entries += side;
    ++count;
  }
  return count == 0 || QZSystem::QZBWriteRecord(stream, Name, QZBLengthBytes(count) + entries);
}

}  // namespace QZChem

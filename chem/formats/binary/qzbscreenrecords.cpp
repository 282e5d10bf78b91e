/*
 * Moves substructure screens between memory and a record made of a ten-byte header and the bit
 * data. Reading looks the header's type id and table version up among the stored screen types and
 * takes the bits only if that type has the stated bit count. The same body serves a screen on its
 * own and a molecule's primary screen, which is kept as generic data under the record's name.
 * ReadBody reports a detailed outcome, because the two uses answer an unknown type differently.
 */
#include "chem/formats/binary/qzbscreenrecords.h"

#include <string>  // for std::string

#include "chem/formats/binary/qzbbitvectorrecord.h"                       // for QZChem::QZBAppendBitData
#include "chem/formats/binary/qzbrecordio.h"                              // for QZSystem::QZBPayload, QZBWriteRecord
#include "chem/model/qzmcmolbase.h"                                       // for QZChem::QZMCMolBase
#include "chem/search/screenbase/qzscreentype.h"                          // for QZChem::QZScreenType
#include "chem/search/screencreators/registry/qzscreencreatorregistry.h"  // for QZGetStoredSubSearchScreenType
#include "foundation/qzbase.h"                                            // for QZSystem::QZBase
#include "foundation/qzbaseimpl.h"                                        // for QZSystem::QZBaseImpl
#include "foundation/qztags.h"                                            // for QZSystem::QZGetTag

namespace QZChem {

using QZSystem::QZBReturn;

namespace {

constexpr uint64_t HeaderSize = 4 + 2 + 4;  // type id, table version, bit count

// Finer than QZBReturn: Refused (no such stored type) and WrongCount both become CheckFailed in
// ResultOf, but the primary screen record lets Refused pass.
enum class BodyOutcome { Empty, Read, Short, Refused, WrongCount };

// The caller's screen is assigned only on the way to Read; with the other outcomes it keeps its
// old content.
BodyOutcome ReadBody(QZPlatform::qzistream& stream, uint64_t length, QZSubSearchScreen& screen) {
  if (length == 0) return BodyOutcome::Empty;
  QZSystem::QZBPayload payload;
  // The whole payload is taken before the header is judged, so a refused type still leaves the
  // stream at the end of this record.
  if (!payload.Read(stream, length) || payload.Size() < HeaderSize) return BodyOutcome::Short;
  const auto* bytes = reinterpret_cast<const unsigned char*>(payload.Data());
  const QZScreenType* type = QZGetStoredSubSearchScreenType(
      static_cast<uint32_t>(QZBReadBigEndian(bytes, 4)),
      static_cast<uint16_t>(QZBReadBigEndian(bytes + 4, 2)));
  if (type == nullptr) return BodyOutcome::Refused;
  const uint64_t count = QZBReadBigEndian(bytes + 6, 4);
  // The stated count is checked against the type before it is used to work out how many bytes must
  // follow.
  if (count != static_cast<uint64_t>(type->GetBitCount())) return BodyOutcome::WrongCount;
  // The subtraction cannot wrap, because a payload shorter than the header has already been turned
  // away. Bytes beyond the bit data are accepted and ignored.
  if (payload.Size() - HeaderSize < QZBBitDataSize(count)) return BodyOutcome::Short;
  QZSubSearchScreen read;
  if (!read.SetType(type)) return BodyOutcome::Short;
  QZBCopyBitData(bytes + HeaderSize, read);
  screen = read;
  return BodyOutcome::Read;
}

QZBReturn ResultOf(BodyOutcome outcome) {
  switch (outcome) {
    case BodyOutcome::Empty:
    case BodyOutcome::Read:
      return QZBReturn::Success;
    case BodyOutcome::Short:
      return QZBReturn::IncorrectSize;
    case BodyOutcome::Refused:
    case BodyOutcome::WrongCount:
      break;
  }
  // Reached by the two cases that break out of the switch.
  return QZBReturn::CheckFailed;
}

bool IsMultiConformer(const QZMolBase& mol) {
  return mol.IsDataType(QZSystem::QZTypeId<QZMCMolBase>);
}

}  // namespace

bool QZWriteScreenBody(QZPlatform::qzostream& stream, const QZSubSearchScreen& screen,
                       const char* recordName) {
  const QZScreenType* type = screen.GetType();
  if (type == nullptr) return true;
  // The version written is the registry's for this type, not something the screen holds. A type
  // without one is skipped, and the answer is still true.
  const auto tableVersion = QZGetSubSearchScreenCreatorRegistry().FindTableVersion(type->GetType());
  if (!tableVersion) return true;
  std::string payload;
  // The field order and widths must match the offsets 0, 4 and 6 in ReadBody. Big-endian bytes
  // read the same on any host: a type id of 258 is written as 0, 0, 1, 2.
  QZBAppendBigEndian(static_cast<uint32_t>(type->GetType()), 4, payload);
  QZBAppendBigEndian(*tableVersion, 2, payload);
  QZBAppendBigEndian(screen.GetSize(), 4, payload);
  QZBAppendBitData(screen, payload);
  return QZSystem::QZBWriteRecord(stream, recordName, payload);
}

QZBReturn QZReadScreenBody(QZPlatform::qzistream& stream, QZSubSearchScreen& screen,
                           uint64_t length) {
  return ResultOf(ReadBody(stream, length, screen));
}

QZBReturn QZSubSearchScreenReadFxn::Read(QZPlatform::qzistream& stream, QZSubSearchScreen& screen,
                                         uint64_t length, QZSystem::QZBinaryIOHandler&) const {
  // An empty payload answers Success and leaves the screen as it was.
  return QZSystem::QZBReadWithoutThrowing([&] { return QZReadScreenBody(stream, screen, length); });
}

bool QZSubSearchScreenWriteFxn::Write(QZPlatform::qzostream& stream, const QZSubSearchScreen& screen,
                                      QZSystem::QZBinaryIOHandler&) const {
  return QZWriteScreenBody(stream, screen, TagName());
}

uint32_t QZPrimaryScreenTag() {
  static const uint32_t tag = QZSystem::QZGetTag(QZPrimarySubSearchScreenRecord::Name);
  return tag;
}

const QZPrimarySubSearchScreen& QZDefaultPrimaryScreen() {
  static const QZPrimarySubSearchScreen screen;
  return screen;
}

bool QZSetPrimaryScreenData(QZSystem::QZBase& object, uint32_t tag,
                            const QZPrimarySubSearchScreen& screen) {
  return object.SetTypedData(tag, screen);
}

QZBReturn QZPrimarySubSearchScreenRecord::Read(QZPlatform::qzistream& stream, QZMolBase& mol,
                                               uint64_t length, QZSystem::QZBinaryIOHandler&) {
  // A second primary screen for the same molecule is an error and the first one stays. The test
  // comes before the payload is touched, so none of it has been consumed at this point.
  if (mol.HasData(QZPrimaryScreenTag())) return QZBReturn::CheckFailed;
  return QZSystem::QZBReadWithoutThrowing([&] {
    QZPrimarySubSearchScreen screen;
    const BodyOutcome outcome = ReadBody(stream, length, screen);
    // A type that is not among the stored ones does not fail the molecule: the payload has been
    // consumed and no datum is set. A wrong bit count for a known type does fail.
    if (outcome == BodyOutcome::Refused) return QZBReturn::Success;
    // An empty record ends here too, as Success without a datum.
    if (outcome != BodyOutcome::Read) return ResultOf(outcome);
    return QZSetPrimaryScreenData(mol, QZPrimaryScreenTag(), screen) ? QZBReturn::Success
                                                                     : QZBReturn::CheckFailed;
  });
}

bool QZPrimarySubSearchScreenRecord::Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                                           QZSystem::QZBinaryIOHandler&) {
  const uint32_t tag = QZPrimaryScreenTag();
  // Each of these cases writes nothing and counts as success. The store is used below without a
  // null test, which relies on HasData having found the tag.
  if (mol.NumAtoms() == 0 || IsMultiConformer(mol) || !mol.HasData(tag)) return true;
  const QZSystem::QZBaseImpl* store = mol.GetImpl();
  const QZPrimarySubSearchScreen* held = store->FindValue<QZPrimarySubSearchScreen>(tag);
  // When FindValue gives no primary screen the default one stands in; a screen without a type then
  // writes no record.
  const QZPrimarySubSearchScreen screen = held != nullptr ? *held : QZDefaultPrimaryScreen();
  return QZWriteScreenBody(stream, screen, Name);
}

}  // namespace QZChem

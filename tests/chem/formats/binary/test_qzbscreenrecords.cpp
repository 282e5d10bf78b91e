// The screen records: a screen body's bytes, round trips of every registered screen type alone
// and as a molecule's primary screen, the refusals of damaged, foreign and unknown screens, and
// screens kept as generic data ("QZBaseQZSubSearchScreen").
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/formats/binary/qzbgenericdata.h"                           // for QZSystem::QZBWriteGenericData
#include "chem/formats/binary/qzbinaryiohandler.h"                        // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbmoldispatch.h"                           // for QZChem::QZBReadMolRecord
#include "chem/formats/binary/qzbreadrecord.h"                            // for QZSystem::QZBReadRecord
#include "chem/formats/binary/qzbscreenrecords.h"                         // for QZChem::QZSubSearchScreenWriteFxn
#include "chem/formats/smiles/qzsmilesline.h"                             // for QZChem::QZSmilesToMolecule
#include "chem/model/qzgraphmolecule.h"                                   // for QZChem::QZGraphMolecule
#include "chem/model/qzmcmolecule.h"                                      // for QZChem::QZFloatMCMol
#include "chem/search/screenbase/qzscreentype.h"                          // for QZChem::QZScreenType
#include "chem/search/screenbase/qzsubsearchscreen.h"                     // for QZChem::QZSubSearchScreen
#include "chem/search/screencreators/qzscreencreatorbase.h"               // for QZChem::QZSubSearchScreenCreatorBase
#include "chem/search/screencreators/registry/qzscreencreatorregistry.h"  // for the registry
#include "foundation/qzcontainer.h"                                       // for QZSystem::QZContainer
#include "foundation/qztags.h"                                            // for QZSystem::QZGetTag
#include "tests/chem/formats/binary/qzbtesting.h"

namespace qzbscreenrecords_test {

using namespace QZChem;
using QZBTesting::Bytes;
using QZBTesting::Hex;
using QZBTesting::Reading;
using QZBTesting::Writing;
using QZSystem::QZBinaryIOHandler;
using QZSystem::QZBReturn;

// Both texts are compared whole, as the complete list of messages a read leaves, so a change in
// their wording on the library side fails the tests below.
const char* const UnknownType = "QZGetSubSearchScreenType() : cannot find screen type!";
const char* const VersionMismatch = "QZGetSubSearchScreenType() : screen type version mismatch!";

// Built on the first call and never deleted, so the tests here share one handler and pay for the
// registration once.
QZBinaryIOHandler& Handler() {
  static QZBinaryIOHandler* handler = [] {
    auto* made = new QZBinaryIOHandler;
    made->RegisterDefaults(false, false);
    return made;
  }();
  return *handler;
}

// The type must be one the registry knows, because the lookup result is dereferenced directly. The
// same holds for TableVersion; the tests pass only 1 to 3.
const QZSubSearchScreenCreatorBase& Creator(int32_t type) {
  return *QZGetSubSearchScreenCreatorRegistry().FindCreator(type);
}

// Expected bytes take the version from the registry instead of a literal, so they follow whatever
// tables are built in.
uint16_t TableVersion(int32_t type) {
  return *QZGetSubSearchScreenCreatorRegistry().FindTableVersion(type);
}

// Failures are reported with EXPECT because ASSERT cannot be used in a function that returns a
// value. After a failure the screen is still returned, and the caller goes on with it.
QZSubSearchScreen ScreenOf(int32_t type, const char* smiles) {
  QZGraphMolecule mol;
  EXPECT_TRUE(QZSmilesToMolecule(mol, smiles)) << smiles;
  QZSubSearchScreen screen;
  EXPECT_TRUE(Creator(type).MakeMoleculeScreen(screen, mol)) << smiles;
  return screen;
}

// Gives the whole record, with name and length in front of the body, or an empty string for a
// screen without a type. Write must report true in both cases.
std::string Written(const QZSubSearchScreen& screen) {
  auto out = Writing();
  EXPECT_TRUE(QZSubSearchScreenWriteFxn().Write(*out, screen, Handler()));
  return out->Str();
}

// The payload of a screen body: type id, table version, bit count, then bitBytes bytes of bit
// data with byte 0 holding bits 0-7.
std::string Body(uint32_t type, uint32_t version, uint32_t count, size_t bitBytes,
                 unsigned char firstByte = 0) {
  // The header is 4 + 2 + 4 = 10 bytes, high byte first, and each cast keeps the low eight bits of
  // the shifted value: a count of 768 (0x300) becomes 00 00 03 00. Count and bitBytes are separate
  // arguments so that a test can build a body whose two sizes disagree.
  std::string payload;
  for (unsigned shift : {24u, 16u, 8u, 0u}) payload += static_cast<char>(type >> shift);
  payload += static_cast<char>(version >> 8);
  payload += static_cast<char>(version);
  for (unsigned shift : {24u, 16u, 8u, 0u}) payload += static_cast<char>(count >> shift);
  std::string bits(bitBytes, '\0');
  // With no bit data there is no byte 0 to set; the rows that stop at the header pass 0 here.
  if (bitBytes > 0) bits[0] = static_cast<char>(firstByte);
  return payload + bits;
}

TEST(QZBScreenRecords, MoleculeScreenBodyIs106BytesBigEndian) {
  QZSubSearchScreen screen;
  // The type is asked for with version code 144, yet the body expected below holds
  // TableVersion(1): the writer stores the table version, not this code.
  screen.SetType(QZGetSubSearchScreenType(1, 144));
  // Bit n lies in byte n / 8 under the mask 1 << (n % 8). The three bits cover the first byte
  // (0x01), the second (9 gives byte 1, 0x02) and the last (767 gives byte 95, 0x80), so a
  // reversed bit or byte order would show.
  for (uint32_t bit : {0u, 9u, 767u}) screen.SetBit(bit);
  const std::string record = Written(screen);
  // The explicit record name, then the length 106 (one byte, 0x6A with the end bit) and the body.
  const std::string header = Bytes("00 91") + "QZSubSearchScreen" + Bytes("EA");
  // The body is 10 header bytes and 768 / 8 = 96 bytes of bits. This must stop the test on
  // failure, since the substr calls below rely on the size.
  ASSERT_EQ(record.size(), header.size() + 106);
  EXPECT_EQ(Hex(record.substr(0, header.size())), Hex(header));
  std::string body = Body(1, TableVersion(1), 768, 96, 0x01);
  body[10 + 1] = 0x02;         // bit 9
  body[10 + 95] = char(0x80);  // bit 767
  EXPECT_EQ(Hex(record.substr(header.size())), Hex(body));
}

TEST(QZBScreenRecords, EveryTypeRoundTripsAloneAndAsGenericData) {
  for (const int32_t type : {1, 2, 3}) {
    SCOPED_TRACE(type);
    const QZSubSearchScreen screen = ScreenOf(type, "Cn1cnc2c1c(=O)n(C)c(=O)n2C");
    // Guards the comparisons that follow: a nearly empty screen could pass a round trip that loses
    // bits.
    ASSERT_GT(screen.CountBits(), 20u);
    QZSubSearchScreen read;
    auto in = Reading(Written(screen));
    ASSERT_EQ(QZSystem::QZBReadRecord<QZSubSearchScreen>(*in, read, Handler()), QZBReturn::Success);
    EXPECT_EQ(read.GetType(), screen.GetType());
    // The cast to the bit vector compares the bits alone, which is why the type has its own check
    // beside it.
    EXPECT_EQ(static_cast<const QZSystem::QZBitVector&>(read), screen);

    QZSystem::QZContainer object;
    object.AddTypedData(QZSystem::QZGetTag("screen"), screen);
    auto out = Writing();
    ASSERT_TRUE(QZSystem::QZBWriteGenericData(*out, object, "", Handler()));
    QZSystem::QZContainer back;
    auto data = Reading(out->Str());
    ASSERT_EQ(QZSystem::QZBReadGenericData(*data, back, out->Str().size(), Handler()),
              QZBReturn::Success);
    const auto& kept = back.GetTypedData<QZSubSearchScreen>(QZSystem::QZGetTag("screen"));
    EXPECT_EQ(kept.GetType(), screen.GetType());
    EXPECT_EQ(static_cast<const QZSystem::QZBitVector&>(kept), screen);
  }
}

TEST(QZBScreenRecords, AScreenWithoutATypeWritesNothing) {
  // Written also expects Write to return true, so a missing type counts as nothing to write and
  // not as a failure.
  EXPECT_EQ(Written(QZSubSearchScreen()), "");
}

struct RefusalRow {
  const char* what;
  // A std::string and not a C string, because the payloads contain zero bytes, the very first one
  // included in most rows.
  std::string payload;
  QZBReturn result;
  const char* warning;  // null: none
};

// A damaged or foreign body is refused and leaves the screen it was read into as it was.
TEST(QZBScreenRecords, RefusesDamagedForeignAndUnknownScreens) {
  // Each row breaks one thing and keeps the rest valid, so the result points at a single check.
  // The 896-bit row, for instance, has its matching 112 bytes and fails only because type 1 has
  // 768 bits. The 0x80000000 row has no bit data at all and still gives CheckFailed, not
  // IncorrectSize, so the count must be judged before the data size.
  const RefusalRow rows[] = {
      {"a header cut short", Body(1, TableVersion(1), 768, 0).substr(0, 7), QZBReturn::IncorrectSize,
       nullptr},
      {"bit data one byte short", Body(1, TableVersion(1), 768, 95), QZBReturn::IncorrectSize,
       nullptr},
      {"the version code 144, as other tables store it", Body(1, 144, 768, 96),
       QZBReturn::CheckFailed, VersionMismatch},
      {"another type's table version", Body(1, TableVersion(2), 768, 96), QZBReturn::CheckFailed,
       VersionMismatch},
      {"a type no creator has", Body(4, TableVersion(1), 768, 96), QZBReturn::CheckFailed,
       UnknownType},
      {"a type id past int32", Body(0x80000001u, TableVersion(1), 768, 96), QZBReturn::CheckFailed,
       UnknownType},
      {"a bit count not the type's", Body(1, TableVersion(1), 896, 112), QZBReturn::CheckFailed,
       nullptr},
      {"a bit count past INT_MAX", Body(2, TableVersion(2), 0x80000000u, 0), QZBReturn::CheckFailed,
       nullptr},
  };
  // A type 2 screen with bits set, while nearly all rows claim another type, so a reader that
  // stored the type or the bits before finishing its checks would be caught.
  const QZSubSearchScreen before = ScreenOf(2, "c1ccncc1");
  for (const RefusalRow& row : rows) {
    SCOPED_TRACE(row.what);
    QZBTesting::Messages messages;
    QZSubSearchScreen screen = before;
    auto in = Reading(row.payload);
    // The reader is called directly, so the payload has no record name or length in front, and its
    // size is passed as an argument.
    EXPECT_EQ(QZSubSearchScreenReadFxn().Read(*in, screen, row.payload.size(), Handler()),
              row.result);
    EXPECT_EQ(screen.GetType(), before.GetType());
    EXPECT_EQ(static_cast<const QZSystem::QZBitVector&>(screen), before);
    EXPECT_EQ(messages.Texts(),
              row.warning ? std::vector<std::string>{row.warning} : std::vector<std::string>{});
  }
  // An empty payload is accepted and changes nothing, unlike the seven-byte header above, which is
  // an IncorrectSize.
  QZSubSearchScreen screen = before;
  auto in = Reading("");
  EXPECT_EQ(QZSubSearchScreenReadFxn().Read(*in, screen, 0, Handler()), QZBReturn::Success);
  EXPECT_EQ(static_cast<const QZSystem::QZBitVector&>(screen), before);
}

std::string WrittenMolecule(const QZMolBase& mol) {
  auto out = Writing();
  EXPECT_TRUE(QZBWriteAsMolBase(*out, mol, Handler()));
  return out->Str();
}

QZBReturn ReadMolecule(const std::string& bytes, QZMolBase& mol) {
  auto in = Reading(bytes);
  return QZBReadMolRecord(*in, mol, Handler());
}

const QZPrimarySubSearchScreen& PrimaryOf(const QZMolBase& mol) {
  return mol.GetTypedData<QZPrimarySubSearchScreen>(QZPrimaryScreenTag());
}

// Assigns only the base part, which carries the type and the bits; a plain screen cannot be
// assigned to the derived class without the cast.
QZPrimarySubSearchScreen Primary(const QZSubSearchScreen& screen) {
  QZPrimarySubSearchScreen primary;
  static_cast<QZSubSearchScreen&>(primary) = screen;
  return primary;
}

TEST(QZBScreenRecords, PrimaryScreenTravelsWithItsMolecule) {
  QZGraphMolecule mol;
  ASSERT_TRUE(QZSmilesToMolecule(mol, "OC(=O)c1ccccc1O"));
  const QZSubSearchScreen screen = ScreenOf(1, "OC(=O)c1ccccc1O");
  ASSERT_TRUE(QZSetPrimaryScreenData(mol, QZPrimaryScreenTag(), Primary(screen)));
  const std::string bytes = WrittenMolecule(mol);
  // One record of code 0x38 and length 106 (0xEA), not a generic-data entry as well.
  EXPECT_NE(bytes.find(Bytes("38 EA")), std::string::npos);
  EXPECT_EQ(bytes.find("QZPrimarySubSearchScreen"), std::string::npos);
  QZGraphMolecule back;
  ASSERT_EQ(ReadMolecule(bytes, back), QZBReturn::Success);
  EXPECT_EQ(back.NumAtoms(), mol.NumAtoms());
  EXPECT_EQ(PrimaryOf(back).GetType(), screen.GetType());
  EXPECT_EQ(static_cast<const QZSystem::QZBitVector&>(PrimaryOf(back)), screen);

  // A second primary screen in the same molecule is refused.
  QZGraphMolecule again;
  ASSERT_EQ(ReadMolecule(bytes, again), QZBReturn::Success);
  // The 20 bytes are 00 91, the 17 letters of the name and one length byte. The remaining body has
  // the same layout in a primary screen record, so it can be fed to that reader.
  const std::string body = Written(screen).substr(20);  // past the explicit name and the length
  ASSERT_EQ(body.size(), 106u);
  auto in = Reading(body);
  EXPECT_EQ(QZPrimarySubSearchScreenReadFxn().Read(*in, again, body.size(), Handler()),
            QZBReturn::CheckFailed);
  // The control for the refusal above: the same bytes are accepted by a molecule that has no
  // primary screen yet, so it was the duplicate that was refused and not the body.
  QZGraphMolecule fresh;
  auto freshIn = Reading(body);
  EXPECT_EQ(QZPrimarySubSearchScreenReadFxn().Read(*freshIn, fresh, body.size(), Handler()),
            QZBReturn::Success);
  EXPECT_EQ(static_cast<const QZSystem::QZBitVector&>(PrimaryOf(fresh)), screen);
}

// Another build's screen is refused, with the warning, but the molecule around it is read.
TEST(QZBScreenRecords, AForeignPrimaryScreenIsDroppedAndTheMoleculeKept) {
  QZGraphMolecule mol;
  ASSERT_TRUE(QZSmilesToMolecule(mol, "CCN"));
  ASSERT_TRUE(QZSetPrimaryScreenData(mol, QZPrimaryScreenTag(), Primary(ScreenOf(1, "CCN"))));
  std::string bytes = WrittenMolecule(mol);
  // Steps over the code and the length byte to the start of the body. If the search fails, npos +
  // 2 wraps round to 1, and the next line tests for exactly that value before anything is
  // overwritten.
  const size_t body = bytes.find(Bytes("38 EA")) + 2;
  ASSERT_NE(body, std::string::npos + 2);
  // The version follows the four type bytes, high byte first, so 144 is written as 00 90 at
  // offsets 4 and 5.
  bytes[body + 4] = 0;  // other tables' 144 where our table version stood
  bytes[body + 5] = char(144);
  QZBTesting::Messages messages;
  QZGraphMolecule back;
  ASSERT_EQ(ReadMolecule(bytes, back), QZBReturn::Success);
  EXPECT_EQ(back.NumAtoms(), 3u);
  EXPECT_FALSE(back.HasData(QZPrimaryScreenTag()));
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{VersionMismatch});
}

TEST(QZBScreenRecords, PrimaryScreenIsLeftOutWhereTheMoleculeCannotCarryIt) {
  const QZPrimarySubSearchScreen primary = Primary(ScreenOf(1, "CCO"));
  QZFloatMCMol conformers;
  // This molecule has atoms and a proper screen, so only its being a multi-conformer molecule can
  // keep the screen out. The next one is of the class that does carry screens, but has no atoms.
  ASSERT_TRUE(QZSmilesToMolecule(conformers, "CCO"));
  ASSERT_TRUE(QZSetPrimaryScreenData(conformers, QZPrimaryScreenTag(), primary));
  QZGraphMolecule empty;
  ASSERT_TRUE(QZSetPrimaryScreenData(empty, QZPrimaryScreenTag(), primary));
  // An entry of another type under the tag is warned about and writes a typeless screen: nothing.
  QZGraphMolecule mistyped;
  ASSERT_TRUE(QZSmilesToMolecule(mistyped, "CCO"));
  mistyped.SetIntData(QZPrimaryScreenTag(), 7);
  for (const QZMolBase* mol : {static_cast<const QZMolBase*>(&conformers),
                               static_cast<const QZMolBase*>(&empty),
                               static_cast<const QZMolBase*>(&mistyped)}) {
    QZBTesting::Messages messages;
    auto out = Writing();
    // Leaving the screen out must still return true, as a false here would report a failed write
    // for a molecule that is otherwise fine.
    EXPECT_TRUE(QZPrimarySubSearchScreenWriteFxn().Write(*out, *mol, Handler()));
    EXPECT_EQ(out->Str(), "");
    // Checks both ways: the mistyped entry must give the warning, and the other two must be left
    // out without it.
    EXPECT_EQ(messages.Has("data type mismatch"), mol == &mistyped);
  }
}

}  // namespace qzbscreenrecords_test

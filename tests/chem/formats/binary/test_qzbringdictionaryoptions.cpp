// The ring dictionary creator options in the QZB format: the record's bytes, its flags, and options
// kept as generic data ("QZBaseQZ2DRingDictionaryCreatorOptions") by every handler made.
#include <gtest/gtest.h>

#include <string>  // for std::string

#include "chem/depict/qzringdictionaryoptions.h"       // for QZChem::QZ2DRingDictionaryCreatorOptions
#include "chem/formats/binary/qzbgenericdata.h"        // for QZSystem::QZBReadGenericData
#include "chem/formats/binary/qzbinaryiohandler.h"     // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbobjectdata.h"         // for QZSystem::QZBaseQZBWriteFxn
#include "chem/formats/binary/qzbreadrecord.h"         // for QZSystem::QZBReadRecord
#include "chem/formats/binary/qzbringdictionaryoptions.h"  // for QZChem::QZ2DRingDictionaryCreatorOptionsReadFxn
#include "foundation/qzcontainer.h"                    // for QZSystem::QZContainer
#include "foundation/qztags.h"                         // for QZSystem::QZGetTag
#include "tests/chem/formats/binary/qzbtesting.h"

namespace qzbringdictionaryoptions_test {

using QZBTesting::Bytes;
using QZBTesting::Hex;
using QZBTesting::Reading;
using QZBTesting::Writing;
using QZChem::QZ2DRingDictionaryCreatorOptions;
using QZSystem::QZBinaryIOHandler;
using QZSystem::QZBReturn;

namespace {

constexpr const char* kName = "QZ2DRingDictionaryCreatorOptions";
constexpr const char* kDataName = "QZBaseQZ2DRingDictionaryCreatorOptions";

// A handler as every molecule stream makes one: the default initialisers run on it.
QZBinaryIOHandler& Handler() {
  static QZBinaryIOHandler* handler = [] {
    auto* made = new QZBinaryIOHandler;
    QZBinaryIOHandler::RunDefaultInitializers(*made);
    return made;
  }();
  return *handler;
}

QZ2DRingDictionaryCreatorOptions Options(bool a, bool b, bool c, bool d) {
  QZ2DRingDictionaryCreatorOptions options;
  options.flag1 = a;
  options.flag2 = b;
  options.flag3 = c;
  options.flag4 = d;
  return options;
}

std::string Record(const std::string& payloadHex) {
  return Bytes("00 A0") + kName + Bytes(payloadHex);
}

TEST(QZBRingDictionaryOptions, DefaultRecordBytes) {
  const QZ2DRingDictionaryCreatorOptions defaults;
  EXPECT_EQ(defaults, Options(false, true, true, true));
  auto out = Writing();
  ASSERT_TRUE(QZSystem::QZBWriteAs(*out, defaults, Handler()));
  EXPECT_EQ(Hex(out->Str()), Hex(Record("84 66 74 74 74")));
  QZ2DRingDictionaryCreatorOptions read = Options(true, false, false, false);
  auto in = Reading(out->Str());
  ASSERT_EQ(QZSystem::QZBReadRecord(*in, read, Handler()), QZBReturn::Success);
  EXPECT_EQ(read, defaults);
}

TEST(QZBRingDictionaryOptions, OnlyLowerCaseTReadsAsTrue) {
  const struct {
    const char* what;
    const char* record;
    QZ2DRingDictionaryCreatorOptions want;
  } rows[] = {
      {"all true", "84 74 74 74 74", Options(true, true, true, true)},
      {"'T' and '1' are false", "84 54 31 74 66", Options(false, false, true, false)},
      {"a short payload leaves the missing flags false", "82 74 74",
       Options(true, true, false, false)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    QZ2DRingDictionaryCreatorOptions read;
    auto in = Reading(Record(row.record));
    ASSERT_EQ(QZSystem::QZBReadRecord(*in, read, Handler()), QZBReturn::Success);
    EXPECT_EQ(read, row.want);
  }
}

// A payload longer than four bytes is read whole, so that the next record starts where it should.
TEST(QZBRingDictionaryOptions, LongerPayloadKeepsTheStreamInStep) {
  const std::string bytes = Record("86 74 66 74 66 00 00") + Record("84 66 66 66 74");
  auto in = Reading(bytes);
  QZ2DRingDictionaryCreatorOptions first;
  QZ2DRingDictionaryCreatorOptions second;
  ASSERT_EQ(QZSystem::QZBReadRecord(*in, first, Handler()), QZBReturn::Success);
  ASSERT_EQ(QZSystem::QZBReadRecord(*in, second, Handler()), QZBReturn::Success);
  EXPECT_EQ(first, Options(true, false, true, false));
  EXPECT_EQ(second, Options(false, false, false, true));
  // A payload cut short by the end of the file is refused.
  auto cut = Reading(Record("84 74 74"));
  EXPECT_EQ(QZSystem::QZBReadRecord(*cut, first, Handler()), QZBReturn::IncorrectSize);
}

TEST(QZBRingDictionaryOptions, KeptAsGenericData) {
  QZSystem::QZContainer object;
  const uint32_t tag = QZSystem::QZGetTag("creator");
  object.AddTypedData(tag, Options(true, false, true, false));
  auto out = Writing();
  ASSERT_TRUE(QZSystem::QZBaseQZBWriteFxn<QZ2DRingDictionaryCreatorOptions>(kDataName)
                  .Write(*out, *object.GetImpl()->FindData(tag), Handler()));
  // The tag name "creator", then the whole options record.
  const std::string payload = Bytes("00 87") + "creator" + Record("84 74 66 74 66");
  ASSERT_EQ(payload.size(), 48u);  // one length byte: 0x80 | 48
  EXPECT_EQ(Hex(out->Str()), Hex(Bytes("00 A6") + kDataName + Bytes("B0") + payload));

  // Read twice into one object: two data under the tag.
  QZSystem::QZBaseQZBReadFxn<QZ2DRingDictionaryCreatorOptions> reader(kDataName);
  QZSystem::QZContainer read;
  for (int i = 0; i < 2; ++i) {
    auto in = Reading(payload);
    ASSERT_EQ(reader.Read(*in, read, payload.size(), Handler()), QZBReturn::Success);
  }
  size_t entries = 0;
  for (const QZSystem::QZBaseData* entry : read.GetImpl()->GetEntries()) {
    if (entry->GetTag() == tag) ++entries;
  }
  EXPECT_EQ(entries, 2u);
  EXPECT_EQ(read.GetTypedData<QZ2DRingDictionaryCreatorOptions>(tag),
            Options(true, false, true, false));

  // A payload of the tag name alone attaches the default options.
  const std::string nameOnly = Bytes("00 87") + "creator";
  QZSystem::QZContainer defaults;
  auto in = Reading(nameOnly);
  ASSERT_EQ(reader.Read(*in, defaults, nameOnly.size(), Handler()), QZBReturn::Success);
  EXPECT_EQ(defaults.GetTypedData<QZ2DRingDictionaryCreatorOptions>(tag),
            QZ2DRingDictionaryCreatorOptions());
}

TEST(QZBRingDictionaryOptions, WholeObjectRoundTrip) {
  QZSystem::QZContainer object;
  object.AddTypedData(QZSystem::QZGetTag("made with"), Options(false, false, true, true));
  auto out = Writing();
  ASSERT_TRUE(QZSystem::QZBWriteGenericData(*out, object, "", Handler()));
  QZSystem::QZContainer read;
  auto in = Reading(out->Str());
  ASSERT_EQ(QZSystem::QZBReadGenericData(*in, read, out->Str().size(), Handler()),
            QZBReturn::Success);
  EXPECT_EQ(read.GetTypedData<QZ2DRingDictionaryCreatorOptions>(QZSystem::QZGetTag("made with")),
            Options(false, false, true, true));
}

TEST(QZBRingDictionaryOptions, DatumOfAnotherTypeWritesNothing) {
  QZSystem::QZBaseDataT<int> other(QZSystem::QZGetTag("n"), 5);
  auto out = Writing();
  EXPECT_TRUE(QZSystem::QZBaseQZBWriteFxn<QZ2DRingDictionaryCreatorOptions>(kDataName)
                  .Write(*out, other, Handler()));
  EXPECT_EQ(out->Str(), "");
}

}  // namespace

}  // namespace qzbringdictionaryoptions_test

// The multi-conformer group record: the same molecule in its plain, gzip and zstd forms, the
// children in their order, compressed payloads that do not unpack, the nested "QZMolBase" group
// read into a multi-conformer molecule, the per-conformer records, and molecule streams of the
// formats 14 and 25 carrying the RDKit-embedded conformer set in every precision.
#include <gtest/gtest.h>

#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <utility>  // for std::pair
#include <vector>   // for std::vector

#include "chem/formats/binary/qzbconfdatarecords.h"  // for QZChem::QZMCMolConfSDDataReadFxn
#include "chem/formats/binary/qzbframing.h"          // for QZSystem::QZBMaxUncompressedLength
#include "chem/formats/binary/qzbinaryiohandler.h"   // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbmcmolgroup.h"
#include "chem/formats/binary/qzbmcmolrecords.h"     // for QZChem::QZMCMolConfEnergyWriteFxn
#include "chem/formats/binary/qzbmoldispatch.h"      // for QZChem::QZBReadMCMolRecord
#include "chem/formats/binary/qzbrecordio.h"         // for QZSystem::QZBReadRecordHeader
#include "chem/formats/dispatch/qzreadmolecule.h"    // for QZChem::QZReadMolecule
#include "chem/formats/dispatch/qzwritemolecule.h"   // for QZChem::QZWriteMolecule
#include "chem/io/qzformat.h"                        // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                     // for QZChem::qzmolistream
#include "chem/model/qzconfbase.h"                   // for QZChem::QZConfBase
#include "chem/model/qzgraphmolecule.h"              // for QZChem::QZGraphMolecule
#include "chem/model/qzmcmolecule.h"                 // for QZChem::QZFloatMCMol
#include "chem/model/qzmol.h"                        // for QZChem::QZMol
#include "chem/model/qzsddata.h"                     // for QZChem::QZAddSDData
#include "chem/model/qzsddatapair.h"                 // for QZChem::QZSDDataPair
#include "chem/formats/smiles/qzsmilesline.h"        // for QZChem::QZSmilesToMolecule
#include "foundation/qzcompress.h"                   // for QZPlatform::QZDecompressZstd
#include "foundation/qzhalffloat.h"                  // for QZPlatform::QZHalfFloat
#include "foundation/qziterhandle.h"                 // for QZSystem::QZIterHandle
#include "foundation/qztags.h"                       // for QZSystem::QZGetTag
#include "tests/chem/formats/binary/qzbconformerset.h"
#include "tests/chem/formats/binary/qzbmcmoltesting.h"
#include "tests/chem/formats/binary/qzbtesting.h"
#include "tests/foundation/qzcompresstesting.h"

namespace qzbmcmolgroup_test {

using namespace QZChem;
using QZBMCMolTesting::Confs;
using QZBMCMolTesting::CoordsOf;
using QZBMCMolTesting::ExpectSameConformers;
using QZBMCMolTesting::PayloadOf;
using QZBMCMolTesting::WriteSet;
using QZBMCMolTesting::Written;
using QZBTesting::Bytes;
using QZBTesting::Hex;
using QZBTesting::Reading;
using QZBTesting::Writing;
using QZSystem::QZBReturn;
using QZSystem::QZIterHandle;

size_t SDCount(const QZConfBase& conf) {
  size_t count = 0;
  // Counts by walking the pairs of this one conformer, so data on the molecule or on its other
  // conformers does not add to the result.
  for (QZIterHandle<QZSDDataPair> pair(QZGetSDDataPairs(conf)); pair; ++pair) ++count;
  return count;
}

// Ethanol with three conformers: a title, energies 0, -3.5 and 0, the second conformer titled and
// the third flat, SD data on the first.
std::unique_ptr<QZFloatMCMol> Ethanol() {
  auto mol = std::make_unique<QZFloatMCMol>();
  QZSmilesToMolecule(*mol, "CCO");
  mol->SetTitle("ethanol");
  // Sized by the highest atom index and not by the atom count, since coordinates are stored by
  // index, three to an atom.
  std::vector<float> coords(3 * mol->GetMaxAtomIdx());
  // Parsing leaves the molecule with a conformer of its own, so without this call the three added
  // below would come to four.
  mol->ClearConfs();
  for (int c = 0; c < 3; ++c) {
    // Quarters and small whole numbers have exact float values, so the tests can compare
    // coordinates with a tolerance of 0. Adding c makes the conformers differ, and a mix-up in
    // their order shows.
    for (size_t i = 0; i < coords.size(); ++i) coords[i] = 0.25f * float(i) + float(c);
    mol->NewConf(coords.data());
  }
  // Collected after the last NewConf, when all three conformers exist.
  const std::vector<QZConfBase*> confs = Confs(*mol);
  confs[1]->SetEnergy(-3.5);
  confs[1]->SetTitle("second");
  confs[2]->SetDimension(2);
  QZAddSDData(*confs[0], "origin", "made by hand");
  return mol;
}

QZBReturn ReadInto(const std::string& bytes, QZMCMolBase& mol) {
  QZSystem::QZBinaryIOHandler handler;
  // The flags pick the form that is written. Reading does not depend on them: this handler is
  // given plain, gzip and zstd records alike.
  handler.RegisterDefaults(false, false);
  auto in = Reading(bytes);
  return QZBReadMCMolRecord(*in, mol, handler);
}

// The names (or codes) of the records one after the other in bytes.
std::vector<std::string> ChildNames(const std::string& bytes) {
  std::vector<std::string> names;
  auto in = Reading(bytes);
  QZSystem::QZBRecordHeader header;
  // The loop ends at the first header that does not read, be it the end of the bytes or a damaged
  // record, so the callers compare the whole list of names.
  while (QZSystem::QZBReadRecordHeader(*in, header) == QZBReturn::Success) {
    names.push_back(header.name);
    std::string skipped;
    // The payload has to be consumed even though it is not used, or the next header would be read
    // from the middle of it.
    in->ReadString(skipped, header.length);
  }
  return names;
}

TEST(QZBMCMolGroup, TheThreeFormsReadBackAlike) {
  const auto mol = Ethanol();
  const struct {
    bool compress, zstd;
    uint8_t code;
  } rows[] = {{false, false, 11}, {true, false, 34}, {true, true, 55}};
  // The first byte is the record's code, and it alone tells the reader which unpacking to use: 11
  // for plain, 34 for gzip and 55 for zstd.
  for (const auto& row : rows) {
    SCOPED_TRACE(int(row.code));
    const std::string record = Written(*mol, row.compress, row.zstd);
    ASSERT_FALSE(record.empty());
    EXPECT_EQ(uint8_t(record[0]), row.code);
    QZFloatMCMol back;
    ASSERT_EQ(ReadInto(record, back), QZBReturn::Success);
    // A tolerance of 0 asks for equal coordinates: compression has to be lossless, and the plain
    // form stores the floats as they are.
    ExpectSameConformers(*mol, back, 0);
    // The SD entry of the first conformer travels in a record of its own, so it is checked
    // separately here.
    EXPECT_EQ(SDCount(*Confs(back)[0]), 1u);
  }
}

TEST(QZBMCMolGroup, CompressedPayloadsUnpackToThePlainPayload) {
  const auto mol = Ethanol();
  const std::string plain = PayloadOf(Written(*mol, false, false));
  // One function unpacks both forms and takes the method by name. The unpacked payloads are
  // compared, which leaves the packed bytes free to vary with the compression library.
  for (const auto& [zstd, method] : {std::pair{false, "gz"}, std::pair{true, "zstd"}}) {
    const std::string packed = PayloadOf(Written(*mol, true, zstd));
    std::string unpacked;
    ASSERT_TRUE(QZPlatform::QZDecompressZstd(unpacked, packed.data(), packed.size(), method));
    EXPECT_EQ(Hex(unpacked), Hex(plain)) << method;
  }
}

// Python's gzip module and the zstd command, independent of our streams, unpack the compressed
// records of the embedded set to exactly the plain record's payload.
TEST(QZBMCMolGroup, PythonGzipAndTheZstdCommandUnpackToThePlainPayload) {
  // Both programs are looked for up front, so a machine lacking one skips the test instead of
  // failing halfway.
  if (!QZCompressTesting::HaveProgram(QZCompressTesting::kPython) ||
      !QZCompressTesting::HaveProgram(QZCompressTesting::kZstd)) {
    GTEST_SKIP() << "needs " << QZCompressTesting::kPython << " and " << QZCompressTesting::kZstd;
  }
  const auto set = QZBConformerSet::Read<float>(std::string(QZ_TEST_DATA_DIR) +
                                                "/chem/formats/binary/conformers10.sdf");
  ASSERT_EQ(set.size(), 3u);
  for (const auto& mol : set) {
    SCOPED_TRACE(mol->GetMolTitle());
    const std::string plain = PayloadOf(Written(*mol, false, false));
    const auto gunzipped = QZCompressTesting::PythonGunzip(PayloadOf(Written(*mol, true, false)));
    ASSERT_TRUE(gunzipped.has_value());
    // The comparison is made inside EXPECT_TRUE, so a mismatch does not print two large binary
    // payloads.
    EXPECT_TRUE(*gunzipped == plain);
    // The -d and -c options decompress to standard output, where the filter collects the result,
    // and -q keeps progress text quiet.
    const auto unzstd = QZCompressTesting::RunFilter(
        std::string(QZCompressTesting::kZstd) + " -q -d -c", PayloadOf(Written(*mol, true, true)));
    ASSERT_TRUE(unzstd.has_value());
    EXPECT_TRUE(*unzstd == plain);
  }
}

TEST(QZBMCMolGroup, ChildrenComeInTheirOrder) {
  const auto mol = Ethanol();
  const std::string payload = PayloadOf(Written(*mol, false, false));
  // The order matters to a reader: the molecule has to come first so that the atoms exist, and the
  // conformers before the records that refer to them by position.
  const std::vector<std::string> expected = {"QZMolBase",  "QZMCMolCartConf", "QZConfSDData",
                                             "QZConfPOD",  "QZConfEnergy",    "QZConfDimension"};
  EXPECT_EQ(ChildNames(payload), expected);
  // The nested molecule record leaves coordinates and energies to the conformer records.
  auto in = Reading(payload);
  QZSystem::QZBRecordHeader header;
  ASSERT_EQ(QZSystem::QZBReadRecordHeader(*in, header), QZBReturn::Success);
  std::string nested;
  // The first child's payload is itself a row of records, so the same walk can list it.
  ASSERT_EQ(in->ReadString(nested, header.length), header.length);
  const std::vector<std::string> expectedNested = {"QZMolTitle", "QZMolCT"};
  EXPECT_EQ(ChildNames(nested), expectedNested);
}

// A zstd frame without a content size whose RLE blocks of 128 KiB each unpack past the limit:
// a few kilobytes standing for more than 64 MiB.
std::string ZstdBomb() {
  std::string frame = Bytes("28 B5 2F FD 00 38");
  // The division drops a remainder, so one extra block reaches the limit and the second goes past
  // it. For a limit of 64 MiB this makes 514 blocks of 4 bytes each, about 2 KiB in all.
  const uint32_t blocks = uint32_t(QZSystem::QZBMaxUncompressedLength / (128 * 1024)) + 2;
  for (uint32_t b = 0; b < blocks; ++b) {
    // A block header has the last-block flag in bit 0, the type in bits 1 and 2, where 1 means
    // RLE, and the size from bit 3 up. 131072 shifted by 3 with the type added is 0x100002, and
    // 0x100003 in the last block. It is stored as three bytes, low byte first.
    const uint32_t header = (128u * 1024u) << 3 | 1u << 1 | (b + 1 == blocks ? 1u : 0u);
    frame += char(header & 0xFF);
    frame += char(header >> 8 & 0xFF);
    frame += char(header >> 16 & 0xFF);
    // The one byte that an RLE block repeats, here 131072 times.
    frame += '\0';
  }
  return frame;
}

TEST(QZBMCMolGroup, CompressedPayloadsThatDoNotUnpackAreErrors) {
  const auto mol = Ethanol();
  const std::string gz = PayloadOf(Written(*mol, true, false));
  const std::string zstd = PayloadOf(Written(*mol, true, true));
  std::string emptyMember;
  // This is a well-formed gzip member that unpacks to no bytes. It is in the list because an empty
  // result is refused as well.
  ASSERT_TRUE(QZPlatform::QZCompressZstd(emptyMember, "", 0, "gz"));
  const struct {
    const char* why;
    const char* name;
    std::string payload;
  } rows[] = {
      {"plain bytes under the gzip name", "zQZMCMolBase", PayloadOf(Written(*mol, false, false))},
      {"a cut gzip member", "zQZMCMolBase", gz.substr(0, gz.size() / 2)},
      {"a gzip member of nothing", "zQZMCMolBase", emptyMember},
      {"a cut zstd frame", "zstdQZMCMolBase", zstd.substr(0, zstd.size() - 3)},
      {"gzip bytes under the zstd name", "zstdQZMCMolBase", gz},
      {"a zstd frame unpacking past the limit", "zstdQZMCMolBase", ZstdBomb()},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    auto out = Writing();
    // The outer record is framed properly with a matching length, so the header reads without
    // error and the failure has to come from unpacking the payload.
    ASSERT_TRUE(QZSystem::QZBWriteRecord(*out, row.name, row.payload));
    QZFloatMCMol back;
    QZBTesting::Messages messages;
    EXPECT_EQ(ReadInto(out->Str(), back), QZBReturn::CorruptHeader);
    EXPECT_TRUE(messages.Has("could not be decompressed"));
    // The payload is unpacked before the molecule is changed, so after a failure it is as it was
    // built: no atoms and the one conformer a new molecule has.
    EXPECT_EQ(back.NumAtoms(), 0u);
    EXPECT_EQ(back.NumConfs(), 1u);
  }
}

TEST(QZBMCMolGroup, AShortPayloadIsReported) {
  const std::string record = Written(*Ethanol(), false, false);
  QZFloatMCMol back;
  QZBTesting::Messages messages;
  // The header still announces the full length while four bytes are missing at the end. The group
  // reader reports this as IncorrectSize with a message of its own, apart from the CorruptHeader
  // of a payload that does not unpack.
  EXPECT_EQ(ReadInto(record.substr(0, record.size() - 4), back), QZBReturn::IncorrectSize);
  EXPECT_TRUE(messages.Has("Missing data for QZMCMolBase record"));
}

TEST(QZBMCMolGroup, TheNestedMoleculeGroupKeepsAConformer) {
  QZGraphMolecule single;
  QZSmilesToMolecule(single, "CCN");
  QZSystem::QZBinaryIOHandler handler;
  handler.RegisterDefaults(false, false);
  auto out = Writing();
  // Writing as QZMolBase produces the molecule group by itself, the same kind of record that is
  // nested first inside a multi-conformer group.
  ASSERT_TRUE(QZSystem::QZBWriteAs<QZMolBase>(*out, single, handler));
  const std::string record = out->Str();

  QZFloatMCMol cleared;
  // A cleared molecule can still take the record: the read succeeds and ends with the three atoms
  // of CCN and one conformer.
  cleared.Clear();
  EXPECT_EQ(ReadInto(record, cleared), QZBReturn::Success);
  EXPECT_EQ(cleared.NumAtoms(), 3u);
  EXPECT_EQ(cleared.NumConfs(), 1u);

  QZFloatMCMol emptied;
  QZSmilesToMolecule(emptied, "O");
  // Removing the active conformer leaves a molecule with none, which differs from a cleared one.
  // The read then returns CorruptHeader, but the molecule has a conformer again afterwards.
  emptied.DeleteConf(emptied.GetActive());
  ASSERT_EQ(emptied.NumConfs(), 0u);
  EXPECT_EQ(ReadInto(record, emptied), QZBReturn::CorruptHeader);
  EXPECT_EQ(emptied.NumConfs(), 1u);
}

TEST(QZBMCMolGroup, ConformerRecordsNameAConformerThatExists) {
  auto mol = Ethanol();
  QZSystem::QZBinaryIOHandler handler;
  // Conformer 5 of 0 to 2: the SD data entry "k" = "v" finds no conformer.
  auto in = Reading(Bytes("85 00 81 6B 81 76"));
  EXPECT_EQ(QZMCMolConfSDDataReadFxn().Read(*in, *mol, 6, handler), QZBReturn::NoParentClass);
  in = Reading(Bytes("82 00 81 6B 81 76"));
  EXPECT_EQ(QZMCMolConfSDDataReadFxn().Read(*in, *mol, 6, handler), QZBReturn::Success);
  EXPECT_EQ(SDCount(*Confs(*mol)[2]), 1u);
  // A position that is no length.
  in = Reading(Bytes("00 00 00 00 00 00 00 00 00 00 00"));
  EXPECT_EQ(QZMCMolConfPODReadFxn().Read(*in, *mol, 11, handler), QZBReturn::IncorrectSize);
}

TEST(QZBMCMolGroup, EnergiesAndDimensionsOnlyWhenOneDiffers) {
  auto mol = Ethanol();
  QZSystem::QZBinaryIOHandler handler;
  auto out = Writing();
  ASSERT_TRUE(QZMCMolConfEnergyWriteFxn().Write(*out, *mol, handler));
  // Code 30, length 18: marker 1, count 3, marker '?', then 0, -3.5 and 0.
  EXPECT_EQ(Hex(out->Str()), "1E 92 01 03 00 00 00 3F 00 00 00 00 00 00 60 C0 00 00 00 00");
  out = Writing();
  ASSERT_TRUE(QZMCMolConfDimensionWriteFxn().Write(*out, *mol, handler));
  // Code 33 with length 3: one byte per conformer in conformer order, so the flat third conformer
  // is the final 02.
  EXPECT_EQ(Hex(out->Str()), "21 83 03 03 02");

  for (QZConfBase* conf : Confs(*mol)) {
    // With all energies at 0 and all dimensions at 3 there is nothing to tell the conformers
    // apart. Both writers then return true and write no bytes, not even a header.
    conf->SetEnergy(0.0);
    conf->SetDimension(3);
  }
  out = Writing();
  ASSERT_TRUE(QZMCMolConfEnergyWriteFxn().Write(*out, *mol, handler));
  ASSERT_TRUE(QZMCMolConfDimensionWriteFxn().Write(*out, *mol, handler));
  EXPECT_EQ(out->Str(), "");
}

TEST(QZBMCMolGroup, RegistrationNamesTheWriterByCompression) {
  const struct {
    bool compress, zstd;
    const char* name;
  } rows[] = {{false, false, "QZMCMolBase"}, {true, false, "zQZMCMolBase"},
              {true, true, "zstdQZMCMolBase"}};
  for (const auto& row : rows) {
    QZSystem::QZBinaryIOHandler handler;
    handler.RegisterDefaults(row.compress, row.zstd);
    // The lookup goes by class, so there is one answer whichever form is registered, and its tag
    // name shows which it is. A null result would break the TagName call, hence the assertion in
    // between.
    const auto* writer = handler.FindWriter(QZSystem::QZTypeId<QZMCMolBase>);
    ASSERT_NE(writer, nullptr);
    EXPECT_STREQ(writer->TagName(), row.name);
  }
  EXPECT_STREQ(QZBMakeMCMolWriter(true, true, false)->TagName(), "zstdQZMCMolBase");
}

// A multi-conformer molecule kept as generic data travels whole.
TEST(QZBMCMolGroup, KeptMultiConformerMoleculesTravel) {
  QZGraphMolecule host;
  QZSmilesToMolecule(host, "C");
  const auto inner = Ethanol();
  // The tag number stands for the name within this process, so the same number finds the entry in
  // the molecule that is read back.
  const uint32_t tag = QZSystem::QZGetTag("qzb kept conformers");
  QZMol kept(1);
  ASSERT_TRUE(kept->CopyFrom(*inner, nullptr, nullptr));
  // Checked before writing, so a copy that lost conformers is not mistaken for a fault of the
  // format.
  ASSERT_EQ(kept->NumConfs(), 3u);
  host.AddTypedData(tag, kept);

  qzmolostream oms;
  ASSERT_TRUE(oms.openstring());
  // Written to memory and read from there; the format has to be set on both streams, as a string
  // has no file name to take it from.
  ASSERT_TRUE(oms.SetFormat(QZFormat::QZB));
  ASSERT_EQ(QZWriteMoleculeByFormat(oms, host), QZWriteResult::Done);
  qzmolistream ims;
  ASSERT_TRUE(ims.openstring(oms.GetString()));
  ASSERT_TRUE(ims.SetFormat(QZFormat::QZB));
  QZGraphMolecule back;
  ASSERT_TRUE(QZReadMoleculeLoop(ims, back));
  // HasData comes first because the line below dereferences the stored molecule.
  ASSERT_TRUE(back.HasData(tag));
  EXPECT_EQ(back.GetTypedData<QZMol>(tag)->NumConfs(), 3u);
}

template <class T>
std::vector<std::unique_ptr<QZMCMolOf<T>>> ReadSet(const std::string& bytes, uint32_t format) {
  std::vector<std::unique_ptr<QZMCMolOf<T>>> mols;
  qzmolistream ims;
  EXPECT_TRUE(ims.openstring(bytes));
  EXPECT_TRUE(ims.SetFormat(format));
  // A new molecule is made for each read, since the last one was moved into the vector. The one
  // whose read fails at the end is dropped and not returned.
  for (auto mol = std::make_unique<QZMCMolOf<T>>(); QZReadMolecule(ims, *mol);
       mol = std::make_unique<QZMCMolOf<T>>()) {
    mols.push_back(std::move(mol));
  }
  // The loop stops for an error as it does for the end of the data; the error count tells the two
  // apart.
  EXPECT_EQ(ims.GetErrorCount(), 0);
  return mols;
}

std::string ConformerSetPath() {
  return std::string(QZ_TEST_DATA_DIR) + "/chem/formats/binary/conformers10.sdf";
}

template <class T>
class QZBMCMolSet : public ::testing::Test {};
using Precisions = ::testing::Types<float, double, QZPlatform::QZHalfFloat>;
// The tests of this suite run once for each precision, with TypeParam as the coordinate type of
// both the written and the read molecules.
TYPED_TEST_SUITE(QZBMCMolSet, Precisions);

// Float and double conformers come back exactly; half floats within half precision (11 bits).
TYPED_TEST(QZBMCMolSet, EmbeddedConformersRoundTripInBothFormats) {
  const auto set = QZBConformerSet::Read<TypeParam>(ConformerSetPath());
  ASSERT_EQ(set.size(), 3u);
  std::vector<QZMCMolBase*> mols;
  for (const auto& mol : set) {
    ASSERT_EQ(mol->NumConfs(), 10u);
    // These pointers are borrowed from set, which has to stay alive until the molecules have been
    // written.
    mols.push_back(mol.get());
  }
  // Half precision has 11 significant bits, hence 1/2048, which is 2 to the power -11. For float
  // and double the 0 demands exact equality.
  const double tolerance = std::is_same_v<TypeParam, QZPlatform::QZHalfFloat> ? 1.0 / 2048 : 0;
  // The format alone selects the form: QZB starts with the plain code 11 and QZZ with the zstd
  // code 55.
  for (const auto& [format, code] : {std::pair{QZFormat::QZB, 11}, std::pair{QZFormat::QZZ, 55}}) {
    SCOPED_TRACE(format);
    const std::string bytes = WriteSet(mols, format);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(uint8_t(bytes[0]), code);
    const auto back = ReadSet<TypeParam>(bytes, format);
    ASSERT_EQ(back.size(), set.size());
    for (size_t m = 0; m < set.size(); ++m) ExpectSameConformers(*set[m], *back[m], tolerance);
  }
}

TEST(QZBMCMolStreams, FourteenToTwentyFiveToFourteenRenamesTheRecord) {
  auto set = QZBConformerSet::Read<float>(ConformerSetPath());
  ASSERT_FALSE(set.empty());
  std::vector<QZMCMolBase*> mols{set[0].get()};
  const std::string first = WriteSet(mols, QZFormat::QZB);
  auto fromFirst = ReadSet<float>(first, QZFormat::QZB);
  ASSERT_EQ(fromFirst.size(), 1u);
  // The molecule written here came from the first stream, so this step changes the form of the
  // record and not its content, and the packed stream has to be the shorter one.
  const std::string packed = WriteSet({fromFirst[0].get()}, QZFormat::QZZ);
  EXPECT_EQ(uint8_t(packed[0]), 55);
  EXPECT_LT(packed.size(), first.size());
  auto fromPacked = ReadSet<float>(packed, QZFormat::QZZ);
  ASSERT_EQ(fromPacked.size(), 1u);
  const std::string again = WriteSet({fromPacked[0].get()}, QZFormat::QZB);
  EXPECT_EQ(uint8_t(again[0]), 11);
  // Byte equality after two conversions is stricter than comparing coordinates: the order of the
  // child records and their headers has to survive too.
  EXPECT_EQ(Hex(again), Hex(first));
}

TEST(QZBMCMolStreams, SingleMoleculeReadsDeliverEveryConformer) {
  const auto mol = Ethanol();
  const std::string bytes = WriteSet({mol.get()}, QZFormat::QZB);
  qzmolistream ims;
  ASSERT_TRUE(ims.openstring(bytes));
  ASSERT_TRUE(ims.SetFormat(QZFormat::QZB));
  const std::vector<QZConfBase*> confs = Confs(*mol);
  // One stream serves all the reads. Reading into a single-conformer molecule takes one conformer
  // and leaves the stream on the next, so three reads go through the one record.
  for (QZConfBase* conf : confs) {
    QZGraphMolecule single;
    ASSERT_TRUE(QZReadMoleculeLoop(ims, single));
    EXPECT_EQ(CoordsOf(*conf), [&] {
      // Sized from the molecule just read, so a wrong number of atoms shows as a difference in
      // length.
      std::vector<double> coords(3 * single.GetMaxAtomIdx());
      single.GetCoords(coords.data());
      return coords;
    }());
    // The second read has to carry "second", the conformer's own title, and not the molecule's.
    EXPECT_STREQ(single.GetTitle(), conf->GetTitle());
  }
  QZGraphMolecule after;
  // After the third conformer the record is used up, and a fourth read fails instead of starting
  // again from the first.
  EXPECT_FALSE(QZReadMoleculeLoop(ims, after));
}

}  // namespace qzbmcmolgroup_test

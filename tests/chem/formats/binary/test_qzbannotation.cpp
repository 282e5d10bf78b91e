// Annotations through the QZB format: the "QZAnnotation" group record, an annotation kept as a
// value of a molecule ("QZBaseQZAnnotation"), empty annotations and unknown records inside one.
#include <gtest/gtest.h>

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string

#include "chem/formats/binary/qzannotation.h"         // for QZSystem::QZAnnotation
#include "chem/formats/binary/qzbannotationrecords.h"  // for QZSystem::QZBRegisterAnnotationFunctions
#include "chem/formats/binary/qzbgenericdata.h"        // for QZSystem::QZBWriteGenericData
#include "chem/formats/binary/qzbinaryiohandler.h"     // for QZSystem::QZBinaryIOHandler
#include "chem/model/qzgraphmolecule.h"                // for QZChem::QZGraphMolecule
#include "foundation/qztags.h"                         // for QZSystem::QZGetTag
#include "tests/chem/formats/binary/qzbtesting.h"

namespace qzbannotation_test {

using QZBTesting::Bytes;
using QZBTesting::Hex;
using QZBTesting::Reading;
using QZBTesting::Writing;
using QZSystem::QZAnnotation;
using QZSystem::QZBinaryIOHandler;
using QZSystem::QZBReturn;

namespace {

// A tag in explicit form and a record around a payload, both shorter than 128 bytes.
std::string Named(const std::string& name) {
  // The zero byte is built by count because a string literal would end at it. Named("note") gives
  // 00 84 6E 6F 74 65.
  return std::string(1, '\0') + static_cast<char>(0x80 | name.size()) + name;
}
// The tag must already be encoded, by Named or as a raw code byte; only the payload is counted in
// the length.
std::string Record(const std::string& tag, const std::string& payload) {
  return tag + static_cast<char>(0x80 | payload.size()) + payload;
}

// Null means that the object has no data, no entry of this name, or an entry of another type. The
// type test has to come before the static_cast, which checks nothing itself. The pointer refers to
// the value inside the object and must not outlive it.
const QZAnnotation* AnnotationUnder(const QZSystem::QZBase& object, const char* name) {
  const QZSystem::QZBaseData* entry = object.GetImpl()
                                          ? object.GetImpl()->FindData(QZSystem::QZGetTag(name))
                                          : nullptr;
  if (!entry || entry->GetDataType() != QZSystem::QZTypeId<QZAnnotation>) return nullptr;
  return &static_cast<const QZSystem::QZBaseDataT<QZAnnotation>&>(*entry).GetValue();
}

// gtest builds a new fixture for each test, so every test starts with its own handler on which
// just the annotation functions have been registered here.
class QZBAnnotation : public ::testing::Test {
 protected:
  QZBAnnotation() { EXPECT_TRUE(QZSystem::QZBRegisterAnnotationFunctions(handler)); }
  QZBinaryIOHandler handler;
};

TEST_F(QZBAnnotation, KeptByAMolecule) {
  QZAnnotation note;
  note.SetIntData(QZSystem::QZGetTag("n"), 5);
  QZChem::QZGraphMolecule mol;
  QZSystem::QZAddAnnotationData(mol, QZSystem::QZGetTag("note"), note);

  // Code 01 with length 10 (8A) holds the annotation's single value: the name n as 00 81 6E and,
  // at the end, the integer 5 as a little-endian word.
  const std::string pod = Bytes("01 8A 01 3F 00 81 6E 01 05 00 00 00");
  const std::string typed =
      Record(Named("QZBaseQZAnnotation"), Named("note") + Record(Named("QZAnnotation"), pod));
  // The value's bytes travel in the Q block under "!HandledQZBTag:note", not under the plain name.
  // Here typed is 54 bytes long, so its length byte is B6; the one-byte form holds only below 128.
  const std::string body = Bytes("01 3F") + Named("note") + Bytes("60") +
                           Named("!HandledQZBTag:note") + "Q" +
                           static_cast<char>(0x80 | typed.size()) + typed;
  auto out = Writing();
  ASSERT_TRUE(QZSystem::QZBWriteGenericData(*out, mol, "", handler));
  EXPECT_EQ(Hex(out->Str()), Hex(body));

  QZChem::QZGraphMolecule read;
  auto in = Reading(body);
  // Reading starts from the hand-built bytes, so this half does not depend on what the writer
  // produced.
  ASSERT_EQ(QZSystem::QZBReadGenericData(*in, read, body.size(), handler), QZBReturn::Success);
  const QZAnnotation* readNote = AnnotationUnder(read, "note");
  ASSERT_NE(readNote, nullptr);
  // The value must come back as a typed annotation with its integer, not as raw bytes kept under
  // the name.
  EXPECT_EQ(readNote->GetTypedData<int>(QZSystem::QZGetTag("n")), 5);
}

TEST_F(QZBAnnotation, AnEmptyAnnotationTravelsAsItsNameAlone) {
  QZSystem::QZContainer object;
  QZSystem::QZAddAnnotationData(object, QZSystem::QZGetTag("empty"), QZAnnotation());
  auto out = Writing();
  ASSERT_TRUE(QZSystem::QZBWriteGenericData(*out, object, "", handler));
  // The typed record ends after the name, with no "QZAnnotation" group behind it; its 28 bytes
  // give the length byte 9C.
  const std::string typed = Record(Named("QZBaseQZAnnotation"), Named("empty"));
  EXPECT_EQ(Hex(out->Str()), Hex(Bytes("01 3F") + Named("empty") + Bytes("60") +
                                 Named("!HandledQZBTag:empty") + "Q" +
                                 static_cast<char>(0x80 | typed.size()) + typed));
  QZSystem::QZContainer read;
  auto in = Reading(out->Str());
  ASSERT_EQ(QZSystem::QZBReadGenericData(*in, read, out->Str().size(), handler),
            QZBReturn::Success);
  const QZAnnotation* empty = AnnotationUnder(read, "empty");
  ASSERT_NE(empty, nullptr);
  // The annotation exists but has no data storage, so a caller must test GetImpl before going
  // through it, as AnnotationUnder does.
  EXPECT_EQ(empty->GetImpl(), nullptr);
}

TEST_F(QZBAnnotation, UnknownRecordsStayOnTheAnnotation) {
  // "QZAnnotation" holding an unnamed code 7 record; written back by nothing of the annotation's
  // own writers, but kept for whoever reads it.
  const std::string group = Record(Named("QZAnnotation"), Bytes("07 81 AA"));
  QZAnnotation annotation;
  auto in = Reading(group);
  ASSERT_EQ(QZSystem::QZBReadAnnotationRecord(*in, annotation, handler), QZBReturn::Success);
  ASSERT_TRUE(annotation.HasData(QZSystem::QZBUnknownDataTag()));
}

TEST_F(QZBAnnotation, ATypedRecordWhoseNameCannotBeReadFails) {
  QZBTesting::Messages messages;
  // The payload starts with an explicit name whose length runs past the payload.
  const std::string typed = Record(Named("QZBaseQZAnnotation"), Bytes("00 85 61 62"));
  const std::string body = Bytes("01 3F 00 81 61 60") + Named("!HandledQZBTag:a") + "Q" +
                           static_cast<char>(0x80 | typed.size()) + typed;
  QZSystem::QZContainer read;
  auto in = Reading(body);
  EXPECT_EQ(QZSystem::QZBReadGenericData(*in, read, body.size(), handler),
            QZBReturn::ReadTagFailed);
  // The failed read must not leave a half-built annotation under the name.
  EXPECT_EQ(AnnotationUnder(read, "a"), nullptr);
}

TEST_F(QZBAnnotation, CopiesAreDeep) {
  QZAnnotation annotation;
  annotation.SetIntData(QZSystem::QZGetTag("n"), 5);
  // CreateCopy hands over a new object that the caller owns, hence the unique_ptr.
  const std::unique_ptr<QZAnnotation> copy(annotation.CreateCopy());
  // The original changes after the copy was taken; if the two shared their data, the copy would
  // now give 6.
  annotation.SetIntData(QZSystem::QZGetTag("n"), 6);
  EXPECT_EQ(copy->GetTypedData<int>(QZSystem::QZGetTag("n")), 5);
  EXPECT_TRUE(copy->IsDataType(QZSystem::QZTypeId<QZAnnotation>));
  // The type test also accepts the base class, so a copy can be recognised as a QZBase too.
  EXPECT_TRUE(copy->IsDataType(QZSystem::QZTypeId<QZSystem::QZBase>));
}

}  // namespace

}  // namespace qzbannotation_test

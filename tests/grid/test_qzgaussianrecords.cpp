// Gaussians and their containers: the classes, the 30-byte payload, swapped items, refusals and
// round trips through a handler with the default registration.
#include "grid/qzgaussianrecords.h"

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string

#include <gtest/gtest.h>

#include "chem/formats/binary/qzbframing.h"         // for QZSystem::QZBWriteTag
#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbreadrecord.h"      // for QZSystem::QZBReadRecord, QZBWriteAs
#include "foundation/qztags.h"                      // for QZSystem::QZGetTag
#include "grid/qzgaussian.h"                        // for QZSystem::QZGaussian
#include "tests/chem/formats/binary/qzbtesting.h"
#include "tests/grid/qzgridrecordtesting.h"

namespace qzgaussianrecords_test {

using QZGridRecordTesting::Handler;
using QZBTesting::Bytes;
using QZBTesting::Hex;
using QZSystem::QZBReturn;
using QZSystem::QZGaussian;
using QZSystem::QZGaussianContainer;

// Writes through the base type, the same one the round-trip test reads with, so the handler finds
// its functions under QZGaussianBase. The result is the whole record, with name and length in
// front of the payload.
std::string Record(const QZSystem::QZGaussianBase& gaussian) {
  auto out = QZBTesting::Writing();
  EXPECT_TRUE(QZSystem::QZBWriteAs<QZSystem::QZGaussianBase>(*out, gaussian, Handler()));
  return out->Str();
}

// Payload bytes read as a "QZGaussian" record into gaussian.
QZBReturn ReadPayload(const std::string& payload, QZSystem::QZGaussianBase& gaussian) {
  // As the payload size is also the declared length, a shortened string tests the reader's own
  // size checks and not a mismatch between length and stream.
  auto in = QZBTesting::Reading(payload);
  return QZSystem::QZGaussianReadFxn().Read(*in, gaussian, payload.size(), Handler());
}

// No value here is zero. The payloads below consist mostly of zero items, so a test can tell a
// Gaussian that was overwritten from one left alone. The fractions are exact in binary and allow
// plain equality.
QZGaussian Sample() {
  QZGaussian gaussian;
  const float center[3] = {1.5f, -2, 3.25f};
  gaussian.SetCenter(center);
  gaussian.SetParameter1(0.5f);
  gaussian.SetParameter2(7);
  gaussian.SetIntParameter(-3);
  return gaussian;
}

// The payload is six items of five bytes, a type byte and a 4-byte value, so 6 * 5 = 30.
TEST(QZGaussianRecords, ADefaultGaussianIsThirtyBytes) {
  const std::string record = Record(QZGaussian());
  const std::string payload = record.substr(record.size() - 30);
  std::string expected;
  for (int i = 0; i < 6; ++i) expected += Bytes("01 00 00 00 00");
  EXPECT_EQ(Hex(payload), Hex(expected));
  // In front of the payload stand a zero byte, the name's length 10 as 0x8A, the name itself, and
  // the payload length 30 as 0x9E. Both lengths carry the 0x80 bit of the one-byte form.
  EXPECT_EQ(Hex(record.substr(0, record.size() - 30)), Hex(Bytes("00 8A") + "QZGaussian" + Bytes("9E")));
  // Starting from the sample shows that zeros in the payload are stored and not taken as absent
  // values.
  QZGaussian read = Sample();
  EXPECT_EQ(ReadPayload(payload, read), QZBReturn::Success);
  EXPECT_EQ(read.GetX(), 0.0f);
  EXPECT_EQ(read.GetIntParameter(), 0);
}

// The generic data is set by name and fetched by the tag of the same name, which shows that it
// travels inside the Gaussian's record along with the six values.
TEST(QZGaussianRecords, ValuesAndGenericDataRoundTrip) {
  QZGaussian gaussian = Sample();
  gaussian.SetIntDataByName("gaussian-mark", 11);
  QZGaussian read;
  auto in = QZBTesting::Reading(Record(gaussian));
  ASSERT_EQ(QZSystem::QZBReadRecord<QZSystem::QZGaussianBase>(*in, read, Handler()),
            QZBReturn::Success);
  float center[3];
  read.GetCenter(center);
  EXPECT_EQ(center[0], 1.5f);
  EXPECT_EQ(center[1], -2.0f);
  EXPECT_EQ(center[2], 3.25f);
  EXPECT_EQ(read.GetParameter1(), 0.5f);
  EXPECT_EQ(read.GetParameter2(), 7.0f);
  EXPECT_EQ(read.GetIntParameter(), -3);
  EXPECT_EQ(read.GetTypedData<int>(QZSystem::QZGetTag("gaussian-mark")), 11);
}

// Byte order belongs to each item and not to the payload as a whole. Here the first and third
// items are reversed while the other four are little-endian, so the reader has to look at the type
// byte again for each one.
TEST(QZGaussianRecords, SwappedItemsAreReversed) {
  // parameter 1 = 1.0f stored big-endian (0x81), the int parameter 7 big-endian (0x41).
  const std::string payload = Bytes("81 3F 80 00 00  01 00 00 00 00  41 00 00 00 07") +
                              Bytes("01 00 00 00 00  01 00 00 00 00  01 00 00 00 00");
  QZGaussian read;
  ASSERT_EQ(ReadPayload(payload, read), QZBReturn::Success);
  EXPECT_EQ(read.GetParameter1(), 1.0f);
  EXPECT_EQ(read.GetIntParameter(), 7);
}

// The reader has to check the whole payload before it stores anything. In the first case four good
// items come before the bad type byte of the fifth, and parameter 1 must still be 0.5 and not the
// zero from the first item. The two short payloads hold one complete item, followed by three stray
// bytes or by nothing.
TEST(QZGaussianRecords, BadItemsLeaveTheGaussianUnchanged) {
  std::string wrongKind;
  for (int i = 0; i < 6; ++i) wrongKind += Bytes(i == 4 ? "02 00 00 00 00" : "01 00 00 00 00");
  const struct {
    std::string payload;
    QZBReturn result;
  } cases[] = {
      {wrongKind, QZBReturn::CheckFailed},
      {Bytes("01 00 00 00 00 01 00 00"), QZBReturn::IncorrectSize},  // a short value
      {Bytes("01 00 00 00 00"), QZBReturn::IncorrectSize},           // missing type bytes
  };
  for (const auto& c : cases) {
    // A fresh sample for each case keeps one failure from hiding another. A default Gaussian would
    // not do, since its zeros equal those in the payloads.
    QZGaussian read = Sample();
    EXPECT_EQ(ReadPayload(c.payload, read), c.result) << Hex(c.payload);
    EXPECT_EQ(read.GetParameter1(), 0.5f);
    EXPECT_EQ(read.GetX(), 1.5f);
  }
}

// Clear drops the generic data and leaves the centre and parameters as they were. The copy is
// taken first and must keep its own generic data afterwards.
TEST(QZGaussianRecords, ClearKeepsTheValuesAndCopiesAreDeep) {
  QZGaussian gaussian = Sample();
  gaussian.SetIntDataByName("gaussian-mark", 1);
  // CreateCopy hands over a new object that the caller has to delete.
  const std::unique_ptr<QZGaussian> copy(gaussian.CreateCopy());
  gaussian.Clear();
  EXPECT_FALSE(gaussian.HasDataByName("gaussian-mark"));
  EXPECT_EQ(gaussian.GetY(), -2.0f);
  EXPECT_TRUE(copy->HasDataByName("gaussian-mark"));
  EXPECT_EQ(copy->GetParameter2(), 7.0f);
  // A null centre is ignored, and the three coordinates stay.
  gaussian.SetCenter(nullptr);
  EXPECT_EQ(gaussian.GetZ(), 3.25f);
  EXPECT_TRUE(gaussian.IsDataType(QZSystem::QZTypeId<QZSystem::QZBase>));
  // QZGaussian derives from QZGaussianBase, yet the type test does not accept that base. Code that
  // needs to recognise a Gaussian cannot ask IsDataType for it.
  EXPECT_FALSE(gaussian.IsDataType(QZSystem::QZTypeId<QZSystem::QZGaussianBase>));
}

std::string ContainerRecord(const QZGaussianContainer& container) {
  auto out = QZBTesting::Writing();
  EXPECT_TRUE(QZSystem::QZBWriteAs<QZSystem::QZGaussianContainerBase>(*out, container, Handler()));
  return out->Str();
}

// The int parameter of each Gaussian is its index, so the check at the end proves the order as
// well as the count.
TEST(QZGaussianRecords, ContainersRoundTripInOrder) {
  QZGaussianContainer container;
  for (int i = 0; i < 3; ++i) {
    QZGaussian gaussian = Sample();
    gaussian.SetIntParameter(i);
    container.AddGaussian(gaussian);
  }
  container.SetStringDataByName("container-mark", "held");
  QZGaussianContainer read;
  auto in = QZBTesting::Reading(ContainerRecord(container));
  ASSERT_EQ(QZSystem::QZBReadRecord<QZSystem::QZGaussianContainerBase>(*in, read, Handler()),
            QZBReturn::Success);
  ASSERT_EQ(read.NumGaussians(), 3u);
  // The caller owns the iterator. The count is asserted first because the loop below would also
  // pass over an empty container.
  const std::unique_ptr<QZSystem::QZIterBase<QZSystem::QZGaussianBase>> it(read.GetGaussians());
  for (int i = 0; it->IsValid(); ++*it, ++i) EXPECT_EQ((*it)->GetIntParameter(), i);
  EXPECT_EQ(read.GetStringData("container-mark"), "held");
}

// The container's payload opens with one 5-byte item holding the count, and the Gaussian records
// follow it. Type byte 0x01 is little-endian and 0x41 big-endian, while 0x02 is refused. A count
// cut to three bytes gives CheckFailed here, where a single Gaussian gives IncorrectSize.
TEST(QZGaussianRecords, ContainerCountsAndFailures) {
  QZSystem::QZGaussianContainerReadFxn reader;
  const auto read = [&](const std::string& payload, QZGaussianContainer& container) {
    auto in = QZBTesting::Reading(payload);
    return reader.Read(*in, container, payload.size(), Handler());
  };
  QZGaussianContainer empty;
  EXPECT_EQ(read(Bytes("01 00 00 00 00"), empty), QZBReturn::Success);
  EXPECT_EQ(empty.NumGaussians(), 0u);
  EXPECT_EQ(read(Bytes("02 00 00 00 00"), empty), QZBReturn::CheckFailed);
  EXPECT_EQ(read(Bytes("01 00 00"), empty), QZBReturn::CheckFailed);
  // A count of two with one Gaussian present: the first stays, the missing one fails the read.
  const std::string one = Record(Sample());
  QZGaussianContainer partial;
  // A failed container read is not rolled back, so a caller that gets an error may hold some of
  // the records. Only the failure is checked, not which code it gives.
  EXPECT_NE(read(Bytes("41 00 00 00 02") + one, partial), QZBReturn::Success);
  EXPECT_EQ(partial.NumGaussians(), 1u);
  // A hostile count costs no more than the records that are there.
  QZGaussianContainer hostile;
  EXPECT_NE(read(Bytes("01 FF FF FF FF") + one, hostile), QZBReturn::Success);
  EXPECT_EQ(hostile.NumGaussians(), 1u);
}

}  // namespace qzgaussianrecords_test

// The "QZExprBase" record byte for byte: what each expression kind writes, what each payload
// reads back as (missing bytes, the other byte order, unknown kinds, operators without operands),
// the nodes the writer refuses (recursive patterns, kinds without a coding, values the record would
// change) and records cut short or corrupted.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "chem/formats/binary/qzbexprrecord.h"
#include "chem/formats/binary/qzbinaryiohandler.h"
#include "chem/formats/binary/qzbreturn.h"
#include "chem/query/qzexpratom.h"
#include "chem/query/qzexprbond.h"
#include "chem/query/qzexprfused.h"
#include "foundation/qzbitvector.h"
#include "foundation/qzerrorhandlerimpl.h"
#include "tests/chem/formats/binary/qzbtesting.h"
#include "tests/chem/query/qzexprtesting.h"
#include "tests/chem/query/qzexprtreetesting.h"
#include "tests/foundation/qzerrortesting.h"

namespace qzbexprrecord_test {

using QZBTesting::Bytes;
using QZBTesting::Hex;
using QZChem::QZExprBase;
using QZSystem::QZBReturn;
using namespace QZExprTreeTesting;

// A whole "QZExprBase" record around a payload given in hexadecimal (payloads under 128 bytes).
std::string Record(const std::string& payload) {
  const std::string body = Bytes(payload);
  return Bytes("00 8A") + "QZExprBase" + std::string(1, static_cast<char>(0x80 | body.size())) +
         body;
}
std::string RecordHex(const std::string& payload) { return Hex(Record(payload)); }
// A payload made of a kind byte and nested records, as hexadecimal text.
std::string Nest(const std::string& kind, std::initializer_list<std::string> operands) {
  std::string hex = kind;
  for (const std::string& operand : operands) hex += " " + RecordHex(operand);
  return hex;
}

QZSystem::QZBinaryIOHandler& Handler() {
  static QZSystem::QZBinaryIOHandler handler;
  static const bool registered = handler.RegisterDefaults(false, false);
  (void)registered;
  return handler;
}

// The bytes written for expr, empty when the write failed (and then nothing may have been written).
std::string Written(const QZExprBase& expr) {
  auto stream = QZBTesting::Writing();
  const bool written = QZChem::QZBWriteAsExpr(*stream, expr, Handler());
  const std::string bytes = stream->Str();
  EXPECT_TRUE(written || bytes.empty()) << "a refused write left bytes behind";
  return written ? bytes : std::string();
}

struct ReadBack {
  QZBReturn result;
  Expr tree;
};

ReadBack Read(const std::string& bytes) {
  const auto stream = QZBTesting::Reading(bytes);
  QZExprBase* tree = nullptr;
  const QZBReturn result = QZChem::QZBReadExprRecord(*stream, tree, Handler());
  return {result, Expr(tree)};
}

struct Coding {
  std::function<Expr()> make;
  std::string payload;    // after the record header
  std::string readsBack;  // the tree read from it, as Describe gives it
};

// Every kind with a coding; values outside a byte keep their low byte.
const std::vector<Coding>& Codings() {
  static const std::vector<Coding> codings = {
      {[] { return Elem(6); }, "05 06", "#6"},
      {[] { return Make<QZChem::QZChargeExpr>(-1); }, "0B FF", "charge(-1)"},
      {[] { return Make<QZChem::QZStringTypeExpr>(std::string("N.am")); }, "1C 84 4E 2E 61 6D",
       "type(N.am)"},
      {[] { return Make<QZChem::QZMassExpr>(300); }, "08 2C", "mass(44)"},
      {[] { return Make<QZChem::QZMassExpr>(13); }, "08 0D", "mass(13)"},
      {[] { return Make<QZChem::QZIntTypeExpr>(300); }, "1B 01 2C 01 00 00", "int(300)"},
      {[] { return Make<QZChem::QZIntTypeExpr>(-2); }, "1B 01 FE FF FF FF", "int(-2)"},
      {[] { return Make<QZChem::QZSymClassExpr>(70000); }, "1D 01 70 11 01 00", "sym(70000)"},
      {[] { return Not(Arom(true)); }, Nest("03", {"07 01"}), "!arom(1)"},
      {[] { return And(Elem(6), Make<QZChem::QZChargeExpr>(-1)); }, Nest("01", {"05 06", "0B FF"}),
       "(#6 & charge(-1))"},
      {[] { return Or(Const(), Edge()); }, Nest("02", {"04", "17"}), "(* | default)"},
      {[] { return Const(); }, "04", "*"},
      {[] { return AromElem(true, 7); }, "06 07 01", "aromelem(1,7)"},
      {[] { return AromElem(false, 6); }, "06 06 00", "aromelem(0,6)"},
      {[] { return Arom(false); }, "07 00", "arom(0)"},
      {[] { return Make<QZChem::QZHCountExpr>(3, 3); }, "09 03", "h(3,3)"},
      {[] { return Make<QZChem::QZHCountExpr>(-1, -1); }, "09 FF", "h(-1,-1)"},
      {[] { return Make<QZChem::QZMinHCountExpr>(2); }, "0A 02", "minh(2)"},
      {[] { return Make<QZChem::QZChargeExpr>(3); }, "0B 03", "charge(3)"},
      {[] { return Make<QZChem::QZConnectExpr>(4); }, "0C 04", "connect(4)"},
      {[] { return Make<QZChem::QZDegreeExpr>(3); }, "0D 03", "degree(3)"},
      {[] { return Make<QZChem::QZHvyDegreeExpr>(2); }, "0D 02", "degree(2)"},
      {[] { return Make<QZChem::QZMinDegreeExpr>(1); }, "0E 01", "mindegree(1)"},
      {[] { return Make<QZChem::QZImplicitExpr>(2); }, "0F 02", "implicit(2)"},
      {[] { return Ring(false); }, "10 00", "ring(0)"},
      {[] { return Ring(true); }, "10 01", "ring(1)"},
      {[] { return Make<QZChem::QZSizeExpr>(6, true); }, "11 06", "size(6,1)"},
      {[] { return Make<QZChem::QZSizeExpr>(-1, true); }, "11 FF", "size(-1,1)"},
      {[] { return Make<QZChem::QZRingBondCountExpr>(3); }, "12 03", "ringbonds(3)"},
      {[] { return Make<QZChem::QZValenceExpr>(4); }, "13 04", "valence(4)"},
      {[] { return Make<QZChem::QZHybExpr>(2); }, "14 02", "hyb(2)"},
      {[] { return Make<QZChem::QZStereoExpr>(1); }, "16 01", "stereo(1)"},
      {[] { return Edge(); }, "17", "default"},
      {[] { return Order(2); }, "18 02", "order(2)"},
      {[] { return Make<QZChem::QZMetalExpr>(); }, "19", "metal"},
      {[] { return Make<QZChem::QZHalogenExpr>(); }, "1A", "halogen"},
  };
  return codings;
}

TEST(QZBExprRecord, EveryKindWritesItsBytes) {
  for (const Coding& coding : Codings()) {
    SCOPED_TRACE(coding.readsBack);
    const Expr expr = coding.make();
    EXPECT_EQ(Hex(Written(*expr)), RecordHex(coding.payload));
  }
}

TEST(QZBExprRecord, EveryKindReadsBack) {
  for (const Coding& coding : Codings()) {
    SCOPED_TRACE(coding.readsBack);
    const ReadBack back = Read(Record(coding.payload));
    EXPECT_EQ(back.result, QZBReturn::Success);
    EXPECT_EQ(QZExprTesting::Describe(back.tree.get()), coding.readsBack);
  }
}

// Payloads no writer of ours gives: bytes missing at the end, the other byte order, texts cut
// short or holding a zero byte, kinds without a coding and operators without their operands.
TEST(QZBExprRecord, PayloadsOfOtherWritersAndOddEnds) {
  const struct {
    std::string payload;
    std::string readsBack;
  } cases[] = {
      {"10", "ring(1)"},
      {"07", "arom(1)"},
      {"05", "#-1"},
      {"06 07", "aromelem(1,7)"},
      {"09", "h(-1,-1)"},
      {"0B 80", "charge(-128)"},
      {"05 FF", "#255"},
      {"1B 00 00 00 01 2C", "int(300)"},
      {"1D 07 00 00 00 05", "sym(5)"},
      {"1C 86 4E 2E", "type(N.)"},
      {"1C 83 41 00 42", "type(A)"},
      {Nest("01", {"05 06", "05 07"}), "(#6 & #7)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.payload);
    const ReadBack back = Read(Record(c.payload));
    EXPECT_EQ(back.result, QZBReturn::Success);
    EXPECT_EQ(QZExprTesting::Describe(back.tree.get()), c.readsBack);
  }
}

// A record the reader cannot turn into a tree fails with a warning: read as a success, it would
// leave its query atom or bond without a tree, and that matches every target.
TEST(QZBExprRecord, RecordsWithoutATreeFailToRead) {
  const std::string noCoding = "unable to read QZExprBase -- expression kind ";
  const struct {
    std::string payload;
    QZBReturn result;
    std::string warning;
  } cases[] = {
      {"00", QZBReturn::NoParentClass, noCoding + "0 has no coding"},
      {"1E", QZBReturn::NoParentClass, noCoding + "30 has no coding"},
      {"1F 01", QZBReturn::NoParentClass, noCoding + "31 has no coding"},
      {"29", QZBReturn::NoParentClass, noCoding + "41 has no coding"},
      {"1C 80", QZBReturn::NoParentClass,
       "unable to read QZExprBase -- a type expression without its text"},
      {"1B 01 2C 01", QZBReturn::IncorrectSize,
       "unable to read QZExprBase -- the record ends inside the 4-byte value of expression kind "
       "27"},
      {Nest("01", {"29", "05 06"}), QZBReturn::NoParentClass, noCoding + "41 has no coding"},
      {Nest("03", {"2A 06"}), QZBReturn::NoParentClass, noCoding + "42 has no coding"},
      // An operand record of another name is passed over by the dispatch and gives no tree.
      {"03 00 83 61 62 63 81 00", QZBReturn::NoParentClass,
       "unable to read QZExprBase -- an operand record holds no expression"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.payload);
    QZBTesting::Messages messages;
    const ReadBack back = Read(Record(c.payload));
    EXPECT_EQ(back.result, c.result);
    EXPECT_EQ(back.tree, nullptr);
    EXPECT_TRUE(messages.Has(c.warning)) << ::testing::PrintToString(messages.Texts());
  }
  // Operators short of an operand fail with the result of the missing record.
  for (const std::string& payload : {std::string("03"), Nest("01", {"05 06"})}) {
    SCOPED_TRACE(payload);
    QZBTesting::Messages quiet;
    const ReadBack back = Read(Record(payload));
    EXPECT_NE(back.result, QZBReturn::Success);
    EXPECT_EQ(back.tree, nullptr);
  }
}

TEST(QZBExprRecord, RecursivePatternsAreRefusedAndSkipped) {
  std::vector<Expr> refused;
  refused.push_back(Recursive(Elem(6), Elem(8), Order(1)));
  refused.push_back(And(Elem(6), Not(Recursive(Elem(6), Elem(8), Order(1)))));
  for (const Expr& expr : refused) {
    QZBTesting::Messages messages;
    EXPECT_EQ(Written(*expr), "");
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{
                                    "unable to write QZExprBase -- recursive expressions cannot "
                                    "be stored"});
  }
  // A stored one reads as nothing, with a warning (errors are left fatal here) and result 1, and
  // the next record is read.
  const auto stream = QZBTesting::Reading(Record("15") + Record("05 07"));
  QZErrorTesting::RecordingHandler recorder;
  QZExprBase* tree = nullptr;
  {
    const QZErrorTesting::ScopedHandler scope(recorder);
    EXPECT_EQ(QZChem::QZBReadExprRecord(*stream, tree, Handler()), QZBReturn::NoParentClass);
  }
  EXPECT_EQ(tree, nullptr);
  const std::vector<QZErrorTesting::Message> expected = {
      {QZSystem::QZErrorLevel::Warning,
       "unable to read QZExprBase -- recursive expressions are not stored, the expression is "
       "skipped"}};
  EXPECT_EQ(recorder.Messages(), expected);
  EXPECT_EQ(QZChem::QZBReadExprRecord(*stream, tree, Handler()), QZBReturn::Success);
  const Expr next(tree);
  EXPECT_EQ(QZExprTesting::Describe(next.get()), "#7");
}

TEST(QZBExprRecord, NodesTheRecordWouldChangeAreRefused) {
  const std::string unknown = "attempt to write unknown expression to QZBinary file";
  const std::string text =
      "unable to write QZExprBase -- an empty type text or one with a zero byte cannot be stored";
  const struct {
    std::function<Expr()> make;
    std::string warning;
  } cases[] = {
      {[] { return Make<QZChem::QZRingElemExpr>(6, true); }, unknown},
      {[] { return Make<QZChem::QZAromBondOrderExpr>(1, true); }, unknown},
      {[] { return Make<QZChem::QZAllowedElementsExpr>(QZSystem::QZBitVector()); }, unknown},
      {[] { return Or(Elem(6), Make<QZChem::QZElemChargeExpr>(7, 1)); }, unknown},
      {[] { return Make<QZChem::QZHCountExpr>(1, 3); },
       "unable to write QZExprBase -- a hydrogen count range cannot be stored"},
      {[] { return Make<QZChem::QZStringTypeExpr>(std::string()); }, text},
      {[] { return Make<QZChem::QZStringTypeExpr>(std::string("N\0am", 4)); }, text},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.warning);
    const Expr expr = c.make();
    QZBTesting::Messages messages;
    EXPECT_EQ(Written(*expr), "");
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.warning});
  }
}

TEST(QZBExprRecord, TreesDeeperThanTheReaderTakesAreRefused) {
  const Expr deepest = LeftChain(QZChem::QZBMaxExprDepth - 1, [] { return Elem(6); });
  EXPECT_NE(Written(*deepest), "");
  const Expr deeper = LeftChain(QZChem::QZBMaxExprDepth, [] { return Elem(6); });
  QZBTesting::Messages messages;
  EXPECT_EQ(Written(*deeper), "");
  EXPECT_TRUE(
      messages.Has("unable to write QZExprBase -- expression nested deeper than 62 levels"));
}

// Every prefix of a record ends with a clean result; a nested record that claims more than its
// parent holds, or has no readable tag, fails the node.
TEST(QZBExprRecord, CutAndCorruptedRecordsEndCleanly) {
  const Expr expr = And(Or(Elem(6), Make<QZChem::QZStringTypeExpr>(std::string("C.ar"))),
                        Not(Make<QZChem::QZIntTypeExpr>(7)));
  const std::string bytes = Written(*expr);
  ASSERT_FALSE(bytes.empty());
  QZBTesting::Messages messages;
  for (size_t size = 0; size < bytes.size(); ++size) {
    const ReadBack back = Read(bytes.substr(0, size));
    EXPECT_NE(back.result, QZBReturn::Success) << size;
    EXPECT_EQ(back.tree, nullptr) << size;
  }
  EXPECT_EQ(QZExprTesting::Describe(Read(bytes).tree.get()),
            "((#6 | type(C.ar)) & !int(7))");

  const ReadBack claimsTooMuch =
      Read(Record("03 00 8A 51 5A 45 78 70 72 42 61 73 65 85 05 06"));
  EXPECT_NE(claimsTooMuch.result, QZBReturn::Success);
  EXPECT_EQ(claimsTooMuch.tree, nullptr);
  const ReadBack badTag = Read(Record("03 00 00 05 06"));
  EXPECT_NE(badTag.result, QZBReturn::Success);
  EXPECT_EQ(badTag.tree, nullptr);
  // The record's own length is more than the stream holds.
  EXPECT_EQ(Read(Bytes("00 8A") + "QZExprBase" + Bytes("90 05 06")).result,
            QZBReturn::IncorrectSize);
}

}  // namespace qzbexprrecord_test

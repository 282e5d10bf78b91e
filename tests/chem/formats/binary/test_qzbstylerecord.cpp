// The style list record: molecules with deleted atoms carry their styles through QZB streams,
// multi-conformer molecules through the multi-conformer record functions, one record per
// molecule; empty, cut and invalid payloads, and the old style records kept as unknown records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chem/formats/binary/qzbinaryiohandler.h"
#include "chem/formats/binary/qzbmoldispatch.h"
#include "chem/formats/binary/qzbmolsequence.h"
#include "chem/formats/binary/qzbstylerecord.h"
#include "chem/formats/dispatch/qzreadmolecule.h"
#include "chem/formats/dispatch/qzwritemolecule.h"
#include "chem/io/qzformat.h"
#include "chem/io/qzmolstream.h"
#include "chem/model/qzconfbase.h"
#include "chem/model/qzmcmolecule.h"
#include "chem/styles/qzstylelist.h"
#include "foundation/qziterhandle.h"
#include "tests/chem/formats/binary/qzbtesting.h"
#include "tests/chem/styles/qzstyletesting.h"

namespace qzbstylerecord_test {

using namespace QZChem;
using QZBTesting::Bytes;
using QZBTesting::Hex;
using QZSystem::QZBReturn;
using QZSystem::QZIterHandle;
namespace Property = QZChem::QZStyleProperty;

// Returns an empty string when the write does not end in Done, so a caller that needs the bytes
// has to check for that first.
std::string WriteStream(QZMolBase& mol) {
  qzmolostream oms;
  EXPECT_TRUE(oms.openstring());
  EXPECT_TRUE(oms.SetFormat(QZFormat::QZB));
  if (QZWriteMoleculeByFormat(oms, mol) != QZWriteResult::Done) return "";
  return oms.GetString();
}

// Failures are recorded with EXPECT only, so the caller gets a molecule even after a failed read,
// and its own comparisons then run on whatever was filled in.
std::unique_ptr<QZGraphMolecule> ReadStream(const std::string& bytes) {
  qzmolistream ims;
  EXPECT_TRUE(ims.openstring(bytes));
  EXPECT_TRUE(ims.SetFormat(QZFormat::QZB));
  auto mol = std::make_unique<QZGraphMolecule>();
  EXPECT_TRUE(QZReadMoleculeLoop(ims, *mol));
  return mol;
}

// The search resumes one byte after each hit, so overlapping matches count too: "aa" is found
// three times in "aaaa".
size_t Count(const std::string& bytes, const std::string& part) {
  size_t count = 0;
  for (size_t at = bytes.find(part); at != std::string::npos; at = bytes.find(part, at + 1)) ++count;
  return count;
}

// Atoms come first and conformers after them, an order that Dress and IDs both rely on. The
// pointers are borrowed from the molecule, so the list has to be taken again after an atom is
// deleted.
std::vector<QZSystem::QZBase*> Styled(QZMolBase& mol) {
  std::vector<QZSystem::QZBase*> elements;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) elements.push_back(&**atom);
  if (auto* multi = dynamic_cast<QZMCMolBase*>(&mol)) {
    for (QZIterHandle<QZConfBase> conf(multi->GetConfs()); conf; ++conf) elements.push_back(&**conf);
  }
  return elements;
}

// The ids are listed by position among the remaining elements, not by atom index, so two molecules
// compare equal even if only one of them still has a gap where an atom was deleted.
std::vector<uint32_t> IDs(QZMolBase& mol) {
  std::vector<uint32_t> ids;
  for (QZSystem::QZBase* element : Styled(mol)) ids.push_back(QZGetStyleID(*element));
  return ids;
}

// The second atom deleted; the first and fourth remaining atoms, and with conformers the last
// one, carry styles.
void Dress(QZMolBase& mol) {
  // The deletion comes before Styled() is called, so the positions used below count remaining
  // atoms only. At least five atoms are needed at the start, because elements[3] is read without a
  // check.
  QZIterHandle<QZAtomBase> atoms(mol.GetAtoms());
  ++atoms;
  mol.DeleteAtom(&**atoms);
  QZ3DMolStyle labelled = QZStyleTesting::StyleWith(Property::LabelType, 27);
  QZStyleColorer colorer(3);
  colorer.AddColor(-7, QZSystem::QZColor{1, 2, 3});
  labelled.SetColorer(Property::LabelColorer, colorer);
  QZSetStyleList(mol, {QZStyleTesting::StyleWith(Property::AtomStyle, 4),
                       QZStyleTesting::StyleWith(Property::HydrogenVisibility, 2), labelled});
  const std::vector<QZSystem::QZBase*> elements = Styled(mol);
  // For CCOCCN five atoms remain, so position 0 is the first carbon and position 3 the carbon next
  // to the nitrogen. With three conformers the list has eight entries, and back() is the third
  // conformer.
  QZSetStyleID(*elements[0], 2);
  QZSetStyleID(*elements[3], 1);
  // Without the cast, back() of a molecule that has no conformer list would be its last atom,
  // which would then get a style as well.
  if (dynamic_cast<QZMCMolBase*>(&mol)) QZSetStyleID(*elements.back(), 1);
}

TEST(QZBStyleRecord, StylesFollowTheAtomsThroughAStream) {
  auto mol = QZStyleTesting::FromSmiles("CCOCCN");
  Dress(*mol);
  const std::string bytes = WriteStream(*mol);
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(Count(bytes, "QZStyleList2"), 1u);
  // The JSON text stands in the stream byte for byte, so it can be searched for directly; a second
  // hit would mean that the list was written twice.
  EXPECT_EQ(Count(bytes, QZStyleListToJSONText(*mol)), 1u);
  const auto back = ReadStream(bytes);
  EXPECT_EQ(QZGetStyleList(*back), QZGetStyleList(*mol));
  EXPECT_EQ(IDs(*back), IDs(*mol));

  // A molecule without a style list must not gain a record.
  auto plain = QZStyleTesting::FromSmiles("CCO");
  EXPECT_EQ(Count(WriteStream(*plain), "QZStyleList2"), 0u);
}

TEST(QZBStyleRecord, MultiConformerListsTravelInTheirOwnRecord) {
  auto mol = QZStyleTesting::WithConformers("CCOCCN", 3);
  Dress(*mol);
  QZSystem::QZBinaryIOHandler handler;
  auto single = QZBTesting::Writing();
  // Given a multi-conformer molecule, the single-molecule function reports success but writes
  // nothing. It leaves the list to the multi-conformer function, so the list is not stored twice.
  ASSERT_TRUE(QZMolStyleWriteFxn().Write(*single, *mol, handler));
  EXPECT_EQ(single->Str(), "");
  auto out = QZBTesting::Writing();
  ASSERT_TRUE(QZMCMolStyleWriteFxn().Write(*out, *mol, handler));
  const std::string record = out->Str();
  EXPECT_EQ(Count(record, "QZStyleList2"), 1u);
  // Conformers are numbered from 0 here: Dress styles the last of three, which appears as 2.
  EXPECT_NE(record.find(R"("confstylemap":[{"styleid":1,"conformers":[2]}])"), std::string::npos);

  handler.AddReader(QZMCMolStyleReadFxn(), false);
  // The record is read into a molecule that already exists, so the copy is built from the same
  // SMILES with the same number of conformers and loses the same atom before the read.
  auto copy = QZStyleTesting::WithConformers("CCOCCN", 3);
  QZIterHandle<QZAtomBase> atoms(copy->GetAtoms());
  ++atoms;
  copy->DeleteAtom(&**atoms);
  auto in = QZBTesting::Reading(record);
  ASSERT_EQ(QZBReadMCMolRecord(*in, *copy, handler), QZBReturn::Success);
  EXPECT_EQ(QZGetStyleList(*copy), QZGetStyleList(*mol));
  EXPECT_EQ(IDs(*copy), IDs(*mol));
}

// Through the streams of both binary formats, whole multi-conformer molecules with a deleted
// atom keep their lists and the ids of their atoms and conformers.
TEST(QZBStyleRecord, MultiConformerListsSurviveBothStreamFormats) {
  for (const uint32_t format : {QZFormat::QZB, QZFormat::QZZ}) {
    SCOPED_TRACE(format);
    auto mol = QZStyleTesting::WithConformers("CCOCCN", 3);
    Dress(*mol);
    qzmolostream oms;
    ASSERT_TRUE(oms.openstring());
    ASSERT_TRUE(oms.SetFormat(format));
    ASSERT_EQ(QZWriteMolecule(oms, *mol), QZWriteResult::Done);
    const std::string bytes = oms.GetString();
    // Only the plain format is searched for the name; the other one is compressed, so its bytes
    // need not contain the text.
    if (format == QZFormat::QZB) {
      EXPECT_EQ(Count(bytes, "QZStyleList2"), 1u);
    }

    qzmolistream ims;
    ASSERT_TRUE(ims.openstring(bytes));
    ASSERT_TRUE(ims.SetFormat(format));
    // The molecule starts out empty, so its atoms, conformers, list and ids can all come only from
    // the stream.
    QZFloatMCMol back;
    ASSERT_TRUE(QZReadMolecule(ims, back));
    EXPECT_EQ(back.NumAtoms(), mol->NumAtoms());
    EXPECT_EQ(back.NumConfs(), 3u);
    EXPECT_EQ(QZGetStyleList(back), QZGetStyleList(*mol));
    EXPECT_EQ(IDs(back), IDs(*mol));
  }
}

TEST(QZBStyleRecord, PayloadsThatAreEmptyCutOrInvalid) {
  // Tag code 0 and the name "QZStyleList2", then the payload length.
  const std::string tag = Bytes("00") + QZBLengthBytes(12) + "QZStyleList2";
  const std::string valid = R"({"stylelist":[{"atomstyle":"cpk"}]})";
  const std::string invalid = R"({"stylelist":[]})";
  struct Case {
    std::string bytes;
    QZBReturn result;
    size_t styles;
  };
  // The valid payload replaces the list, leaving 1 style rather than 3. The cut one announces 35
  // bytes but supplies 10, and is refused with both old styles still in place. The invalid one is
  // complete, but its empty list fails the check and the molecule ends up with no styles.
  const Case cases[] = {
      {tag + QZBLengthBytes(valid.size()) + valid, QZBReturn::Success, 1},
      {tag + QZBLengthBytes(valid.size()) + valid.substr(0, 10), QZBReturn::IncorrectSize, 2},
      {tag + QZBLengthBytes(invalid.size()) + invalid, QZBReturn::CheckFailed, 0},
  };
  QZSystem::QZBinaryIOHandler handler;
  handler.AddReader(QZMolStyleReadFxn(), false);
  for (const Case& c : cases) {
    SCOPED_TRACE(Hex(c.bytes));
    auto mol = QZStyleTesting::FromSmiles("CC");
    // Starting with two styles keeps the outcomes apart: 1 means replaced, 2 untouched and 0
    // cleared.
    QZSetStyleList(*mol, {QZStyleTesting::StyleWith(Property::AtomStyle, 4),
                          QZStyleTesting::StyleWith(Property::AtomStyle, 2)});
    QZBTesting::Messages messages;
    auto in = QZBTesting::Reading(c.bytes);
    EXPECT_EQ(QZBReadMolRecord(*in, *mol, handler), c.result);
    EXPECT_EQ(QZGetStyleList(*mol).size(), c.styles);
    if (c.result == QZBReturn::CheckFailed) {
      EXPECT_TRUE(messages.Has("no styles were defined"));
    }
  }
  // The framing refuses a record of length 0 before any reader; the reader itself accepts it.
  auto mol = QZStyleTesting::FromSmiles("CC");
  QZSetStyleList(*mol, {QZStyleTesting::StyleWith(Property::AtomStyle, 4)});
  auto empty = QZBTesting::Reading("");
  // Calling the reader directly bypasses the framing. A size of 0 counts as success and leaves the
  // one existing style alone.
  EXPECT_EQ(QZMolStyleReadFxn().Read(*empty, *mol, 0, handler), QZBReturn::Success);
  EXPECT_EQ(QZGetStyleList(*mol).size(), 1u);
}

TEST(QZBStyleRecord, OldStyleRecordsAreKeptAndWrittenBack) {
  // The code is 41 in decimal, hex 29; the next byte gives a length of 3, and three payload bytes
  // follow.
  const std::string old = Bytes("29 83 41 42 43");  // code 41, "QZStyleList"
  auto mol = QZStyleTesting::FromSmiles("CC");
  QZSystem::QZBinaryIOHandler handler;
  ASSERT_TRUE(handler.RegisterDefaults(false, false));
  auto in = QZBTesting::Reading(old);
  ASSERT_EQ(QZBReadMolRecord(*in, *mol, handler), QZBReturn::Success);
  // Reading succeeds, but the old payload is not turned into a style list.
  EXPECT_FALSE(QZHasStyleList(*mol));
  // WriteStream is given the molecule and not the handler, so the kept record must travel with the
  // molecule itself to reach the output unchanged.
  EXPECT_EQ(Count(WriteStream(*mol), old), 1u);
}

// Both pairs of functions share one tag name, so the target type is what tells them apart.
TEST(QZBStyleRecord, FunctionsNameTheirRecordAndTarget) {
  EXPECT_STREQ(QZMolStyleReadFxn().TagName(), "QZStyleList2");
  EXPECT_STREQ(QZMCMolStyleWriteFxn().TagName(), "QZStyleList2");
  EXPECT_EQ(QZMolStyleWriteFxn().TargetType(), QZSystem::QZTypeId<QZMolBase>);
  EXPECT_EQ(QZMCMolStyleReadFxn().TargetType(), QZSystem::QZTypeId<QZMCMolBase>);
  // The caller owns the clone, which has to keep both the name and the target type when held
  // through the base class.
  std::unique_ptr<QZSystem::QZWriteFxnBase> copy(QZMCMolStyleWriteFxn().Clone());
  EXPECT_STREQ(copy->TagName(), "QZStyleList2");
  EXPECT_EQ(copy->TargetType(), QZSystem::QZTypeId<QZMCMolBase>);
}

TEST(QZBStyleRecord, AStreamThatRefusesTheRecordIsAFailure) {
  auto mol = QZStyleTesting::FromSmiles("CC");
  QZSetStyleList(*mol, {QZStyleTesting::StyleWith(Property::AtomStyle, 4)});
  QZSystem::QZBinaryIOHandler handler;
  QZBTesting::Messages messages;
  // The stream's refusal must come back as false, not be passed over as a molecule with nothing to
  // write.
  EXPECT_FALSE(QZMolStyleWriteFxn().Write(*QZBTesting::Refusing(), *mol, handler));
}

}  // namespace qzbstylerecord_test

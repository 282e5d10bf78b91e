// The molecule records beside the connection table that carry radii, rotor marks, PDB header
// records, the CIF block text, the generic data of groups and reaction components: molecules
// carrying them (real PDB files, reaction SMILES) through a written stream and back, the bytes of
// the small cases, hand-made bad payloads, and the readers the default registration holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "chem/formats/binary/qzbinaryiohandler.h"
#include "chem/formats/binary/qzbkeyvaluerecords.h"
#include "chem/formats/binary/qzbmolrecords.h"
#include "chem/formats/binary/qzbrotorrecord.h"
#include "chem/formats/binary/qzbrxnrecord.h"
#include "chem/formats/dispatch/qzreadmolecule.h"
#include "chem/formats/dispatch/qzwritemolecule.h"
#include "chem/formats/qzmolannotations.h"
#include "chem/io/qzformat.h"
#include "chem/io/qzmolstream.h"
#include "chem/model/qzgraphmol.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/model/qzgroup.h"
#include "chem/model/qzmcmolbase.h"
#include "chem/model/qzmoltags.h"
#include "chem/model/qzsddatapair.h"
#include "chem/smiles/qzsmilesparse.h"
#include "foundation/qzcontainer.h"
#include "foundation/qziterhandle.h"
#include "foundation/qztags.h"
#include "tests/chem/formats/binary/qzbtesting.h"
#include "tests/chem/model/qzmolequality.h"
#include "tests/qztestdirs.h"
#include "tests/qzrealdata.h"

namespace qzbmoldatarecords_test {

using QZChem::QZGraphMolecule;
using QZChem::QZMolBase;
using QZChem::QZRotorPair;
using QZSystem::QZBReturn;

// A parse failure is recorded but does not stop the test, since ASSERT cannot be used in a
// function that returns a value; the caller then goes on with whatever the parser left in the
// molecule.
std::unique_ptr<QZGraphMolecule> FromSmiles(const char* smiles) {
  auto mol = std::make_unique<QZGraphMolecule>();
  EXPECT_TRUE(QZChem::QZParseSmiles(*mol, smiles, false, false)) << smiles;
  return mol;
}

// The molecule written as one QZB stream; empty when the write failed. The default mask with
// bits 9 and 10, so that the integer types the SMILES parser gives every bond travel too.
std::string WriteQZB(QZMolBase& mol) {
  // The stream is opened on a string, so that GetString can hand back the bytes at the end.
  QZChem::qzmolostream oms;
  EXPECT_TRUE(oms.openstring());
  EXPECT_TRUE(oms.SetFormat(QZChem::QZFormat::QZB));
  auto handler = std::make_unique<QZSystem::QZBinaryIOHandler>();
  // The masks are hexadecimal: FE7E is F87E with 0600, bits 9 and 10, added.
  handler->RegisterDefaultsByMask("0000FE7E", "0000FE7E");
  // The stream takes over the handler here, so all registration on it has to be done before this
  // line.
  oms.SetBinaryHandler(std::move(handler));
  // A refused write is reported by the empty string alone, without a test failure, because the
  // test of mismatched rotor pairs expects exactly that.
  if (QZChem::QZWriteMoleculeByFormat(oms, mol) != QZChem::QZWriteResult::Done) return "";
  return oms.GetString();
}

// Takes the first molecule of the bytes. No handler is set here, unlike in WriteQZB, so the
// records written under the wider mask have to be read by what the stream provides itself. A
// failed read is recorded and the molecule is returned as it stands.
std::unique_ptr<QZGraphMolecule> ReadQZB(const std::string& bytes) {
  QZChem::qzmolistream ims;
  EXPECT_TRUE(ims.openstring(bytes));
  EXPECT_TRUE(ims.SetFormat(QZChem::QZFormat::QZB));
  auto mol = std::make_unique<QZGraphMolecule>();
  EXPECT_TRUE(QZChem::QZReadMoleculeLoop(ims, *mol));
  return mol;
}

// An empty result from WriteQZB is flagged here, before the read, so that a refused write can be
// told from a failed read in the report.
std::unique_ptr<QZGraphMolecule> RoundTrip(QZMolBase& mol) {
  const std::string bytes = WriteQZB(mol);
  EXPECT_FALSE(bytes.empty());
  return ReadQZB(bytes);
}

// A vector of pairs keeps the order of the entries and repeated keys, which a map would lose: two
// REMARK entries must come back as two, in the order they were added.
std::vector<std::pair<std::string, std::string>> Pairs(QZSystem::QZIterBase<QZChem::QZSDDataPair>* iter) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (QZSystem::QZIterHandle<QZChem::QZSDDataPair> pair(iter); pair; ++pair) {
    pairs.emplace_back(pair->key, pair->value);
  }
  return pairs;
}

// The result is null for a bond without any datum under the rotor tag, so callers have to test it
// before use. HasData asks only for the tag, not for the type of the value, and the typed lookup
// follows it.
const QZRotorPair* RotorOf(const QZChem::QZBondBase& bond) {
  if (!bond.HasData(QZChem::QZBGetRotorTag())) return nullptr;
  return bond.GetImpl()->FindValue<QZRotorPair>(QZChem::QZBGetRotorTag());
}

// Every datum of this file's records, compared field by field besides the molecule equality.
void ExpectSameData(const QZMolBase& expected, const QZMolBase& actual) {
  // The ASSERT lines below leave only this function, not the calling test, so a caller goes on
  // after a mismatch in counts. They come before each loop because the loop indexes both lists by
  // the size of the expected one.
  QZMolTesting::ExpectSameMolecule(expected, actual);
  EXPECT_EQ(expected.IsRxn(), actual.IsRxn());
  EXPECT_EQ(Pairs(QZChem::QZGetPDBDataPairs(expected)), Pairs(QZChem::QZGetPDBDataPairs(actual)));
  EXPECT_EQ(QZChem::QZGetCIFBlockText(expected), QZChem::QZGetCIFBlockText(actual));
  const auto expectedAtoms = QZMolTesting::Atoms(expected);
  const auto actualAtoms = QZMolTesting::Atoms(actual);
  ASSERT_EQ(expectedAtoms.size(), actualAtoms.size());
  for (size_t i = 0; i < expectedAtoms.size(); ++i) {
    SCOPED_TRACE("atom " + std::to_string(i));
    // Radii are set as doubles but travel as four-byte floats, so 1.7 does not come back exactly;
    // both sides are narrowed to float before they are compared.
    EXPECT_FLOAT_EQ(static_cast<float>(expectedAtoms[i]->GetRadius()),
                    static_cast<float>(actualAtoms[i]->GetRadius()));
    EXPECT_EQ(expectedAtoms[i]->GetRxnRole(), actualAtoms[i]->GetRxnRole());
  }
  const auto expectedBonds = QZMolTesting::Bonds(expected);
  const auto actualBonds = QZMolTesting::Bonds(actual);
  ASSERT_EQ(expectedBonds.size(), actualBonds.size());
  for (size_t i = 0; i < expectedBonds.size(); ++i) {
    SCOPED_TRACE("bond " + std::to_string(i));
    const QZRotorPair* want = RotorOf(*expectedBonds[i]);
    const QZRotorPair* got = RotorOf(*actualBonds[i]);
    // Both bonds must have a rotor mark or both must lack one. Stopping here on a difference is
    // what makes it valid to dereference both pointers below when only the expected one is tested.
    ASSERT_EQ(want == nullptr, got == nullptr);
    if (want) {
      // The pair is ordered, so a mark that comes back with its two atoms swapped counts as a
      // difference.
      EXPECT_EQ(*want, *got);
    }
  }
  const auto expectedGroups = QZMolTesting::Collect(expected.GetGroups());
  const auto actualGroups = QZMolTesting::Collect(actual.GetGroups());
  ASSERT_EQ(expectedGroups.size(), actualGroups.size());
  // This has to be the same tag name that the test of group data uses; with another name both
  // sides would lack the datum and the comparison would pass without checking anything.
  const uint32_t mark = QZSystem::QZGetTag("qzb group mark");
  for (size_t i = 0; i < expectedGroups.size(); ++i) {
    EXPECT_EQ(expectedGroups[i]->HasData(mark), actualGroups[i]->HasData(mark));
    EXPECT_EQ(expectedGroups[i]->GetStringDataById(mark), actualGroups[i]->GetStringDataById(mark));
  }
}

// Sets each kind of datum on some objects and leaves others bare, so that a value which comes back
// on the wrong atom, bond or group shows up as a difference.
TEST(QZBMolDataRecords, RadiiRotorsCifTextAndGroupDataSurviveTheStream) {
  auto mol = FromSmiles("CC(=O)OCCN");
  const auto atoms = QZMolTesting::Atoms(*mol);
  atoms[0]->SetRadius(1.7);
  atoms[2]->SetRadius(1.52);
  const auto bonds = QZMolTesting::Bonds(*mol);
  // One rotor runs from begin to end atom and the next from end to begin, so both side letters of
  // the record, 'b' and 'e', pass through the stream.
  bonds[2]->SetTypedData(QZChem::QZBGetRotorTag(),
                         QZRotorPair(bonds[2]->GetBgnIdx(), bonds[2]->GetEndIdx()));
  bonds[4]->SetTypedData(QZChem::QZBGetRotorTag(),
                         QZRotorPair(bonds[4]->GetEndIdx(), bonds[4]->GetBgnIdx()));
  ASSERT_TRUE(QZChem::QZSetCIFBlockText(*mol, "data_x\n_cell.length_a 5.0\n"));
  // The same key twice, to show that neither entry replaces the other and that their order holds.
  ASSERT_TRUE(QZChem::QZAddPDBData(*mol, "REMARK", "first"));
  ASSERT_TRUE(QZChem::QZAddPDBData(*mol, "REMARK", "second"));
  // Three groups: the first and last with data, so that the positions of the entries are 0 and 2.
  const uint32_t mark = QZSystem::QZGetTag("qzb group mark");
  // The group type doubles as the index of its first atom. The SMILES has seven atoms, so type 5
  // takes atoms 5 and 6, the last two; a larger type would index past the end.
  for (const uint32_t type : {1u, 2u, 5u}) {
    QZChem::QZGroupBase* group = mol->NewGroup(type, {atoms[type], atoms[type + 1]}, {});
    ASSERT_NE(group, nullptr);
    if (type != 2) group->SetStringData(mark, "group " + std::to_string(type));
  }
  const auto back = RoundTrip(*mol);
  ExpectSameData(*mol, *back);
  // A check against the literal value, since the comparison above would also pass if the radius
  // had never been set on the original.
  EXPECT_FLOAT_EQ(static_cast<float>(QZMolTesting::Atoms(*back)[2]->GetRadius()), 1.52f);
}

// Reaction SMILES give the molecule its reaction flag and every atom its role; the maps come
// with the connection table and again with the reaction record.
TEST(QZBMolDataRecords, ReactionsSurviveTheStream) {
  // The first reaction has atom maps and no agent, the second has several components and an agent,
  // and the third has neither maps nor agents.
  for (const char* smiles : {"[CH3:1][OH:2]>>[CH2:1]=[O:2]", "CC(=O)O.OCC>[H+]>CC(=O)OCC.O",
                             "C=CC=C.C=C>>C1=CCCCC1"}) {
    SCOPED_TRACE(smiles);
    auto mol = FromSmiles(smiles);
    // Without this check a parser that ignored the arrows would give two plain molecules that
    // agree, and the test would pass without a reaction.
    ASSERT_TRUE(mol->IsRxn());
    ExpectSameData(*mol, *RoundTrip(*mol));
  }
}

// The original is stripped of its perception results before it is written, because it also serves
// as the expected side of the comparison.
TEST(QZBMolDataRecords, RealPdbHeadersSurviveTheStream) {
  if (!QZRealData::HaveRealData("pdb")) QZ_SKIP_WITHOUT_REAL_DATA("no real PDB files");
  for (const char* file : {"pdb/1CRN.pdb", "pdb/pdb1gdr.ent", "pdb/5e5z.pdb", "pdb/1orc.pdb"}) {
    SCOPED_TRACE(file);
    QZChem::qzmolistream ims;
    ASSERT_TRUE(ims.open((std::string(QZ_REAL_DATA_DIR) + "/" + file).c_str()));
    QZGraphMolecule mol;
    ASSERT_TRUE(QZChem::QZReadMoleculeLoop(ims, mol));
    // Two molecules without header records would compare equal, so the file must have given some
    // for the comparison to mean anything.
    ASSERT_TRUE(QZChem::QZHasPDBData(mol));
    // Perception results, which a binary read does not derive again.
    mol.DeleteData(QZChem::QZFixedTag::AromaticModel);
    for (QZMolTesting::QZAtomBase* atom : QZMolTesting::Atoms(mol)) atom->SetChiral(false);
    for (QZMolTesting::QZBondBase* bond : QZMolTesting::Bonds(mol)) bond->SetChiral(false);
    ExpectSameData(mol, *RoundTrip(mol));
  }
}

// The record the writer produces for the molecule, tag and length included.
template <class Record>
std::string Written(const QZMolBase& mol) {
  // Calls the Write of one record directly, without a molecule stream or registered functions, so
  // the bytes are those of this record alone. An empty result means that Write succeeded but had
  // nothing to store; a Write that returns false fails the test here.
  QZSystem::QZBinaryIOHandler handler;
  const auto out = QZBTesting::Writing();
  EXPECT_TRUE(Record::Write(*out, mol, handler));
  return QZBTesting::Hex(out->Str());
}

// In these small cases a number takes one byte with the high bit set: 84 is 4, 80 is 0. A named
// tag is a zero byte, the name's length and the name: 91 is 17, the letters of QZMolRxnComponent,
// and 8A is 10, those of QZGroupPOD. The names are built with an explicit size of 2 because the
// leading zero byte would otherwise end the string at once.
TEST(QZBMolDataRecords, RecordBytes) {
  // Tag 0 with the name, the payload length, then the body.
  const std::string rxnName = QZBTesting::Hex(std::string("\x00\x91", 2) + "QZMolRxnComponent");
  auto mol = FromSmiles("CO");
  // The flag is set by hand on a molecule without roles or maps. Both arrays are then written as
  // empty, the two closing 80 bytes, within a payload of 4 bytes that starts with version 1. The
  // same molecule without the flag writes no record at all.
  mol->SetRxn(true);
  EXPECT_EQ(Written<QZChem::QZMolRxnComponent>(*mol), rxnName + " 84 81 01 80 80");
  EXPECT_EQ(Written<QZChem::QZMolRxnComponent>(*FromSmiles("CO")), "");

  auto rotor = FromSmiles("CCO");
  const auto bonds = QZMolTesting::Bonds(*rotor);
  // The pair starts at the end atom, which is what makes the side letter 'e', byte 65; a pair that
  // starts at the begin atom is stored as 'b', byte 62.
  bonds[1]->SetTypedData(QZChem::QZBGetRotorTag(),
                         QZRotorPair(bonds[1]->GetEndIdx(), bonds[1]->GetBgnIdx()));
  // Code 37, length 3: one rotor, bond position 1, side 'e'.
  EXPECT_EQ(Written<QZChem::QZMolRotor>(*rotor), "25 83 81 81 65");

  auto radii = FromSmiles("CO");
  // Only the second atom gets a radius, yet the first still takes a slot of 0.0, because the
  // values are matched to atoms by position. That makes 1 marker byte and 2 times 4 bytes of
  // floats, 9 in all; 1.5 is 3FC00000, stored low byte first.
  QZMolTesting::Atoms(*radii)[1]->SetRadius(1.5);
  // Code 22, length 9: the float marker, 0.0 and 1.5.
  EXPECT_EQ(Written<QZChem::QZMolRadii>(*radii), "16 89 3F 00 00 00 00 00 00 C0 3F");

  // A group without data still gets its (empty) data table.
  auto grouped = FromSmiles("CO");
  // In the expected bytes 81 is the payload length, 1, and 80 is the table's count of entries, 0.
  grouped->NewGroup(1, QZMolTesting::Atoms(*grouped), {});
  const std::string podName = QZBTesting::Hex(std::string("\x00\x8A", 2) + "QZGroupPOD");
  EXPECT_EQ(Written<QZChem::QZMolQZGroupPOD>(*grouped), podName + " 81 80");
}

TEST(QZBMolDataRecords, RotorPairsThatAreNotTheBondFailTheWrite) {
  auto mol = FromSmiles("CCO");
  const auto bonds = QZMolTesting::Bonds(*mol);
  // Bond 0 joins atoms 0 and 1, so a pair with atom 2 matches it in neither direction and has no
  // side letter to be stored under.
  bonds[0]->SetTypedData(QZChem::QZBGetRotorTag(), QZRotorPair(bonds[0]->GetBgnIdx(), 2u));
  // Declared before the writes so that it catches what they report; it stays in place for the
  // second half of the test too.
  QZBTesting::Messages messages;
  QZSystem::QZBinaryIOHandler handler;
  const auto out = QZBTesting::Writing();
  EXPECT_FALSE(QZChem::QZMolRotor::Write(*out, *mol, handler));
  EXPECT_TRUE(messages.Has("Corrupted rotor data"));
  // The failure of one record fails the whole molecule: the stream write is refused rather than
  // done without the rotor mark.
  EXPECT_TRUE(WriteQZB(*mol).empty());

  // A datum of another type under the tag is no rotor mark.
  auto other = FromSmiles("CCO");
  QZMolTesting::Bonds(*other)[0]->SetIntData(QZChem::QZBGetRotorTag(), 3);
  // Write returns true here, which Written checks, and leaves the record out; the mismatch shows
  // only as a message.
  EXPECT_EQ(Written<QZChem::QZMolRotor>(*other), "");
  EXPECT_TRUE(messages.Has("data type mismatch found when using generic data"));
}

using ReadFunction = QZBReturn (*)(QZPlatform::qzistream&, QZMolBase&, uint64_t,
                                   QZSystem::QZBinaryIOHandler&);

// One row of the table below: a reader, the record body it gets and the outcome it must give. The
// body has no tag and no length in front, because the test passes the length to the reader as an
// argument.
struct BadPayload {
  const char* what;
  ReadFunction read;
  const char* payload;  // hexadecimal
  // Success does not mean that all entries were applied: a rotor entry for bond 5 of a molecule
  // with two bonds is passed over with a warning, and the read still succeeds.
  QZBReturn result;
  // An empty text is a demand of its own: the reader must then give no message at all.
  const char* warning;  // empty for none
};

// Each on a fresh "CCO" (three atoms, two bonds) carrying one "abs" group.
const BadPayload kBadPayloads[] = {
    {"radii for two atoms", &QZChem::QZMolRadii::Read, "3F 00 00 00 00 00 00 C0 3F",
     QZBReturn::IncorrectSize, "size of radii array appears to be corrupt"},
    {"radii without marker", &QZChem::QZMolRadii::Read, "", QZBReturn::Success, ""},
    {"rotor side x", &QZChem::QZMolRotor::Read, "81 80 78", QZBReturn::CheckFailed, ""},
    {"rotor of a missing bond", &QZChem::QZMolRotor::Read, "81 85 62", QZBReturn::Success,
     "rotor bond not found"},
    {"rotor entries short of the count", &QZChem::QZMolRotor::Read, "82 80 62",
     QZBReturn::IncorrectSize, ""},
    {"rotor index without side", &QZChem::QZMolRotor::Read, "81 80", QZBReturn::IncorrectSize, ""},
    {"reaction version 0", &QZChem::QZMolRxnComponent::Read, "80 01 80 80",
     QZBReturn::IncorrectSize, ""},
    {"reaction roles for one atom", &QZChem::QZMolRxnComponent::Read, "81 01 84 01 00 00 00 80",
     QZBReturn::IncorrectSize, "size of atom role array appears to be corrupt"},
    {"reaction maps for four atoms", &QZChem::QZMolRxnComponent::Read,
     "81 01 80 90 01 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00", QZBReturn::IncorrectSize,
     "size of atom aamap array appears to be corrupt"},
    {"reaction roles cut short", &QZChem::QZMolRxnComponent::Read, "81 01 8C 01 00 00 00",
     QZBReturn::IncorrectSize, ""},
    {"group data past the groups", &QZChem::QZMolQZGroupPOD::Read, "81 81 82 01 3F",
     QZBReturn::IncorrectSize, ""},
    {"group data cut short", &QZChem::QZMolQZGroupPOD::Read, "81 80 85 01 3F",
     QZBReturn::IncorrectSize, ""},
    {"group entries short of the count", &QZChem::QZMolQZGroupPOD::Read, "82 80 82 01 3F",
     QZBReturn::IncorrectSize, ""},
    {"PDB key empty", &QZChem::QZMolPDBData::Read, "00 80 81 41", QZBReturn::ReadTagFailed,
     "error occurred while reading tag in QZBinary file (len = 0)"},
    {"PDB value cut short", &QZChem::QZMolPDBData::Read, "00 81 4B 85 41",
     QZBReturn::IncorrectSize, ""},
    {"CIF value cut short", &QZChem::QZMolCIFBlock::Read, "00 81 4B 83 41",
     QZBReturn::IncorrectSize, ""},
};

// The rows break sizes in two ways. Some disagree with the molecule: roles of length 84 are 4
// bytes, one atom's worth, where three atoms need 12, and maps of length 90 are 16 bytes, enough
// for four. Others disagree with themselves: a rotor count of 82 promises two entries, but the
// bytes hold one.
TEST(QZBMolDataRecords, BadPayloadsGiveCleanResults) {
  for (const BadPayload& row : kBadPayloads) {
    SCOPED_TRACE(row.what);
    auto mol = FromSmiles("CCO");
    // This single group has position 0, so the group data row that names position 1 points just
    // past it, while the rows with position 0 get as far as their own error.
    ASSERT_NE(mol->NewGroup(1, QZMolTesting::Atoms(*mol), {}), nullptr);
    const std::string payload = QZBTesting::Bytes(row.payload);
    // Made anew for each row, after the molecule is built, so that only messages from this row's
    // read are counted.
    QZBTesting::Messages messages;
    QZSystem::QZBinaryIOHandler handler;
    const auto stream = QZBTesting::Reading(payload);
    EXPECT_EQ(row.read(*stream, *mol, payload.size(), handler), row.result);
    if (*row.warning) {
      EXPECT_TRUE(messages.Has(row.warning));
    } else {
      EXPECT_TRUE(messages.Texts().empty());
    }
    // A payload shorter than its stated length changes nothing.
    auto untouched = FromSmiles("CCO");
    const auto cut = QZBTesting::Reading(payload);
    // The stated length is one more than the bytes there are. Each row must now give
    // IncorrectSize, also those that succeeded or failed for another reason above, such as the
    // rotor side 'x', so a short payload has to be noticed before its content is judged.
    EXPECT_EQ(row.read(*cut, *untouched, payload.size() + 1, handler), QZBReturn::IncorrectSize);
    EXPECT_FALSE(untouched->IsRxn());
    EXPECT_FALSE(QZChem::QZHasPDBData(*untouched));
  }
}

// Two entries for one bond: the last side read holds.
TEST(QZBMolDataRecords, TheLastRotorEntryOfABondHolds) {
  // The payload reads as two entries (82), bond 1 with side 'b' (81 62), then bond 1 with side 'e'
  // (81 65). The later one wins, so the pair runs from the end atom to the begin atom.
  auto mol = FromSmiles("CCCC");
  const std::string payload = QZBTesting::Bytes("82 81 62 81 65");
  QZSystem::QZBinaryIOHandler handler;
  const auto stream = QZBTesting::Reading(payload);
  ASSERT_EQ(QZChem::QZMolRotor::Read(*stream, *mol, payload.size(), handler), QZBReturn::Success);
  const auto bond = QZMolTesting::Bonds(*mol)[1];
  ASSERT_NE(RotorOf(*bond), nullptr);
  EXPECT_EQ(*RotorOf(*bond), QZRotorPair(bond->GetEndIdx(), bond->GetBgnIdx()));
}

// The readers of single-conformer molecules and of generic-data groups, in registration order.
TEST(QZBMolDataRecords, DefaultRegistrationReaders) {
  // Names are paired with target types because a name alone is not unique: QZGroup, for one, is
  // registered for both molecule types. The order of the table is compared as well, so a reader
  // registered in between needs a row at the same place.
  const uint64_t mol = QZSystem::QZTypeId<QZMolBase>;
  const uint64_t mc = QZSystem::QZTypeId<QZChem::QZMCMolBase>;
  const std::vector<std::pair<std::string, uint64_t>> expected = {
      {"QZMolBase", mol},
      {"QZMolTitle", mol},
      {"QZMolCT", mol},
      {"QZMolFloatCoord", mol},
      {"QZMolAtomNames", mol},
      {"QZMolAtomTypes", mol},
      {"QZMolAtomIntType", mol},
      {"QZMolBondIntType", mol},
      {"QZMolResidueV3", mol},
      {"QZMolResidueV2", mol},
      {"QZMolResidue", mol},
      {"QZMolPartialCharge", mol},
      {"QZMolEnergy", mol},
      {"QZMolRadii", mol},
      {"QZMolAnisou", mol},
      {"QZMolDimension", mol},
      {"QZMolRotor", mol},
      {"QZBasePOD", QZSystem::QZTypeId<QZSystem::QZBase>},
      {"QZBasePOD", mol},
      {"QZMolSDData", mol},
      {"QZMolPDBData", mol},
      {"QZMolCIFBlock", mol},
      {"QZAtomPOD", mol},
      {"QZBondPOD", mol},
      {"QZStyleList2", mol},
      {"QZGroup", mol},
      {"QZGroupPOD", mol},
      {"QZMolRxnComponent", mol},
      {"QZBase", mol},
      {"QZPrimarySubSearchScreen", mol},
      {"QZMCMolCartConf", mc},
      {"QZMCMolCartConfHalfFloat", mc},
      {"QZMCMolCartConfDouble", mc},
      {"QZMCMolBase", mc},
      {"zQZMCMolBase", mc},
      {"zstdQZMCMolBase", mc},
      {"QZConfPOD", mc},
      {"QZConfSDData", mc},
      {"QZConfPDBData", mc},
      {"QZConfCIFBlock", mc},
      {"QZConfEnergy", mc},
      {"QZConfDimension", mc},
      {"QZStyleList2", mc},
      {"QZGroup", mc},
      {"QZGroupPOD", mc},
      {"QZMolRxnComponent", mc},
      {"QZConfTorsionCompressed", mc},
      {"QZConfTorsionHalfFloatCompressed", mc},
      {"QZConfTorsionDoubleCompressed", mc},
      {"QZConfTorsion", mc},
      {"QZConfTorsionHalfFloat", mc},
      {"QZConfTorsionDouble", mc},
      {"QZMolBase", mc},
      {"QZBase", QZSystem::QZTypeId<QZSystem::QZContainer>},
      {"QZBase", QZSystem::QZTypeId<QZSystem::QZBase>},
  };
  QZSystem::QZBinaryIOHandler handler;
  ASSERT_TRUE(handler.RegisterDefaults(false, false));
  std::vector<std::pair<std::string, uint64_t>> readers;
  for (QZSystem::QZIterHandle<QZSystem::QZReadFxnBase> reader(handler.GetReaders()); reader;
       ++reader) {
    readers.emplace_back(reader->TagName(), reader->TargetType());
  }
  // Must come before the resize, which would otherwise pad a list that is too short with empty
  // entries and hide its real length.
  ASSERT_GE(readers.size(), expected.size());
  // Only the leading readers are compared; others registered after them do not affect the test.
  readers.resize(expected.size());
  EXPECT_EQ(readers, expected);
}

// A molecule and a container kept as generic data travel whole inside the molecule's record.
TEST(QZBMolDataRecords, MoleculesAndContainersKeptAsDataSurviveTheStream) {
  auto mol = FromSmiles("c1ccccc1");
  auto inner = FromSmiles("C[C@H](N)C(=O)O");
  inner->SetTitle("kept alanine");
  // The radius goes on the kept molecule and not on the outer one, to show that records of the
  // inner molecule are written and read as well.
  QZMolTesting::Atoms(*inner)[1]->SetRadius(1.25);
  const uint32_t kept = QZSystem::QZGetTag("qzb kept molecule");
  mol->AddTypedData(kept, QZChem::QZGraphMol(*inner));
  QZSystem::QZContainer box;
  box.SetStringDataByName("qzb box label", "inside");
  mol->AddTypedData(QZSystem::QZGetTag("qzb kept box"), box);

  const auto back = RoundTrip(*mol);
  QZMolTesting::ExpectSameMolecule(*mol, *back);
  const QZChem::QZGraphMol& read = back->GetTypedData<QZChem::QZGraphMol>(kept);
  // The kept molecule gets the fuller comparison, which includes radii; the outer one has only the
  // plain molecule equality above.
  ExpectSameData(*inner, read);
  const QZSystem::QZContainer& readBox =
      back->GetTypedData<QZSystem::QZContainer>(QZSystem::QZGetTag("qzb kept box"));
  EXPECT_EQ(readBox.GetStringData("qzb box label"), "inside");
}

}  // namespace qzbmoldatarecords_test

namespace qzbmoldatarecords_test {

// One data record per atom and per bond, and a molecule kept as the molecule's datum whose atoms
// carry records of their own, read while the outer molecule's records are: each datum must reach
// its own object. A chain and a ring (whose ring bond closes before the last atom).
TEST(QZBMolDataRecords, EveryAtomAndBondKeepsItsOwnDatum) {
  // Atoms and bonds get different tags, since both are numbered from the same start and a shared
  // tag could not tell a datum of one from a datum of the other.
  const uint32_t atomTag = QZSystem::QZGetTag("qzb atom number");
  const uint32_t bondTag = QZSystem::QZGetTag("qzb bond number");
  const uint32_t innerTag = QZSystem::QZGetTag("qzb numbered molecule");
  const auto number = [&](QZMolBase& mol, int first) {
    int value = first;
    for (QZChem::QZAtomBase* atom : QZMolTesting::Atoms(mol)) atom->SetIntData(atomTag, value++);
    // Bonds start over at the same first number, so the position of a bond alone gives its
    // expected value.
    value = first;
    for (QZChem::QZBondBase* bond : QZMolTesting::Bonds(mol)) bond->SetIntData(bondTag, value++);
  };
  const auto expectNumbered = [&](const QZMolBase& mol, int first) {
    int value = first;
    for (const QZChem::QZAtomBase* atom : QZMolTesting::Atoms(mol)) {
      EXPECT_EQ(atom->GetTypedData<int>(atomTag), value++) << atom->GetIdx();
    }
    // Shows that the walk met as many atoms as the molecule counts, so the loop above cannot pass
    // by visiting too few.
    EXPECT_EQ(value - first, static_cast<int>(mol.NumAtoms()));
    value = first;
    for (const QZChem::QZBondBase* bond : QZMolTesting::Bonds(mol)) {
      EXPECT_EQ(bond->GetTypedData<int>(bondTag), value++) << bond->GetIdx();
    }
  };
  for (const char* smiles : {"CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC", "C1CC(O)CC(N)C1"}) {
    SCOPED_TRACE(smiles);
    auto mol = FromSmiles(smiles);
    // The outer numbers start at 100 and the inner ones at 1000, far enough apart not to overlap:
    // the ring has 100 to 107 on its eight atoms, and NCCO has 1000 to 1003. A datum that lands in
    // the wrong molecule is therefore seen by its value.
    number(*mol, 100);
    auto inner = FromSmiles("NCCO");
    // The inner molecule is numbered before it is stored in the outer one, so that the stored
    // molecule carries the numbers.
    number(*inner, 1000);
    mol->AddTypedData(innerTag, QZChem::QZGraphMol(*inner));

    const auto back = RoundTrip(*mol);
    QZMolTesting::ExpectSameMolecule(*mol, *back);
    expectNumbered(*back, 100);
    // Checks the kept molecule after the outer one: reading its records in the midst of the outer
    // ones must disturb neither set of numbers.
    expectNumbered(back->GetTypedData<QZChem::QZGraphMol>(innerTag), 1000);
  }
}

}  // namespace qzbmoldatarecords_test

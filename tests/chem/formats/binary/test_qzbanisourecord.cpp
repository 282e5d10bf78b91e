// The "QZMolAnisou" record: the six ANISOU values of every atom that has them, in bytes and through
// the streams. PDB -> QZB -> PDB keeps every ANISOU line, an all-zero one among them, and gives
// none to an atom that had none; damaged records fail with a warning.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "chem/formats/binary/qzbanisourecord.h"
#include "chem/formats/binary/qzbinaryiohandler.h"
#include "chem/formats/dispatch/qzreadmolecule.h"
#include "chem/formats/dispatch/qzwritemolecule.h"
#include "chem/formats/qzanisou.h"
#include "chem/io/qzformat.h"
#include "chem/io/qzmolstream.h"
#include "chem/model/qzgraphmolecule.h"
#include "tests/chem/formats/binary/qzbtesting.h"
#include "tests/chem/model/qzmoltesting.h"

namespace qzbanisourecord_test {

namespace QZFormat = QZChem::QZFormat;
using QZChem::QZGraphMolecule;
using QZSystem::QZBReturn;

// Three atoms of one residue: ANISOU values of every sign, an all-zero ANISOU record (as the first
// atom of a real entry has) and an atom without one.
const char kThreeAtoms[] =
    "ATOM      1  N   LEU A   1       6.078  -0.306  -5.753  1.00  0.00           N  \n"
    "ANISOU    1  N   LEU A   1        0      0      0      0      0      0       N  \n"
    "ATOM      2  CA  LEU A   1       5.166  -0.026  -4.647  1.00  2.42           C  \n"
    "ANISOU    2  CA  LEU A   1      435    443    445    -11      1 -99999       C  \n"
    "ATOM      3  C   LEU A   1       5.682  -0.642  -3.356  1.00  3.48           C  \n"
    "END\n";

// EXPECT is used instead of ASSERT because gtest's fatal assertions need a function that returns
// void; a failure is recorded and the text written so far is still returned.
template <class Mol>
std::string Write(Mol& mol, uint32_t format) {
  QZChem::qzmolostream oms;
  EXPECT_TRUE(oms.openstring());
  EXPECT_TRUE(oms.SetFormat(format));
  EXPECT_EQ(QZChem::QZWriteMoleculeByFormat(oms, mol), QZChem::QZWriteResult::Done);
  return oms.GetString();
}

// Reads one molecule into mol; the result is false when the stream yields none, so callers assert
// on it before they use mol.
bool Read(QZGraphMolecule& mol, const std::string& text, uint32_t format) {
  QZChem::qzmolistream ims;
  EXPECT_TRUE(ims.openstring(text));
  EXPECT_TRUE(ims.SetFormat(format));
  return QZChem::QZReadMoleculeLoop(ims, mol);
}

std::vector<std::string> AnisouLines(const std::string& pdb) {
  std::vector<std::string> lines;
  std::istringstream in(pdb);
  for (std::string line; std::getline(in, line);) {
    // The six-column prefix tells ANISOU lines from ATOM lines, and getline has already dropped
    // the line break, so the results compare as plain text.
    if (line.compare(0, 6, "ANISOU") == 0) lines.push_back(line);
  }
  return lines;
}

TEST(QZBAnisouRecord, PDBThroughQZBKeepsEveryAnisouLine) {
  QZGraphMolecule read;
  ASSERT_TRUE(Read(read, kThreeAtoms, QZFormat::PDB));
  // The expected lines come from writing the molecule that was read, not from the literal, so the
  // PDB writer's own layout is the same on both sides of the later comparison. The two searches
  // below then tie those lines to the input's values.
  const std::vector<std::string> expected = AnisouLines(Write(read, QZFormat::PDB));
  ASSERT_EQ(expected.size(), 2u);
  EXPECT_NE(expected[0].find("      0      0      0      0      0      0"), std::string::npos);
  EXPECT_NE(expected[1].find("    435    443    445    -11      1 -99999"), std::string::npos);

  for (const uint32_t format : {QZFormat::QZB, QZFormat::QZZ}) {
    SCOPED_TRACE(format);
    QZGraphMolecule back;
    ASSERT_TRUE(Read(back, Write(read, format), format));
    EXPECT_EQ(AnisouLines(Write(back, QZFormat::PDB)), expected);
    const std::vector<QZChem::QZAtomBase*> atoms = QZMolTesting::Atoms(back);
    ASSERT_EQ(atoms.size(), 3u);
    // Atom 2 had no record and must still have none, which is different from atom 0, whose six
    // values are present but zero.
    EXPECT_FALSE(QZChem::QZHasAnisou()(*atoms[2]));
  }
}

// One handler serves all tests: the static initialisers run once, on the first call, and the
// handler has to be declared before the registration that uses it. Both switches, compress and
// zstd, are off.
QZSystem::QZBinaryIOHandler& Handler() {
  static QZSystem::QZBinaryIOHandler handler;
  static const bool registered = handler.RegisterDefaults(false, false);
  (void)registered;
  return handler;
}

// Three carbons; the second carries the values 1 to 6.
QZGraphMolecule SecondAtomWithAnisou() {
  QZGraphMolecule mol;
  const auto atoms = QZMolTesting::Build(mol, {6, 6, 6});
  QZChem::QZSetAnisou(*atoms[1], 1, 2, 3, 4, 5, -6);
  return mol;
}

// Marker 01, count 81 (0x80 | 1, one entry), then the atom's position 1 and its six values as
// little-endian 32-bit words. The last value, -6, is FA FF FF FF. That makes 1 + 1 + 7 * 4 = 30
// bytes.
const char kSecondAtomPayload[] =
    "01 81 01 00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00 FA FF FF FF";

TEST(QZBAnisouRecord, OnlyAtomsWithValuesHaveAnEntry) {
  QZGraphMolecule mol = SecondAtomWithAnisou();
  auto out = QZBTesting::Writing();
  // The name has 11 letters, hence 8B, and the length 30 is 0x1E, hence 9E.
  ASSERT_TRUE(QZChem::QZMolAnisou::Write(*out, mol, Handler()));
  // The explicit name "QZMolAnisou", the length 30 and the payload.
  EXPECT_EQ(QZBTesting::Hex(out->Str()),
            QZBTesting::Hex(QZBTesting::Bytes("00 8B") + "QZMolAnisou" +
                            QZBTesting::Bytes(std::string("9E ") + kSecondAtomPayload)));

  QZGraphMolecule none;
  QZMolTesting::Build(none, {6, 6});
  auto nothing = QZBTesting::Writing();
  // A molecule without any values succeeds but writes no bytes at all, not a record with a count
  // of zero.
  ASSERT_TRUE(QZChem::QZMolAnisou::Write(*nothing, none, Handler()));
  EXPECT_EQ(nothing->Str(), "");
}

// Takes the payload alone, without the record's name and length; the size passed on is the length
// the header would have given.
QZBReturn ReadPayload(QZGraphMolecule& mol, const std::string& payload) {
  const auto in = QZBTesting::Reading(payload);
  return QZChem::QZMolAnisou::Read(*in, mol, payload.size(), Handler());
}

TEST(QZBAnisouRecord, PayloadsReadBack) {
  QZGraphMolecule mol;
  const auto atoms = QZMolTesting::Build(mol, {6, 6, 6});
  ASSERT_EQ(ReadPayload(mol, QZBTesting::Bytes(kSecondAtomPayload)), QZBReturn::Success);
  int values[6];
  EXPECT_FALSE(QZChem::QZGetAnisouArray(values, *atoms[0]));
  ASSERT_TRUE(QZChem::QZGetAnisouArray(values, *atoms[1]));
  EXPECT_EQ(std::vector<int>(values, values + 6), (std::vector<int>{1, 2, 3, 4, 5, -6}));
  EXPECT_FALSE(QZChem::QZGetAnisouArray(values, *atoms[2]));

  // Another integer marker: every word is byte-reversed.
  QZGraphMolecule swapped;
  const auto swappedAtoms = QZMolTesting::Build(swapped, {6});
  // Marker 00 announces the other byte order. The first value 00 00 00 07 must become 7; read
  // without the swap on a little-endian machine it would be 0x07000000.
  const std::string bigEndian = "00 81 00 00 00 00 00 00 00 07 00 00 00 00 00 00 00 00 00 00 00 00 "
                               "00 00 00 00 00 00 00 00";
  ASSERT_EQ(ReadPayload(swapped, QZBTesting::Bytes(bigEndian)), QZBReturn::Success);
  ASSERT_TRUE(QZChem::QZGetAnisouArray(values, *swappedAtoms[0]));
  EXPECT_EQ(values[0], 7);
}

TEST(QZBAnisouRecord, DamagedPayloadsFail) {
  // One complete entry of 28 bytes: position 1 and the values 1 to 6. The leading blank lets it
  // follow the marker and count directly.
  const std::string entry = " 01 00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 "
                            "00 00 06 00 00 00";
  const std::string atFirst = " 00 00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 "
                              "00 00 06 00 00 00";
  // The molecule has three atoms, so position 3 is the first one out of range. Dropping the last
  // three characters removes one byte, " 00", and substr(12) cuts off the entry's own position so
  // that another can replace it. The two cases with a count of 2 and two entries, 1 then 0 and 1
  // then 1, show that positions must strictly increase.
  const struct {
    const char* what;
    std::string payload;
  } cases[] = {
      {"an entry short", "01 82" + entry},
      {"a byte too many", "01 81" + entry + " 00"},
      {"a byte too few", ("01 81" + entry).substr(0, ("01 81" + entry).size() - 3)},
      {"an atom past the molecule", "01 81 03 00 00 00" + entry.substr(12)},
      {"positions out of order", "01 82" + entry + atFirst},
      {"one position twice", "01 82" + entry + entry},
      {"no count", "01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QZGraphMolecule mol;
    QZMolTesting::Build(mol, {6, 6, 6});
    // The recorder must exist before the read, since it catches the warning and keeps an error
    // from ending the test process.
    QZBTesting::Messages messages;
    EXPECT_EQ(ReadPayload(mol, QZBTesting::Bytes(c.payload)), QZBReturn::IncorrectSize);
    EXPECT_TRUE(messages.Has("size of ANISOU array appears to be corrupt"));
  }
}

}  // namespace qzbanisourecord_test

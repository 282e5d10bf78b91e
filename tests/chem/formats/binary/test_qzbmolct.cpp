/*
 * Checks a record that holds a molecule as SMILES-like atom text followed by a table of bonds. A
 * payload is the length of the text, the text, the number of bonds and then one entry per bond
 * with begin index, end index and type; wider indexes can bring a byte-order marker. CTPayload
 * writes a molecule and strips the record's frame, ReadCT feeds a bare payload to the reader, and
 * LengthCode encodes the lengths in hand-built payloads. The tests cover the tokens written, the
 * index widths, the atoms and hydrogen counts read back, and what remains of a molecule when the
 * input is damaged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chem/formats/binary/qzbframing.h"
#include "chem/formats/binary/qzbinaryiohandler.h"
#include "chem/formats/binary/qzbmolct.h"
#include "chem/model/qzbondbase.h"
#include "chem/model/qzgraphmol.h"
#include "chem/model/qzmoltags.h"
#include "chem/smiles/qzsmilesparse.h"
#include "foundation/qziterhandle.h"
#include "tests/chem/formats/binary/qzbtesting.h"
#include "tests/chem/model/qzmoltesting.h"
#include "tests/foundation/qzerrortesting.h"

namespace qzbmolct_test {

using QZBTesting::Bytes;
using QZChem::QZGraphMol;
using QZChem::QZMolCTReadFxn;
using QZChem::QZMolCTWriteFxn;
using QZSystem::QZBReturn;

const QZChem::QZMolBase& Base(const QZGraphMol& mol) { return mol; }
QZChem::QZMolBase& Base(QZGraphMol& mol) { return mol; }

// The payload of a "QZMolCT" record (tag byte 19, then a length) as written for mol.
std::string CTPayload(const QZGraphMol& mol) {
  QZSystem::QZBinaryIOHandler handler;
  const auto out = QZBTesting::Writing();
  EXPECT_TRUE(QZMolCTWriteFxn().Write(*out, mol, handler));
  const std::string record = out->Str();
  const auto in = QZBTesting::Reading(record);
  // Tag, length and contents must be taken in this order, since each read moves the stream on to
  // the next part.
  EXPECT_EQ(in->GetChar(), 19);
  const uint64_t length = QZSystem::QZBReadDataLength(*in);
  std::string payload;
  in->ReadString(payload, length);
  return payload;
}

// The record length is the size of the given string, so a payload that promises more text or bonds
// than it holds runs into the end of its own record.
QZBReturn ReadCT(const std::string& payload, QZGraphMol& mol) {
  QZSystem::QZBinaryIOHandler handler;
  const auto in = QZBTesting::Reading(payload);
  return QZMolCTReadFxn().Read(*in, mol, payload.size(), handler);
}

// Encodes a length as the writer does. The payloads spelled in hex have small lengths as 0x80 plus
// the value, such as 83 for 3.
std::string LengthCode(uint32_t value) {
  const auto out = QZBTesting::Writing();
  QZSystem::QZBWriteDataLength(*out, value);
  return out->Str();
}

TEST(QZBMolCT, TokensOfParsedAtoms) {
  struct Case {
    const char* smiles;
    uint32_t atom;
    const char* token;
  };
  // Brackets stay where the token has to carry a charge, an isotope or a hydrogen count. The
  // hydrogen of C[H] needs none of these and becomes a plain H, while [HH] keeps its brackets for
  // the second hydrogen. Ring digits are not part of an atom's token, so the first atom of
  // c1ccccc1 gives just c.
  const Case cases[] = {{"C", 0, "C"},          {"c1cc[nH]c1", 3, "[nH]"},
                        {"[NH4+]", 0, "[NH4+]"}, {"[13CH4]", 0, "[13CH4]"},
                        {"[O-]C", 0, "[O-]"},    {"[Fe+3]", 0, "[Fe+3]"},
                        {"CCl", 1, "Cl"},        {"c1ccccc1", 0, "c"},
                        {"C[H]", 1, "H"},        {"C[HH]", 1, "[HH]"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.smiles);
    QZGraphMol mol;
    ASSERT_TRUE(QZChem::QZParseSmiles(mol, c.smiles, false, false));
    EXPECT_EQ(QZChem::QZBAtomToken(*QZMolTesting::Atoms(mol)[c.atom]), c.token);
  }
}

TEST(QZBMolCT, StereoAndRGroupTokens) {
  QZGraphMol mol;
  const auto atoms = QZMolTesting::Build(mol, {6, 9, 17, 35}, {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}});
  // The hydrogen is the fourth neighbor of the center beside the three atoms listed for the
  // stereo, and it appears as the H in both tokens. The neighbor order is the same in both calls,
  // so only Right or Left decides between @@ and @.
  atoms[0]->SetImplicitHCount(1);
  ASSERT_TRUE(atoms[0]->SetStereo({atoms[1], atoms[2], atoms[3]}, QZChem::QZStereo::Tetrahedral,
                                  QZChem::QZStereo::Right));
  EXPECT_EQ(QZChem::QZBAtomToken(*atoms[0]), "[C@@H]");
  ASSERT_TRUE(atoms[0]->SetStereo({atoms[1], atoms[2], atoms[3]}, QZChem::QZStereo::Tetrahedral,
                                  QZChem::QZStereo::Left));
  EXPECT_EQ(QZChem::QZBAtomToken(*atoms[0]), "[C@H]");

  QZGraphMol rgroup;
  // Atomic number 0 with a map index is written as an R group, the index being its number.
  QZMolTesting::Build(rgroup, {0})[0]->SetMapIdx(3);
  EXPECT_EQ(QZChem::QZBAtomToken(*QZMolTesting::Atoms(rgroup)[0]), "[R3]");
  // An R group with hydrogens or a charge keeps them, its number written as the atom map.
  QZMolTesting::Atoms(rgroup)[0]->SetImplicitHCount(1);
  EXPECT_EQ(QZChem::QZBAtomToken(*QZMolTesting::Atoms(rgroup)[0]), "[*H:3]");
  QZMolTesting::Atoms(rgroup)[0]->SetFormalCharge(-1);
  EXPECT_EQ(QZChem::QZBAtomToken(*QZMolTesting::Atoms(rgroup)[0]), "[*H-:3]");
}

TEST(QZBMolCT, IndexWidthAndByteOrderMarkerFollowTheAtomCount) {
  struct Case {
    uint32_t atoms;
    size_t entrySize;
    int leading;   // the byte after the bond count, or -1
    int trailing;  // the last byte, or -1
  };
  // An entry is two indexes and a type byte: 1 + 1 + 1 = 3 up to 255 atoms, 2 + 2 + 1 = 5 from 256
  // and 4 + 4 + 1 = 9 from 65536. One-byte indexes need no byte-order marker, two-byte ones have
  // it after the entries and four-byte ones before them.
  const Case cases[] = {{255, 3, -1, -1}, {256, 5, -1, 1}, {65536, 9, 1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.atoms);
    QZGraphMol mol;
    // Each atom is a hydrogen whose token is the single letter H, so the text length equals the
    // atom count. The bond from the first to the last atom puts the largest index into the entry.
    const auto atoms = QZMolTesting::Build(mol, std::vector<uint32_t>(c.atoms, 1));
    Base(mol).NewBond(atoms[0], atoms[c.atoms - 1], 1);
    const std::string payload = CTPayload(mol);
    const std::string head = LengthCode(c.atoms) + std::string(c.atoms, 'H') + LengthCode(1);
    ASSERT_EQ(payload.substr(0, head.size()), head);
    const size_t markers = (c.leading >= 0) + (c.trailing >= 0);
    ASSERT_EQ(payload.size(), head.size() + c.entrySize + markers);
    if (c.leading >= 0) {
      EXPECT_EQ(payload[head.size()], c.leading);
    }
    if (c.trailing >= 0) {
      EXPECT_EQ(payload.back(), c.trailing);
    }
    // The end index is stored least significant byte first.
    const size_t end = head.size() + (c.leading >= 0) + c.entrySize / 2;
    // Halving the odd entry size drops the type byte and gives the index width, 5 / 2 = 2, so end
    // is where the second index starts. With 256 atoms the index is 255 and its low byte FF comes
    // first.
    EXPECT_EQ(static_cast<unsigned char>(payload[end]), (c.atoms - 1) & 0xFF);

    QZGraphMol back;
    ASSERT_EQ(ReadCT(payload, back), QZBReturn::Success);
    ASSERT_EQ(Base(back).NumBonds(), 1u);
    EXPECT_EQ(QZMolTesting::Ends(back)[0], std::make_pair(0u, c.atoms - 1));
  }
}

TEST(QZBMolCT, HydrogenCountsOfPlainAtoms) {
  QZGraphMol ethanol;
  // The bonds are 0-1 and 1-2, both single. Hydrogens fill the usual valence: 4 - 1 = 3, 4 - 2 = 2
  // and, for oxygen, 2 - 1 = 1.
  ASSERT_EQ(ReadCT(Bytes("83") + "CCO" + Bytes("82 00 01 01 01 02 01"), ethanol), QZBReturn::Success);
  std::vector<uint32_t> hydrogens;
  for (const auto* atom : QZMolTesting::Atoms(ethanol)) hydrogens.push_back(atom->GetImplicitHCount());
  EXPECT_EQ(hydrogens, (std::vector<uint32_t>{3, 2, 1}));

  QZGraphMol benzene;
  // The text length counts characters, ring digits included, so it is 8 for six atoms. Bond types
  // C1 and C2 alternate around the ring, and each carbon has one of both.
  ASSERT_EQ(ReadCT(Bytes("88") + "c1ccccc1" +
                       Bytes("86 00 01 C1 01 02 C2 02 03 C1 03 04 C2 04 05 C1 05 00 C2"),
                   benzene),
            QZBReturn::Success);
  for (const auto* atom : QZMolTesting::Atoms(benzene)) {
    EXPECT_EQ(atom->GetImplicitHCount(), 1u);
    EXPECT_TRUE(atom->IsAromatic());
    EXPECT_TRUE(atom->IsInRing());
  }
  for (const auto* bond : QZMolTesting::Bonds(benzene)) {
    EXPECT_TRUE(bond->IsAromatic());
    EXPECT_TRUE(bond->IsInRing());
  }
}

TEST(QZBMolCT, TrailingMarkerWithHighBitRefusesTheBonds) {
  const std::string text(300, 'C');
  const std::string entries = Bytes("00 00 01 00 01 01 00 02 00 01");
  struct Case {
    std::string marker;
    QZBReturn result;
    uint32_t bonds;
    uint32_t hydrogens;  // of atom 0, bonded to atom 1 only
  };
  // With 300 atoms the indexes take two bytes, so the entries are bonds 0-1 and 1-2. A missing
  // marker reads like 01. With 80 no bond remains, and atom 0 has no hydrogens instead of 4 - 1 =
  // 3, though all 300 atoms stay.
  const Case cases[] = {{"", QZBReturn::Success, 2, 3},
                        {Bytes("01"), QZBReturn::Success, 2, 3},
                        {Bytes("80"), QZBReturn::IncorrectSize, 0, 0}};
  for (const Case& c : cases) {
    QZGraphMol mol;
    EXPECT_EQ(ReadCT(LengthCode(300) + text + LengthCode(2) + entries + c.marker, mol), c.result);
    EXPECT_EQ(Base(mol).NumAtoms(), 300u);
    EXPECT_EQ(Base(mol).NumBonds(), c.bonds);
    EXPECT_EQ(QZMolTesting::Atoms(mol)[0]->GetImplicitHCount(), c.hydrogens);
  }
}

TEST(QZBMolCT, BracketAtomsRead) {
  struct Case {
    const char* text;
    uint32_t atomicNumber;
    int charge;
    uint32_t isotope;
    uint32_t hydrogens;
    uint32_t mapIdx;
    bool aromatic;
  };
  // A bracket atom has just the hydrogens it states, so [C:7] has 0, while the plain Br without
  // bonds is filled up to 1. Lower case makes [nH] and [se] aromatic but not [b]. D is hydrogen
  // with isotope 2, and the number of an R group goes into the map index.
  const Case cases[] = {
      {"[13CH4]", 6, 0, 13, 4, 0, false}, {"[NH4+]", 7, 1, 0, 4, 0, false},
      {"[O--]", 8, -2, 0, 0, 0, false},   {"[Fe+3]", 26, 3, 0, 0, 0, false},
      {"[nH]", 7, 0, 0, 1, 0, true},      {"[se]", 34, 0, 0, 0, 0, true},
      {"[Se]", 34, 0, 0, 0, 0, false},    {"[b]", 5, 0, 0, 0, 0, false},
      {"[R12]", 0, 0, 0, 0, 12, false},   {"[C:7]", 6, 0, 0, 0, 7, false},
      {"[#118]", 118, 0, 0, 0, 0, false}, {"[2H]", 1, 0, 2, 0, 0, false},
      {"D", 1, 0, 2, 0, 0, false},        {"Br", 35, 0, 0, 1, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    QZGraphMol mol;
    const std::string text = c.text;
    ASSERT_EQ(ReadCT(LengthCode(text.size()) + text + LengthCode(0), mol), QZBReturn::Success);
    ASSERT_EQ(Base(mol).NumAtoms(), 1u);
    const auto* atom = QZMolTesting::Atoms(mol)[0];
    EXPECT_EQ(atom->GetAtomicNum(), c.atomicNumber);
    EXPECT_EQ(atom->GetFormalCharge(), c.charge);
    EXPECT_EQ(atom->GetIsotope(), c.isotope);
    EXPECT_EQ(atom->GetImplicitHCount(), c.hydrogens);
    EXPECT_EQ(atom->GetMapIdx(), c.mapIdx);
    EXPECT_EQ(atom->IsAromatic(), c.aromatic);
  }
}

// A bracket that cannot be read ends the atom text; the atoms before it (and its own element)
// stay. Atomic numbers above 118 and digit runs too long for a count are refused.
TEST(QZBMolCT, InvalidBracketsEndTheAtoms) {
  struct Case {
    const char* text;
    uint32_t atoms;
  };
  // The count shows how far reading got. [#119] and the long digits before C fail ahead of the
  // element, so only the first atom stays; [C:7H] and [C++1] fail after it, so their carbon counts
  // too. An R needs a number, and cl gives an aromatic c before the l stops it.
  const Case cases[] = {{"C[#119]C", 1},       {"C[#]C", 1},         {"C[C:7H]C", 2},
                        {"C[Q]C", 1},          {"C[C++1]C", 2},      {"C[C@@@]C", 2},
                        {"C[1234567890C]C", 1}, {"C[CH99999999999]", 2}, {"C[C", 2},
                        {"C[R]", 1},           {"cl", 1},            {"C C", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    QZGraphMol mol;
    const std::string text = c.text;
    // The read still succeeds, because atom text that ends early is not reported through the
    // result.
    EXPECT_EQ(ReadCT(LengthCode(text.size()) + text + LengthCode(0), mol), QZBReturn::Success);
    EXPECT_EQ(Base(mol).NumAtoms(), c.atoms);
  }
}

// A damaged record names one pair twice: the first bond, single, stays and the double repeat goes.
TEST(QZBMolCT, RepeatedBondMergesIntoTheFirst) {
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scope(handler);
  QZGraphMol mol;
  // The second entry names the pair in reverse, 1-0 with order 2. The message numbers atoms from 1
  // in the order of that entry, hence "2 and 1".
  EXPECT_EQ(ReadCT(Bytes("82") + "CC" + Bytes("82 00 01 01 01 00 02"), mol), QZBReturn::Success);
  ASSERT_EQ(Base(mol).NumBonds(), 1u);
  QZSystem::QZIterHandle<QZChem::QZBondBase> bond(Base(mol).GetBonds());
  EXPECT_EQ(bond->GetOrder(), 1u);
  ASSERT_EQ(handler.Texts().size(), 1u);
  // A search with rfind limited to position 0 matches only a prefix, which leaves the rest of the
  // message open.
  EXPECT_EQ(handler.Texts()[0].rfind("Repeated bond between atoms 2 and 1 of ", 0), 0u);
}

TEST(QZBMolCT, BadPayloads) {
  struct Case {
    std::string payload;
    QZBReturn result;
    // Bonds left in the molecule after the read, also when it fails: entries before the bad one
    // stay. In the fourth case 0-1 is kept and the bond of atom 1 to itself fails the check; in
    // the fifth, three bonds are promised but one is there.
    uint32_t bonds;
  };
  const Case cases[] = {
      {Bytes("80"), QZBReturn::IncorrectSize, 0},                           // empty atom text
      {Bytes("83") + "CC", QZBReturn::IncorrectSize, 0},                    // short atom text
      {Bytes("82") + "CC" + Bytes("81 00 05 01"), QZBReturn::IncorrectSize, 0},  // missing atom
      {Bytes("82") + "CC" + Bytes("82 00 01 01 01 01 01"), QZBReturn::CheckFailed, 1},
      {Bytes("82") + "CC" + Bytes("83 00 01 01"), QZBReturn::IncorrectSize, 1},  // short entries
      {Bytes("82") + "CC" + Bytes("00 00 00 00 00 00 00 00 00 81 00 01 01"),
       QZBReturn::Success, 0}};  // an oversized length reads as 0 bonds
  for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
    SCOPED_TRACE(i);
    QZBTesting::Messages quiet;
    QZGraphMol mol;
    const Case& c = cases[i];
    EXPECT_EQ(ReadCT(c.payload, mol), c.result);
    EXPECT_EQ(Base(mol).NumBonds(), c.bonds);
  }
  // The reader fills only an empty molecule. One that already has an atom is refused and keeps its
  // single atom.
  QZGraphMol full;
  QZMolTesting::Build(full, {6});
  EXPECT_EQ(ReadCT(Bytes("81") + "C" + Bytes("80"), full), QZBReturn::IncorrectHandlerType);
  EXPECT_EQ(Base(full).NumAtoms(), 1u);
}

}  // namespace qzbmolct_test

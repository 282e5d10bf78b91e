// The CDX reader on hand-built documents: coordinates and their mirror, hydrogens, wedges and
// their direction, wavy bonds, abbreviations, CIP labels, and the documents it refuses (cut
// short, bonds from an atom to itself, values shorter than their property, hostile nesting).
#include <gtest/gtest.h>

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/cdx/qzcdxinput.h"        // for QZChem::QZCDXInput
#include "chem/formats/cdx/qzcdxread.h"         // for QZChem::QZReadCDXDocument
#include "chem/io/qzformat.h"                   // for QZChem::QZFlavor
#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/model/qzmolfactory.h"            // for QZChem::QZNewMolBase
#include "chem/model/qzmoltags.h"               // for QZChem::QZStereo
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle
#include "foundation/qzsstream.h"               // for QZPlatform::qzisstream
#include "foundation/qztags.h"                  // for QZSystem::QZTagRegistry
#include "tests/chem/formats/cdx/qzcdxtesting.h"  // for QZCDXTesting::Document
#include "tests/foundation/qzerrortesting.h"    // for QZErrorTesting::RecordingHandler

namespace qzcdxread_test {

namespace test_qzcdxread {

using namespace QZCDXTesting;
using QZChem::QZAtomBase;
using QZChem::QZBondBase;

namespace {

// 1.54 Angstrom: a 30-point bond in 1/65536 point.
constexpr int32_t kBond = 1966080;

// The molecule exists before reading starts, so a test may look at mol after a failed read as
// well; ok alone tells whether the document was accepted.
struct Read {
  bool ok = false;
  std::unique_ptr<QZChem::QZMolBase> mol{QZChem::QZNewMolBase(1)};
  std::vector<std::string> warnings;
  // Matches by case-sensitive substring over the recorded texts, so a test can name the telling
  // part of a message and leave out positions or other varying words.
  bool Warned(const std::string& part) const {
    for (const std::string& text : warnings) {
      if (text.find(part) != std::string::npos) return true;
    }
    return false;
  }
};

// Calls the document reader directly, where ReadAll goes through the molecule stream. That exposes
// the reader's own return value and its messages, which the stream reduces to an error count.
Read ReadDocument(const std::string& bytes, uint32_t flavor = kDefaultIFlavor) {
  Read read;
  QZErrorTesting::RecordingHandler handler;
  {
    // The recorder is declared outside this block and the scope inside it: messages are caught
    // during the read, and the recorder is still alive when its texts are copied out below.
    QZErrorTesting::ScopedHandler scope(handler);
    auto stream = std::make_unique<QZPlatform::qzisstream>();
    // The size is passed explicitly because CDX bytes are full of zeros, which would end a C
    // string within the header.
    stream->OpenBuffer(bytes.data(), bytes.size(), false);
    // The second argument is the name the warnings quote; tests look for it as: reading
    // "drawing.cdx".
    QZChem::QZCDXInput in(*stream, "\"drawing.cdx\"");
    read.ok = QZChem::QZReadCDXDocument(in, *read.mol, flavor);
  }
  read.warnings = handler.Texts();
  return read;
}

// Tests index this list by the order in which the bonds were written into the document, so a
// change in the molecule's bond order breaks them.
std::vector<QZBondBase*> Bonds(const QZChem::QZMolBase& mol) {
  std::vector<QZBondBase*> bonds;
  for (QZSystem::QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    bonds.push_back(*bond);
  }
  return bonds;
}

uint32_t MarkOf(const QZBondBase& bond) {
  return bond.GetUIntData(QZSystem::QZTagRegistry::BondStereoTag);
}

// Values are little-endian: Element(7) gives the bytes 02 04 for the tag, 02 00 for the length and
// 07 00 for the number.
std::string Element(uint32_t number) { return Prop(0x0402, U16(number)); }

}  // namespace

// A header of 28 bytes followed by the two zero bytes of the end. Finding no objects is a success
// with zero atoms, not a failure.
TEST(CDXRead, HeaderAndEndOnlyIsAnEmptyMolecule) {
  const Read read = ReadDocument(Header() + End());
  EXPECT_TRUE(read.ok);
  EXPECT_EQ(read.mol->NumAtoms(), 0u);
}

TEST(CDXRead, DocumentCutShortIsAFailedRead) {
  const std::string whole = Document(Node(1, 0, 0));
  // The last two bytes are the document's own end; the node, fragment and page are all closed by
  // then. Losing just that marker must already fail the read.
  const Read read = ReadDocument(whole.substr(0, whole.size() - 2));
  EXPECT_FALSE(read.ok);
  EXPECT_TRUE(read.Warned("CDX document without its end reading \"drawing.cdx\""));
  EXPECT_TRUE(read.Warned("Error: ReadData failed at position"));
  // Through the molecule stream the record counts as failed.
  EXPECT_EQ(ReadAll(whole.substr(0, whole.size() - 2)).errors, 1);
  EXPECT_EQ(ReadAll(whole).mols.size(), 1u);
}

// Real files end in zero bytes after the document (two, or up to a block): no record there.
TEST(CDXRead, ZeroPaddingAfterTheDocumentIsNoRecord) {
  // One byte is less than an end marker, two are exactly one, 30 exceed the 28-byte header and 600
  // exceed a 512-byte block. ReadAll reads until the stream gives no more, so padding taken for a
  // record would show as a second molecule or an error.
  for (const size_t padding : {1u, 2u, 30u, 600u}) {
    SCOPED_TRACE(padding);
    const ReadOutcome outcome = ReadAll(Document(Node(1, 0, 0)) + std::string(padding, '\0'));
    EXPECT_EQ(outcome.mols.size(), 1u);
    EXPECT_EQ(outcome.errors, 0);
  }
}

TEST(CDXRead, TwoDPositionIsYThenXInPoints) {
  // Here x is 0 and y is 30 points, 30 * 65536 = 1966080. Were the two values taken in the wrong
  // order, 1.54 would turn up in xyz[0].
  const Read read = ReadDocument(Document(Node(1, 0, kBond)));
  ASSERT_TRUE(read.ok);
  ASSERT_EQ(read.mol->NumAtoms(), 1u);
  EXPECT_EQ(read.mol->GetDimension(), 2u);
  float xyz[3];
  read.mol->GetCoords(Atoms(*read.mol)[0], xyz);
  EXPECT_EQ(xyz[0], 0.0f);
  // One atom is its own mean: the mirror keeps its y.
  EXPECT_EQ(xyz[1], 1.54f);
  EXPECT_EQ(xyz[2], 0.0f);
}

TEST(CDXRead, MirrorTurnsTheDownwardYAxisUp) {
  // The y values 0 and 1.54 have the mean 0.77, and mirroring about it swaps them: 2 * 0.77 - 0 =
  // 1.54 for the first atom and 0 for the second. The mirror thus keeps the drawing in place.
  const Read read = ReadDocument(Document(Node(1, 0, 0) + Node(2, kBond, kBond)));
  ASSERT_TRUE(read.ok);
  float xyz[6];
  read.mol->GetCoords(xyz);
  EXPECT_FLOAT_EQ(xyz[1], 1.54f);
  EXPECT_FLOAT_EQ(xyz[4], 0.0f);
}

TEST(CDXRead, FirstPositionOfANodeWins) {
  // A 3D coordinate counts 65536 as 1.0 Angstrom, while in a 2D position 65536 is one point and 30
  // points make 1.54. The scales differ, so the result shows which property was used. Node()
  // writes its 2D position first, so this one comes second there.
  const std::string threeD = Prop(0x0201, I32(65536) + I32(2 * 65536) + I32(3 * 65536));
  const Read flat = ReadDocument(Document(Node(1, kBond, 0, threeD)));
  ASSERT_TRUE(flat.ok);
  EXPECT_EQ(flat.mol->GetDimension(), 2u);
  float xyz[3];
  flat.mol->GetCoords(Atoms(*flat.mol)[0], xyz);
  EXPECT_EQ(xyz[0], 1.54f);
  EXPECT_EQ(xyz[2], 0.0f);

  // Node 1 now has a 3D position alone, which makes the whole molecule 3D although node 2 is flat.
  // No mirror is applied: about the mean of y 2 and 0 it would have turned 2.0 into 0.
  const Read solid =
      ReadDocument(Document(Begin(0x8004, 1) + threeD + End() + Node(2, kBond, 0)));
  ASSERT_TRUE(solid.ok);
  EXPECT_EQ(solid.mol->GetDimension(), 3u);
  solid.mol->GetCoords(Atoms(*solid.mol)[0], xyz);
  EXPECT_EQ(xyz[0], 1.0f);
  EXPECT_EQ(xyz[1], 2.0f);
  EXPECT_EQ(xyz[2], 3.0f);
}

TEST(CDXRead, HydrogenCounts) {
  // A stored count of 0 must stay distinct from a missing count: both carbons are unbonded, yet
  // the first gets no hydrogens and the second gets four.
  const Read read = ReadDocument(Document(Node(1, 0, 0, Prop(0x042B, U16(0))) + Node(2, kBond, 0) +
                                          Node(3, 0, kBond, Element(7) + Prop(0x042B, U16(3)))));
  ASSERT_TRUE(read.ok);
  const auto atoms = Atoms(*read.mol);
  EXPECT_EQ(atoms[0]->GetImplicitHCount(), 0u) << "Atom_NumHydrogens 0";
  EXPECT_EQ(atoms[1]->GetImplicitHCount(), 4u) << "no count: the typical one";
  EXPECT_EQ(atoms[2]->GetImplicitHCount(), 3u);
  // The count from the file is also kept as data on the atom, and has to be read back with the
  // unsigned short type used here.
  EXPECT_EQ(atoms[2]->GetTypedData<unsigned short>(QZSystem::QZGetTag("CDXAtomNumHydrogens")), 3);
}

TEST(CDXRead, ChargeIsotopeAndAtomNumber) {
  // The charge is a signed byte, so 0xFF reads as -1, which leaves oxygen 2 - 1 = 1 implicit
  // hydrogen. The atom number is a CDX string, whose two-byte style run count must not end up in
  // the stored "7".
  const Read read = ReadDocument(Document(
      Node(1, 0, 0,
           Element(8) + Prop(0x0421, U8(0xFF)) + Prop(0x0420, U16(18)) +
               Prop(0x0439, Text("7")) + Prop(0x043B, U8(1)))));
  ASSERT_TRUE(read.ok);
  const QZAtomBase* atom = Atoms(*read.mol)[0];
  EXPECT_EQ(atom->GetAtomicNum(), 8u);
  EXPECT_EQ(atom->GetFormalCharge(), -1);
  EXPECT_EQ(atom->GetIsotope(), 18u);
  EXPECT_EQ(atom->GetStringData("CDX Atom Number"), "7");
  EXPECT_TRUE(atom->GetBoolDataByName("CDX Show Stereo"));
  EXPECT_EQ(atom->GetImplicitHCount(), 1u);
}

// The reader has to advance by the announced length, not by the size of the value it wanted.
// Otherwise the surplus bytes 01 01 after the element would be taken for the next property's tag.
TEST(CDXRead, ValueShorterThanItsPropertyIsSkippedAndTheRestReads) {
  // An Atom_Charge of no bytes and a Node_Element announcing four bytes for its two.
  const Read read = ReadDocument(
      Document(Node(1, 0, 0, Prop(0x0421, "") + Prop(0x0402, U16(7) + U16(0x0101))) +
               Node(2, kBond, 0)));
  ASSERT_TRUE(read.ok);
  const auto atoms = Atoms(*read.mol);
  ASSERT_EQ(atoms.size(), 2u);
  EXPECT_EQ(atoms[0]->GetFormalCharge(), 0);
  EXPECT_EQ(atoms[0]->GetAtomicNum(), 7u);
  EXPECT_TRUE(read.Warned("too few for its value"));
}

// 500 fits the 16-bit field but is no atomic number. The atom stays as element 0 with a warning,
// so bonds that name the node would still find it.
TEST(CDXRead, ElementBeyondTheTableBecomesADummy) {
  const Read read = ReadDocument(Document(Node(1, 0, 0, Element(500))));
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(Atoms(*read.mol)[0]->GetAtomicNum(), 0u);
  EXPECT_TRUE(read.Warned("which is no element"));
}

TEST(CDXRead, BondOrdersAndDisplays) {
  struct Case {
    const char* what;
    uint16_t order;
    uint16_t display;
    bool reversed;  // the bond runs from node 2 to node 1
    uint32_t mark;
    uint32_t bondOrder;
  };
  // Orders are bit flags, so 0x0004 means a triple bond, not order 4. Displays 4, 7 and 10 put the
  // narrow end at the bond's end atom; since a mark is stored relative to the begin atom, those
  // bonds are turned round. A wavy display leaves a mark on the double bond but none on the single
  // one.
  const Case cases[] = {
      {"single", 0x0001, 0, false, 0, 1},
      {"double", 0x0002, 0, false, 0, 2},
      {"triple", 0x0004, 0, false, 0, 3},
      {"hash", 0x0001, 2, false, 1, 1},
      {"wedged hash at the begin", 0x0001, 3, false, 1, 1},
      {"wedged hash at the end", 0x0001, 4, true, 1, 1},
      {"wedge at the begin", 0x0001, 6, false, 2, 1},
      {"wedge at the end", 0x0001, 7, true, 2, 1},
      {"hollow wedge at the end", 0x0001, 10, true, 2, 1},
      {"wavy single: no mark", 0x0001, 8, false, 0, 1},
      {"wavy double: either", 0x0002, 8, false, 6, 2},
      {"bold: nothing", 0x0001, 5, false, 0, 1},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    const Read read = ReadDocument(
        Document(Node(1, 0, 0) + Node(2, kBond, 0) +
                 Bond(3, 1, 2, Prop(0x0600, U16(row.order)) + Prop(0x0601, U16(row.display)))));
    ASSERT_TRUE(read.ok);
    const auto bonds = Bonds(*read.mol);
    ASSERT_EQ(bonds.size(), 1u);
    // Indices count from 0, so node 2 is index 1.
    EXPECT_EQ(bonds[0]->GetBgnIdx(), row.reversed ? 1u : 0u);
    EXPECT_EQ(MarkOf(*bonds[0]), row.mark);
    EXPECT_EQ(bonds[0]->GetOrder(), row.bondOrder);
  }
}

// A ligand's dative bond to a metal and an ionic bond have order 0; the rest of the molecule
// still gets its Kekule form and hydrogens.
TEST(CDXRead, DativeAndIonicBondsHaveOrderZero) {
  for (const uint32_t bits : {0x1000u, 0x2000u}) {
    SCOPED_TRACE(bits);
    const Read read = ReadDocument(Document(Node(1, 0, 0, Element(26)) + Node(2, kBond, 0) +
                                            Node(3, 2 * kBond, 0, Element(8)) +
                                            Bond(4, 1, 2, Prop(0x0600, U16(bits))) +
                                            Bond(5, 2, 3, Prop(0x0600, U16(4)))));
    ASSERT_TRUE(read.ok);
    const std::vector<QZBondBase*> bonds = Bonds(*read.mol);
    ASSERT_EQ(bonds.size(), 2u);
    EXPECT_EQ(bonds[0]->GetOrder(), 0u);
    EXPECT_EQ(bonds[1]->GetOrder(), 3u);
    // The triple bond alone would leave carbon 4 - 3 = 1 hydrogen; the expected count is 0 even
    // though the bond to iron has order 0.
    EXPECT_EQ(Atoms(*read.mol)[1]->GetImplicitHCount(), 0u) << "carbon monoxide, a ligand";
  }
}

TEST(CDXRead, AromaticBondsAreKekulized) {
  std::string items;
  // Corners are given in half bond lengths. The exact shape does not matter, since the bonds are
  // written out below with the aromatic bit 0x0080; (i + 1) % 6 + 1 closes the ring from node 6
  // back to node 1.
  const int32_t ring[6][2] = {{2, 0}, {1, 2}, {-1, 2}, {-2, 0}, {-1, -2}, {1, -2}};
  for (uint32_t i = 0; i < 6; ++i) {
    items += Node(i + 1, ring[i][0] * kBond / 2, ring[i][1] * kBond / 2);
  }
  for (uint32_t i = 0; i < 6; ++i) {
    items += Bond(10 + i, i + 1, (i + 1) % 6 + 1, Prop(0x0600, U16(0x0080)));
  }
  const Read read = ReadDocument(Document(items));
  ASSERT_TRUE(read.ok);
  uint32_t doubles = 0;
  for (const QZBondBase* bond : Bonds(*read.mol)) doubles += bond->GetOrder() == 2;
  // Alternating bonds give three doubles in six, and one double plus one single at a carbon leave
  // 4 - 3 = 1 hydrogen.
  EXPECT_EQ(doubles, 3u);
  for (const QZAtomBase* atom : Atoms(*read.mol)) EXPECT_EQ(atom->GetImplicitHCount(), 1u);
}

// Only the faulty bond goes: both atoms and bond 4 survive and the read succeeds. The warning
// gives the bond's id from the file.
TEST(CDXRead, BondFromAnAtomToItselfIsDroppedWithAWarning) {
  const Read read =
      ReadDocument(Document(Node(1, 0, 0) + Node(2, kBond, 0) + Bond(3, 1, 1) + Bond(4, 1, 2)));
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.mol->NumAtoms(), 2u);
  EXPECT_EQ(read.mol->NumBonds(), 1u);
  EXPECT_TRUE(read.Warned("CDX bond 3 begins and ends at the same atom"));
  EXPECT_TRUE(read.Warned("reading \"drawing.cdx\""));
}

// An end that names a node found nowhere still counts as an end, so a carbon is added after the
// real atoms, at index 1. A bond that lacks an end property altogether is dropped instead, as the
// next test shows.
TEST(CDXRead, BondToAnUnknownNodeKeepsAPlaceholderCarbon) {
  const Read read = ReadDocument(Document(Node(1, 0, 0, Element(8)) + Bond(3, 1, 99)));
  ASSERT_TRUE(read.ok);
  ASSERT_EQ(read.mol->NumAtoms(), 2u);
  EXPECT_EQ(Atoms(*read.mol)[1]->GetAtomicNum(), 6u);
  EXPECT_EQ(read.mol->NumBonds(), 1u);
}

TEST(CDXRead, BondWithOneEndIsDropped) {
  // Written by hand because Bond() writes both ends; here 0x0605 is left out.
  const Read read = ReadDocument(
      Document(Node(1, 0, 0) + Begin(0x8005, 3) + Prop(0x0604, U32(1)) + End()));
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.mol->NumBonds(), 0u);
}

TEST(CDXRead, Abbreviations) {
  // Node 1 is an abbreviation holding a fragment of atom c (node 11) bonded to its external
  // connection point (node 12); node 2 outside is bonded to node 1 after it.
  const std::string nested = Begin(0x8003, 10) + Node(11, 0, 0, Element(8)) +
                             Node(12, kBond, 0, Prop(0x0400, U16(12))) + Bond(13, 11, 12) + End();
  const std::string doc = Document(Begin(0x8004, 1) + Prop(0x0200, I32(0) + I32(0)) +
                                   Prop(0x0400, U16(5)) + nested + End() +
                                   Node(2, 2 * kBond, 0) + Bond(3, 2, 1));
  const Read expanded = ReadDocument(doc, kDefaultIFlavor);
  ASSERT_TRUE(expanded.ok);
  // The abbreviation node and its connection point vanish, leaving nodes 11 and 2. Bond 13 to the
  // point and outer bond 3 merge into one, which keeps the outer bond's direction from node 2.
  ASSERT_EQ(expanded.mol->NumAtoms(), 2u);
  ASSERT_EQ(expanded.mol->NumBonds(), 1u);
  const QZBondBase* bond = Bonds(*expanded.mol)[0];
  EXPECT_EQ(bond->GetBgn()->GetAtomicNum(), 6u);
  EXPECT_EQ(bond->GetEnd()->GetAtomicNum(), 8u) << "the outer bond ends at c";

  // Without the ExpandAbbreviations flag, nodes 1, 11, 12 and 2 all become atoms and bonds 13 and
  // 3 both stay. The outer bond then ends at the element-less node 1.
  const Read kept = ReadDocument(doc, QZChem::QZFlavor::PerceiveRings);
  ASSERT_TRUE(kept.ok);
  ASSERT_EQ(kept.mol->NumAtoms(), 4u);
  EXPECT_EQ(kept.mol->NumBonds(), 2u);
  uint32_t dummies = 0;
  for (const QZAtomBase* atom : Atoms(*kept.mol)) dummies += atom->GetAtomicNum() == 0;
  EXPECT_EQ(dummies, 2u) << "the node and the connection point";
}

TEST(CDXRead, CIPLabelsGiveAtomStereoAndSkipDoubleBondPerception) {
  // A centre with four different neighbours and a trans double bond elsewhere.
  const auto doc = [](const std::string& label) {
    // Nodes 1 and 7 lie on opposite sides of the line through nodes 5 and 6, which makes the
    // double bond trans. No bond has a wedge, so the label is the centre's one source of stereo.
    return Document(Node(1, 0, 0, label) + Node(2, kBond, 0, Element(9)) +
                    Node(3, -kBond, 0, Element(17)) + Node(4, 0, kBond, Element(35)) +
                    Node(5, 0, -kBond) + Node(6, kBond, -2 * kBond) +
                    Node(7, 0, -3 * kBond) + Bond(10, 1, 2) + Bond(11, 1, 3) + Bond(12, 1, 4) +
                    Bond(13, 1, 5) + Bond(14, 5, 6, Prop(0x0600, U16(2))) + Bond(15, 6, 7));
  };
  const Read labelled = ReadDocument(doc(Prop(0x0437, U8(2))));
  ASSERT_TRUE(labelled.ok);
  const QZAtomBase* centre = Atoms(*labelled.mol)[0];
  EXPECT_TRUE(centre->HasStereoSpecified(QZChem::QZStereo::Tetrahedral));
  // The label is held on the atom under this name only until it is turned into stereo, and must be
  // gone afterwards.
  EXPECT_FALSE(centre->HasDataByName("CDX_CIP_Stereo"));
  // Index 4 is bond 14, the fifth one written.
  const QZBondBase* doubleBond = Bonds(*labelled.mol)[4];
  EXPECT_FALSE(doubleBond->HasStereoSpecified(QZChem::QZStereo::CisTrans));

  // The same drawing without a label reverses both results: the centre has nothing to set its
  // stereo, and the double bond gets its own from the coordinates.
  const Read plain = ReadDocument(doc(""));
  ASSERT_TRUE(plain.ok);
  EXPECT_FALSE(Atoms(*plain.mol)[0]->HasStereoSpecified(QZChem::QZStereo::Tetrahedral));
  EXPECT_TRUE(Bonds(*plain.mol)[4]->HasStereoSpecified(QZChem::QZStereo::CisTrans));
}

TEST(CDXRead, HostileNestingIsRefused) {
  std::string deep = Header() + Begin(0x8001, 1);
  // Opens 10000 objects inside the page and closes none. The data also lacks its end, so a failed
  // read alone would prove little; the warning shows that the depth limit stopped it.
  for (int i = 0; i < 5000; ++i) deep += Begin(0x8003, 2) + Begin(0x8004, 3);
  const Read read = ReadDocument(deep);
  EXPECT_FALSE(read.ok);
  EXPECT_TRUE(read.Warned("nested deeper than"));
}

TEST(CDXRead, TitleFromTheDocumentLevelName) {
  // The second argument of Document() goes between the header and the page, so the name belongs to
  // the document and not to the page or fragment.
  const auto outcome = ReadAll(Document(Node(1, 0, 0), Prop(0x0008, Text("ethanol"))));
  ASSERT_EQ(outcome.mols.size(), 1u);
  EXPECT_STREQ(outcome.mols[0]->GetTitle(), "ethanol");
}

}  // namespace test_qzcdxread

}  // namespace qzcdxread_test

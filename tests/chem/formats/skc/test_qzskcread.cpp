// The SKC reader on hand-built sketches, each written in both byte orders: the header, atom
// records (position, element, charge, radical, valence, mass, texts), bonds that name atoms
// before and after them, the refusals, and the reaction roles that one arrow gives.
#include <gtest/gtest.h>

#include <cstring>  // for std::memcpy
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/formats/dispatch/qzreadmolecule.h"  // for QZChem::QZReadMoleculeLoop
#include "chem/formats/qzmolannotations.h"    // for QZChem::QZGetAtomComment
#include "chem/formats/skc/qzskcread.h"       // for QZChem::QZReadSKC
#include "chem/io/qzformat.h"                 // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"              // for QZChem::qzmolistream
#include "chem/model/qzatombase.h"            // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"            // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"             // for QZChem::QZMolBase
#include "chem/model/qzmolfactory.h"          // for QZChem::QZNewMolBase
#include "foundation/qziterhandle.h"          // for QZSystem::QZIterHandle
#include "foundation/qztags.h"                // for QZSystem::QZTagRegistry
#include "tests/foundation/qzerrortesting.h"  // for QZErrorTesting::RecordingHandler

namespace qzskcread_test {

namespace test_qzskcread {

using QZChem::QZAtomBase;
using QZChem::QZMolBase;

namespace {

// Records in one byte order.
class Sketch {
 public:
  // The header is a byte 1, then the number 3 as a 16-bit value in the sketch's byte order, then a
  // zero: 01 03 00 00 for little-endian, 01 00 03 00 for big-endian. The explicit length 4 is
  // needed because the literals hold zero bytes; without it the strings would end at the first
  // one, after two bytes or one.
  explicit Sketch(bool little) : little_(little) {
    bytes_ = little ? std::string("\x01\x03\x00\x00", 4) : std::string("\x01\x00\x03\x00", 4);
  }

  // Keeps the low 16 bits only. 275 is 0x0113, so it becomes 13 01 in a little-endian sketch and
  // 01 13 in a big-endian one.
  std::string U16(uint32_t value) const {
    const char low = static_cast<char>(value & 0xFF);
    const char high = static_cast<char>((value >> 8) & 0xFF);
    return little_ ? std::string{low, high} : std::string{high, low};
  }
  // The copied bytes are in the host's order and are taken as the little-endian form, so this
  // helper presupposes a little-endian host.
  std::string Float(float value) const {
    char bytes[4];
    std::memcpy(bytes, &value, 4);
    const std::string host(bytes, 4);
    const std::string reversed(host.rbegin(), host.rend());
    return little_ ? host : reversed;
  }

  // A record is its type byte, a 16-bit length and the data. The length counts its own two bytes
  // but not the type: Byte(0x1B, 17) in a little-endian sketch gives 1B 03 00 11. Data beyond
  // 65533 bytes would wrap the length.
  Sketch& Record(uint8_t type, const std::string& data) {
    bytes_ += static_cast<char>(type);
    bytes_ += U16(static_cast<uint32_t>(data.size() + 2));
    bytes_ += data;
    return *this;
  }
  // Opens an object of the given kind. The property records written next belong to it until
  // another object opens, so a call that adds a property must come directly after the object it is
  // meant for.
  Sketch& Object(uint8_t kind) { return Record(0x03, std::string(1, static_cast<char>(kind))); }
  Sketch& Fragment() { return Object(0x0C); }
  // An atom at sketch position (X, Y), element and further records.
  Sketch& Atom(float x, float y, uint32_t element = 6) {
    // The atom stays the current object after the return, so a caller can chain further records
    // onto it. A second 0x17 record then replaces the element written here, which several tests
    // use.
    Object(0x21);
    Record(0x16, Float(x) + Float(y));
    return Record(0x17, U16(element));
  }
  Sketch& Byte(uint8_t type, uint8_t value) {
    return Record(type, std::string(1, static_cast<char>(value)));
  }
  // The ends a and b are object positions, not atom indices. The two agree only while no other
  // object stands between the atoms, which is why most sketches write all their atoms first.
  Sketch& Bond(uint32_t a, uint32_t b, uint8_t order = 1) {
    Object(0x20);
    Record(0x27, U16(a) + U16(b));
    // A single bond gets no order record, so it also checks the order that the reader assumes by
    // default.
    if (order != 1) Byte(0x28, order);
    return *this;
  }
  // A horizontal arrow at height 960, the height of the atoms in the reaction tests. Its ends are
  // 16-bit integers, where atom positions are floats. The closing 0x39 record holds 4, the head
  // kind that makes the line a reaction arrow.
  Sketch& Arrow(uint32_t x1, uint32_t x2, uint8_t direction, uint8_t kind = 0x0E) {
    Object(kind);
    Record(0x0D, U16(x1) + U16(960) + U16(x2) + U16(960));
    Byte(0x38, direction);
    return Byte(0x39, 4);
  }
  // Appends bytes without framing them, for records that are already framed or are malformed on
  // purpose.
  Sketch& Raw(const std::string& bytes) {
    bytes_ += bytes;
    return *this;
  }
  // The reference lives only as long as the sketch, so a caller with a temporary sketch must copy
  // the bytes within the same expression.
  const std::string& Bytes() const { return bytes_; }

 private:
  bool little_;
  std::string bytes_;
};

// The outcome of one read. It owns its molecule, so assigning a new result to it destroys the
// earlier molecule together with the atoms that pointers from Atoms() refer to.
struct Read {
  bool ok = false;
  std::unique_ptr<QZMolBase> mol{QZChem::QZNewMolBase(1)};
  std::vector<std::string> warnings;
  bool Warned(const std::string& part) const {
    for (const std::string& text : warnings) {
      if (text.find(part) != std::string::npos) return true;
    }
    return false;
  }
};

// Calls the SKC reader directly, not through the format dispatch. The handler is declared outside
// the inner block because it must outlive the scope that installs it, and its texts are collected
// once that scope has ended.
Read ReadSketch(const std::string& bytes) {
  Read read;
  QZErrorTesting::RecordingHandler handler;
  {
    QZErrorTesting::ScopedHandler scope(handler);
    QZChem::qzmolistream in;
    in.SetFormat(QZChem::QZFormat::SKC);
    in.openstring(bytes);
    read.ok = QZChem::QZReadSKC(in, *read.mol);
  }
  read.warnings = handler.Texts();
  return read;
}

// The pointers belong to the molecule and are valid only while it lives. The tests index this list
// by the order in which the sketch wrote the atoms.
std::vector<QZAtomBase*> Atoms(const QZMolBase& mol) {
  std::vector<QZAtomBase*> atoms;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    atoms.push_back(*atom);
  }
  return atoms;
}

// Joins the role numbers in atom order without separators: "1133" is two atoms of role 1 followed
// by two of role 3.
std::string Roles(const QZMolBase& mol) {
  std::string roles;
  for (const QZAtomBase* atom : Atoms(mol)) roles += std::to_string(atom->GetRxnRole());
  return roles;
}

}  // namespace

// The parameter: little-endian (true) or big-endian sketches.
class SKCRead : public testing::TestWithParam<bool> {
 protected:
  Sketch Make() const { return Sketch(GetParam()); }
};

TEST_P(SKCRead, AtomRecords) {
  struct Case {
    const char* what;
    std::string records;  // after an atom at (1440, 960) of element 6
    uint32_t element;
    int charge;
    uint32_t hydrogens;
    uint32_t isotope;
  };
  const Sketch s = Make();
  // Frames a record as Sketch::Record does, but returns it as a bare string. A Sketch could not
  // supply it, since its bytes begin with the header. The sketch s only lends its byte order here.
  const auto rec = [&s](uint8_t type, const std::string& data) {
    return std::string(1, static_cast<char>(type)) + s.U16(static_cast<uint32_t>(data.size() + 2)) +
           data;
  };
  const auto one = [](uint8_t value) { return std::string(1, static_cast<char>(value)); };
  // The charge byte is the charge plus 16, so 17 is +1 and 15 is -1. Hydrogens start from carbon's
  // 4: either charge or a doublet takes one, a triplet two. A stated valence replaces the 4, and
  // 15 means a valence of zero. The mass byte 20 gives isotope 12 + 1 = 13.
  const Case cases[] = {
      {"a carbon", "", 6, 0, 4, 0},
      {"element 120 is none", rec(0x17, s.U16(120)), 0, 0, 0, 0},
      {"charge byte 17", rec(0x1B, one(17)), 6, 1, 3, 0},
      {"charge byte 15", rec(0x1B, one(15)), 6, -1, 3, 0},
      {"charge byte 16 is neutral", rec(0x1B, one(16)), 6, 0, 4, 0},
      {"a doublet radical", rec(0x1C, one(2)), 6, 0, 3, 0},
      {"a triplet radical", rec(0x1C, one(3)), 6, 0, 2, 0},
      {"valence 15: no hydrogens", rec(0x1E, one(15)), 6, 0, 0, 0},
      {"valence 2", rec(0x1E, one(2)), 6, 0, 2, 0},
      {"mass difference +1", rec(0x1D, one(20)), 6, 0, 4, 13},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    Sketch sketch = Make();
    sketch.Fragment().Atom(1440, 960).Raw(row.records);
    const Read read = ReadSketch(sketch.Bytes());
    ASSERT_TRUE(read.ok);
    ASSERT_EQ(read.mol->NumAtoms(), 1u);
    const QZAtomBase* atom = Atoms(*read.mol)[0];
    EXPECT_EQ(atom->GetAtomicNum(), row.element);
    EXPECT_EQ(atom->GetFormalCharge(), row.charge);
    EXPECT_EQ(atom->GetImplicitHCount(), row.hydrogens);
    EXPECT_EQ(atom->GetIsotope(), row.isotope);
    float xyz[3];
    read.mol->GetCoords(atom, xyz);
    // 1440 and 960 sketch units lie at the origin, up to the rounding of the float 1/240.
    EXPECT_NEAR(xyz[0], 0.0f, 1e-6f);
    EXPECT_NEAR(xyz[1], 0.0f, 1e-6f);
    EXPECT_EQ(read.mol->GetDimension(), 2u);
  }
}

TEST_P(SKCRead, HydrogensFromRadicalsAndValences) {
  // A doublet-radical carbon with two single bonds: typical 2, minus 1.
  Sketch radical = Make();
  // The radical byte has to stand before the next Atom call, or it would mark the second carbon
  // instead of the first.
  radical.Fragment().Atom(0, 0).Byte(0x1C, 2).Atom(240, 0).Atom(480, 0).Bond(0, 1).Bond(0, 2);
  Read read = ReadSketch(radical.Bytes());
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(Atoms(*read.mol)[0]->GetImplicitHCount(), 1u);
  // A nitrogen of valence 4 with three single bonds.
  Sketch ammonium = Make();
  // The stated valence of 4 less three single bonds leaves 1 hydrogen; a neutral nitrogen with
  // three bonds and no valence record would have none.
  ammonium.Fragment().Atom(0, 0, 7).Byte(0x1E, 4).Atom(240, 0).Atom(480, 0).Atom(0, 240);
  ammonium.Bond(0, 1).Bond(0, 2).Bond(0, 3);
  read = ReadSketch(ammonium.Bytes());
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(Atoms(*read.mol)[0]->GetImplicitHCount(), 1u);
}

TEST_P(SKCRead, TextsTitleAndMapIndex) {
  Sketch sketch = Make();
  // Each text begins with a byte that counts its characters. The literals are split because a hex
  // escape takes in every hex digit that follows: "\x03abc" would be read as one oversized
  // character. Both records precede the first object, as a title after it is refused.
  sketch.Record(0x40, std::string("\x03" "abc", 4)).Record(0x41, std::string("\x02" "hi", 3));
  // Replaces the carbon with an R group: element 275, then 1, then the group's number. It reads
  // back as atomic number 0 with the number 7 as map index.
  sketch.Fragment().Atom(0, 0).Record(0x17, sketch.U16(275) + sketch.U16(1) + sketch.U16(7));
  sketch.Record(0xE8, std::string("\x02" "R1", 3)).Record(0x19, std::string("\x01" "c", 2));
  const Read read = ReadSketch(sketch.Bytes());
  ASSERT_TRUE(read.ok);
  EXPECT_STREQ(read.mol->GetTitle(), "abc");
  const QZAtomBase* atom = Atoms(*read.mol)[0];
  EXPECT_EQ(atom->GetAtomicNum(), 0u);
  EXPECT_EQ(atom->GetMapIdx(), 7u);
  EXPECT_STREQ(atom->GetName(), "R1");
  EXPECT_STREQ(QZChem::QZGetAtomComment(atom), "c");
}

TEST_P(SKCRead, BondsAndStereoCodes) {
  Sketch sketch = Make();
  // Bond objects take positions too: atoms at 0, 2, 4 and 6. The first bond names an atom
  // written after it; the second is a double bond; the third a wedge (code 1).
  sketch.Fragment().Atom(0, 0).Bond(0, 2).Atom(240, 0).Bond(0, 4, 2).Atom(0, 240);
  // Position 6 is the fourth atom, written only after this bond, as the objects before it hold
  // positions 0 to 5.
  sketch.Object(0x20).Record(0x27, sketch.U16(0) + sketch.U16(6)).Byte(0x29, 1).Atom(240, 240);
  const Read read = ReadSketch(sketch.Bytes());
  ASSERT_TRUE(read.ok);
  ASSERT_EQ(read.mol->NumBonds(), 3u);
  std::vector<QZChem::QZBondBase*> bonds;
  for (QZSystem::QZIterHandle<QZChem::QZBondBase> bond(read.mol->GetBonds()); bond; ++bond) {
    bonds.push_back(*bond);
  }
  // Position 2 is the second atom, hence index 1, since the bond at position 1 is not an atom.
  EXPECT_EQ(bonds[0]->GetEndIdx(), 1u) << "completed at the end of the input";
  EXPECT_EQ(bonds[1]->GetOrder(), 2u);
  // The file's code 1 is stored as 2 under this tag, so the two numberings must not be mixed up.
  EXPECT_EQ(bonds[2]->GetUIntData(QZSystem::QZTagRegistry::BondStereoTag), 2u);
}

TEST_P(SKCRead, Refusals) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* said;
  };
  Sketch same = Make();
  same.Fragment().Atom(0, 0).Bond(0, 0);
  Sketch afterText = Make();
  afterText.Fragment().Atom(0, 0).Atom(240, 0).Object(0x07).Bond(0, 1);
  Sketch lateTitle = Make();
  lateTitle.Fragment().Record(0x40, std::string("\x01" "t", 2));
  Sketch wrongLength = Make();
  // Three bytes, where a position takes two floats, 8 bytes.
  wrongLength.Fragment().Object(0x21).Record(0x16, "abc");
  Sketch charOutsideAtom = Make();
  charOutsideAtom.Fragment().Byte(0x1B, 17);
  Sketch badRGroup = Make();
  // Differs from a valid R group record only in its second value, 2 instead of 1.
  badRGroup.Fragment().Object(0x21).Record(0x17, badRGroup.U16(275) + badRGroup.U16(2) +
                                                     badRGroup.U16(1));
  Sketch cut = Make();
  cut.Fragment().Atom(0, 0);
  // Drops the last byte of the element record, whose length still announces two bytes of data.
  const std::string cutBytes = cut.Bytes().substr(0, cut.Bytes().size() - 1);
  const Case cases[] = {
      {"a header of both orders", std::string("\x01\x03\x03\x00", 4), "byte order"},
      {"a bond to the same atom", same.Bytes(), "SKC file contains a bond to the same atom index!"},
      {"a bond after a text object names positions no longer there", afterText.Bytes(),
       "does not hold"},
      {"a title after the first object", lateTitle.Bytes(), "current object"},
      {"a position record of the wrong length", wrongLength.Bytes(), "length does not fit"},
      {"a charge outside an atom", charOutsideAtom.Bytes(), "current object"},
      {"an R group element other than 275, 1", badRGroup.Bytes(), "R group"},
      {"a record cut short", cutBytes, "ends inside the record"},
      {"a record length below 2", Make().Raw(std::string("\x03\x00\x00", 3)).Bytes(),
       "no valid length"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    const Read read = ReadSketch(row.bytes);
    EXPECT_FALSE(read.ok);
    EXPECT_TRUE(read.Warned(row.said));
    // A refusal gives two messages: the specific reason checked above and this general one.
    EXPECT_TRUE(read.Warned("Unable to read the SKC sketch in-memory data"));
  }
}

TEST_P(SKCRead, RepeatedBondMergesIntoTheFirst) {
  Sketch sketch = Make();
  // The repeat names the atoms in reverse and asks for order 2. The first bond keeps its order 1,
  // and the warning counts atoms from 1 in the order of the repeat, hence "2 and 1".
  sketch.Fragment().Atom(0, 0).Atom(240, 0).Atom(480, 0).Bond(0, 1).Bond(1, 2).Bond(1, 0, 2);
  const Read read = ReadSketch(sketch.Bytes());
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.mol->NumBonds(), 2u);
  const auto atoms = Atoms(*read.mol);
  ASSERT_EQ(atoms.size(), 3u);
  ASSERT_NE(read.mol->GetBond(atoms[0], atoms[1]), nullptr);
  EXPECT_EQ(read.mol->GetBond(atoms[0], atoms[1])->GetOrder(), 1u);
  EXPECT_TRUE(read.Warned("Repeated bond between atoms 2 and 1 of "));
}

TEST_P(SKCRead, ReactionArrowRoles) {
  struct Case {
    const char* what;
    uint32_t x1, x2;
    uint8_t direction;
    bool secondArrow;
    const char* roles;
  };
  // The arrow spans x 400 to 700, between the fragments at 100 to 200 and 1000 to 1100. Atoms
  // behind the tail get role 1 and those beyond the head role 3, so either swapping the ends or
  // direction 2 reverses the roles.
  const Case cases[] = {
      {"left to right", 400, 700, 1, false, "1133"},
      {"direction 2 turns the arrow", 400, 700, 2, false, "3311"},
      {"drawn right to left", 700, 400, 1, false, "3311"},
      {"two arrows: no reaction", 400, 700, 1, true, "0000"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    Sketch sketch = Make();
    sketch.Fragment().Atom(100, 960).Atom(200, 960).Bond(0, 1);
    sketch.Arrow(row.x1, row.x2, row.direction);
    // The second arrow has another object kind, 0x04, so the test also shows that this kind counts
    // as an arrow.
    if (row.secondArrow) sketch.Arrow(row.x1, row.x2, row.direction, 0x04);
    sketch.Fragment().Atom(1000, 960).Atom(1100, 960).Bond(0, 1);
    const Read read = ReadSketch(sketch.Bytes());
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(Roles(*read.mol), row.roles);
    EXPECT_EQ(read.mol->IsRxn(), !row.secondArrow);
  }
  // An arrow whose head is not the arrow head kind (4) is no arrow.
  Sketch notArrow = Make();
  notArrow.Fragment().Atom(100, 960).Object(0x0E).Record(0x0D, notArrow.U16(400) +
      notArrow.U16(960) + notArrow.U16(700) + notArrow.U16(960)).Byte(0x39, 5);
  notArrow.Fragment().Atom(1000, 960);
  EXPECT_EQ(Roles(*ReadSketch(notArrow.Bytes()).mol), "00");
}

TEST_P(SKCRead, ThreeDAtomsAndNestedDrawings) {
  Sketch sketch = Make();
  // Record 0xDF takes the place of the 2D position and makes the molecule three-dimensional. These
  // coordinates come back unscaled and uncentred, and the values are exact in binary, so the
  // checks below can ask for equality.
  sketch.Fragment().Object(0x21).Record(0xDF, sketch.Float(1.5f) + sketch.Float(-2.0f) +
                                                  sketch.Float(3.0f));
  // Records inside a nested drawing (depth 2) are skipped whatever they are.
  sketch.Record(0x13, "").Record(0x13, "").Byte(0x1B, 99).Record(0x14, "").Record(0x14, "");
  const Read read = ReadSketch(sketch.Bytes());
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.mol->GetDimension(), 3u);
  float xyz[3];
  read.mol->GetCoords(Atoms(*read.mol)[0], xyz);
  EXPECT_EQ(xyz[0], 1.5f);
  EXPECT_EQ(xyz[1], -2.0f);
  EXPECT_EQ(xyz[2], 3.0f);
}

// Runs each SKCRead test twice, with false for big-endian and true for little-endian, and names
// the runs accordingly.
INSTANTIATE_TEST_SUITE_P(ByteOrders, SKCRead, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "LittleEndian" : "BigEndian";
                         });

TEST(SKCReadStream, OneSketchThroughTheMoleculeStream) {
  Sketch sketch(true);
  sketch.Fragment().Atom(0, 0, 8);
  QZChem::qzmolistream in;
  ASSERT_TRUE(in.SetFormat(QZChem::QZFormat::SKC));
  ASSERT_TRUE(in.openstring(sketch.Bytes()));
  std::unique_ptr<QZMolBase> mol(QZChem::QZNewMolBase(1));
  ASSERT_TRUE(QZChem::QZReadMoleculeLoop(in, *mol));
  EXPECT_EQ(mol->NumAtoms(), 1u);
  // The input holds a single sketch, so a second read must fail, yet reaching the end must not
  // count as an error.
  EXPECT_FALSE(QZChem::QZReadMoleculeLoop(in, *mol));
  EXPECT_EQ(in.GetErrorCount(), 0);
}

}  // namespace test_qzskcread

}  // namespace qzskcread_test

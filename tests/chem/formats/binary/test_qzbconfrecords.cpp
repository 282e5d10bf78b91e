// The plain conformer records byte for byte: Cartesian conformers in each precision and byte
// order, uncompressed torsion conformers rebuilt from reference conformers, and the refusals that
// keep a written record readable and a hostile one harmless.
#include <gtest/gtest.h>

#include <cmath>   // for std::fabs, std::remainder, M_PI
#include <memory>  // for std::unique_ptr
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/binary/qzbconfrecords.h"
#include "chem/formats/binary/qzbrecordio.h"        // for QZSystem::QZBReadRecordHeader
#include "chem/formats/binary/qzbrotorrecord.h"     // for QZChem::QZBGetRotorTag, QZRotorPair
#include "chem/formats/binary/qzbrotorreference.h"  // for QZChem::QZBGetRotorCartTag
#include "chem/model/qzconfbase.h"                  // for QZChem::QZConfBase
#include "chem/model/qzgeometry.h"                  // for QZChem::QZDihedralAngle
#include "chem/model/qzhasidx.h"                    // for QZChem::QZHasIdx
#include "chem/model/qzmcmolecule.h"                // for QZChem::QZFloatMCMol
#include "foundation/qzhalffloat.h"                 // for QZPlatform::QZHalfFloat
#include "tests/chem/formats/binary/qzbtesting.h"
#include "tests/chem/model/qzmoltesting.h"  // for QZMolTesting::Build, Bonds, Atoms

namespace qzbconfrecords_test {

using namespace QZChem;
using QZBTesting::Bytes;
using QZBTesting::Hex;
using QZBTesting::Reading;
using QZBTesting::Writing;
using QZPlatform::QZHalfFloat;
using QZSystem::QZBReturn;

namespace {

// The payload of the one record written, after checking its announced length.
std::string PayloadOf(const std::string& record) {
  auto in = Reading(record);
  QZSystem::QZBRecordHeader header;
  EXPECT_EQ(QZSystem::QZBReadRecordHeader(*in, header), QZBReturn::Success);
  // The buffer takes the length announced in the header. The read must then fill it completely and
  // the stream must be at its end, so a length that is too long or too short fails here.
  std::string payload(header.length, '\0');
  EXPECT_EQ(in->Read(&payload[0], header.length), header.length);
  EXPECT_EQ(in->GetChar(), -1);
  return payload;
}

// The second atom sits at x = 1, which is element 3 of the flat coordinate list and the value the
// Cartesian cases look at.
std::unique_ptr<QZFloatMCMol> TwoAtoms() {
  auto mol = std::make_unique<QZFloatMCMol>();
  const auto atoms = QZMolTesting::Build(*mol, {6, 8}, {{0, 1, 1}});
  QZMolTesting::SetXyz(*mol, atoms[1], 1, 0, 0);
  return mol;
}

// Three floats per atom index, in index order, so atom i starts at element 3 * i.
std::vector<float> FloatCoords(const QZConfBase& conf) {
  std::vector<float> coords(3 * conf.GetMaxAtomIdx());
  conf.GetCoords(coords.data());
  return coords;
}

TEST(QZBConfRecords, CartesianPayload) {
  auto mol = TwoAtoms();
  auto out = Writing();
  ASSERT_TRUE(QZBWriteCartConfRecord<float>(*out, *mol, "QZMCMolCartConf"));
  const std::string payload = PayloadOf(out->Str());
  // 81 is the conformer count (0x80 plus 1) and 80 the position of the active conformer, 0. After
  // the third byte come six floats, low byte first, of which 00 00 80 3F is the 1.0 of the second
  // atom's x. That makes 3 + 24 = 27 bytes.
  EXPECT_EQ(Hex(payload),
            "81 80 3F 00 00 00 00 00 00 00 00 00 00 00 00 00 00 80 3F 00 00 00 00 00 00 00 00");

  // Here confs and x1 describe the molecule after the read, whether it succeeded or not.
  struct Case {
    const char* what;
    std::string payload;
    QZBReturn result;
    uint32_t confs;
    float x1;
  };
  // The same coordinates with the bytes of each float reversed, so 1.0 is 3F 80 00 00. The third
  // byte is 3E in place of 3F, which is how the reader can tell the two orders apart.
  const std::string swapped = "81 80 3E 00 00 00 00 00 00 00 00 00 00 00 00 3F 80 00 00 00 00 "
                              "00 00 00 00 00 00";
  // With three blocks under a count of two, the blocks are still read and the mismatch is reported
  // afterwards, hence three conformers. Cutting at 20 bytes leaves 17 of the 24 a block needs; x1
  // is then 0 although the molecule started with 1, so neither the old coordinates nor the partial
  // ones remain.
  const Case cases[] = {
      {"as written", payload, QZBReturn::Success, 1, 1.0f},
      {"other byte order", Bytes(swapped), QZBReturn::Success, 1, 1.0f},
      {"three blocks announced as two", Bytes("82 80 3F") + payload.substr(3) +
                                            payload.substr(3) + payload.substr(3),
       QZBReturn::IncorrectSize, 3, 1.0f},
      {"a short block", payload.substr(0, 20), QZBReturn::IncorrectSize, 1, 0.0f},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    auto back = TwoAtoms();
    auto in = Reading(row.payload);
    EXPECT_EQ(QZBReadCartConfRecord<float>(*in, *back, row.payload.size()), row.result);
    EXPECT_EQ(back->NumConfs(), row.confs);
    EXPECT_EQ(FloatCoords(*back->GetActive())[3], row.x1);
  }
  // A molecule without atoms has nothing to place coordinates on, so even a well-formed payload is
  // refused.
  QZFloatMCMol empty;
  auto in = Reading(payload);
  EXPECT_EQ(QZBReadCartConfRecord<float>(*in, empty, payload.size()), QZBReturn::NoParentClass);
}

TEST(QZBConfRecords, CartesianInEachPrecisionWithGapsAndActive) {
  QZDoubleMCMol mol;
  const auto atoms = QZMolTesting::Build(mol, {6, 7, 8, 9});
  // Deleting the second atom leaves a hole in the atom indices, which must not show up in the
  // record.
  mol.DeleteAtom(atoms[1]);
  for (int k = 0; k < 3; ++k) {
    QZConfBase* conf = k == 0 ? mol.GetActive() : mol.NewConf();
    // SetXyz is given no conformer, so the one to be filled is made active first.
    mol.SetActive(conf);
    QZMolTesting::SetXyz(mol, atoms[0], k, 0.5f, -1);
    QZMolTesting::SetXyz(mol, atoms[2], 2, k * 0.25f, 3);
    QZMolTesting::SetXyz(mol, atoms[3], -k, 1, 1.5f);
  }
  // The second conformer active; the atoms with a gap are written in atom order.
  mol.SetActive(mol.GetConf(QZHasIdx<QZConfBase>(1)));
  // The argument's value is unused; its type picks the precision of the record.
  auto write = [&](auto precision, const char* name) {
    auto out = Writing();
    EXPECT_TRUE(QZBWriteCartConfRecord<decltype(precision)>(*out, mol, name));
    return PayloadOf(out->Str());
  };
  const std::string doubles = write(double{}, "QZMCMolCartConfDouble");
  const std::string halves = write(QZHalfFloat{}, "QZMCMolCartConfHalfFloat");
  // Three leading bytes, then 3 conformers of 3 atoms with 3 coordinates of 8 bytes, 219 in all.
  // The deleted atom takes up no space.
  EXPECT_EQ(doubles.size(), 3u + 3 * 3 * 3 * 8);
  EXPECT_EQ(Hex(halves.substr(0, 3)), "83 81 01");

  auto read = [&](auto precision, const std::string& payload) {
    auto back = std::make_unique<QZFloatMCMol>();
    // The target has three atoms and no gap, so the written triples land on consecutive atoms.
    QZMolTesting::Build(*back, {6, 8, 9});
    auto in = Reading(payload);
    EXPECT_EQ(QZBReadCartConfRecord<decltype(precision)>(*in, *back, payload.size()),
              QZBReturn::Success);
    return back;
  };
  // Both payloads give the same floats because the coordinates, such as 0.25 and 1.5, are exact in
  // half precision. Other values could need a tolerance here.
  for (const auto& back : {read(double{}, doubles), read(QZHalfFloat{}, halves)}) {
    ASSERT_EQ(back->NumConfs(), 3u);
    EXPECT_EQ(back->GetActive()->GetIdx(), 1u);
    EXPECT_EQ(FloatCoords(*back->GetActive()),
              (std::vector<float>{1, 0.5f, -1, 2, 0.25f, 3, -1, 1, 1.5f}));
  }
}

// A chain 0-1-2-3-4 with rotors on bonds 1-2 and 2-3 and one zigzag reference conformer.
const std::vector<float> ChainReference{0, 1, 0, 1, 0, 0, 2, 1, 0, 3, 0, 0.2f, 4, 1, 0.1f};

// With an empty list the molecule has rotors and reference coordinates but no torsion data, which
// is what the reader needs as its target: the record itself holds just a reference number and
// angles per conformer. The first entry goes to the conformer the molecule already has, and later
// ones add their own.
std::unique_ptr<QZFloatMCMol> TorsionChain(const std::vector<QZConfTorsion>& torsions) {
  auto mol = std::make_unique<QZFloatMCMol>();
  QZMolTesting::Build(*mol, {6, 6, 6, 6, 6}, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 4, 1}});
  mol->SetArrayData(QZBGetRotorCartTag(), ChainReference.data(), 15);
  const std::vector<QZBondBase*> bonds = QZMolTesting::Bonds(*mol);
  bonds[1]->SetTypedData(QZBGetRotorTag(), QZRotorPair(1, 2));
  bonds[2]->SetTypedData(QZBGetRotorTag(), QZRotorPair(2, 3));
  for (size_t k = 0; k < torsions.size(); ++k) {
    QZConfBase* conf = k == 0 ? mol->GetActive() : mol->NewConf(mol->GetActive());
    QZBSetConfTorsion(*conf, QZBGetConfTorsionTag(), torsions[k]);
  }
  return mol;
}

QZConfTorsion Torsion(int32_t reference, std::vector<double> values) {
  QZConfTorsion torsion;
  torsion.reference = reference;
  torsion.torsions = std::move(values);
  return torsion;
}

double Dihedral(const std::vector<double>& c) {
  return QZDihedralAngle(&c[0], &c[3], &c[6], &c[9]);
}

// 15 is three coordinates for each of the chain's five atoms; the angle is taken over the first
// four.
double Dihedral(const QZConfBase& conf) {
  std::vector<double> c(15);
  conf.GetCoords(c.data());
  return Dihedral(c);
}

TEST(QZBConfRecords, TorsionPayloadAndRebuild) {
  auto mol = TorsionChain({Torsion(0, {0.5, 1.0}), Torsion(0, {0.5, -1.0})});
  auto out = Writing();
  ASSERT_TRUE(QZBWriteTorsionRecord<float>(*out, *mol, "QZConfTorsion"));
  const std::string payload = PayloadOf(out->Str());
  // 82 is the count of two conformers. Each then has its reference number, 80 for 0, and one float
  // per rotor: 0.5 is 00 00 00 3F, 1.0 is 00 00 80 3F and -1.0 is 00 00 80 BF. With the first
  // conformer active, no position follows.
  EXPECT_EQ(Hex(payload), "3F 82 80 00 00 00 3F 00 00 80 3F 80 00 00 00 3F 00 00 80 BF");

  // The angle in the reference is the baseline. The difference is later folded into the range from
  // -pi to pi, so a dihedral that wraps round does not disturb the comparison. The second torsion
  // turns about bond 2-3 and leaves this dihedral alone.
  const double before = Dihedral(std::vector<double>(ChainReference.begin(), ChainReference.end()));
  for (bool keep : {true, false}) {
    SCOPED_TRACE(keep);
    auto back = TorsionChain({});
    auto in = Reading(payload);
    ASSERT_EQ(QZBReadTorsionRecord<float>(*in, *back, payload.size(), keep), QZBReturn::Success);
    ASSERT_EQ(back->NumConfs(), 2u);
    // Turning bond 1-2 by 0.5 changes the dihedral 0-1-2-3 by that angle.
    EXPECT_NEAR(std::remainder(Dihedral(*back->GetActive()) - before, 2 * M_PI), 0.5,
                1e-6);
    EXPECT_EQ(back->GetActive()->HasData(QZBGetConfTorsionTag()), keep);
  }
  // The second conformer active: its position follows the conformers.
  mol->SetActive(mol->GetConf(QZHasIdx<QZConfBase>(1)));
  auto again = Writing();
  ASSERT_TRUE(QZBWriteTorsionRecord<double>(*again, *mol, "QZConfTorsionDouble"));
  const std::string doubles = PayloadOf(again->Str());
  // 81 is position 1 counted from zero. Unlike the Cartesian record, which has the position near
  // its start, this one puts it last.
  EXPECT_EQ(Hex(doubles.substr(doubles.size() - 1)), "81");
  auto back = TorsionChain({});
  auto in = Reading(doubles);
  ASSERT_EQ(QZBReadTorsionRecord<double>(*in, *back, doubles.size(), true), QZBReturn::Success);
  EXPECT_EQ(back->GetActive()->GetIdx(), 1u);
}

TEST(QZBConfRecords, TorsionWriterDeclinesWhatCouldNotBeRead) {
  // Two outcomes write nothing: result is true when the data merely does not suit this record, and
  // false when the conformers contradict each other.
  struct Case {
    const char* what;
    std::vector<QZConfTorsion> torsions;
    bool result;
    bool written;
  };
  // The chain has one reference conformer, so 0 is the one valid reference, and two rotors, so
  // each conformer needs two torsions.
  const Case cases[] = {
      {"negative reference", {Torsion(0, {0.1, 0.2}), Torsion(-1, {0.1, 0.2})}, true, false},
      {"reference past the reference conformers", {Torsion(1, {0.1, 0.2})}, true, false},
      {"fewer torsions than rotors", {Torsion(0, {0.1})}, true, false},
      {"counts differ", {Torsion(0, {0.1, 0.2}), Torsion(0, {0.1})}, false, false},
      {"usable", {Torsion(0, {0.1, 0.2})}, true, true},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    auto mol = TorsionChain(row.torsions);
    QZBTesting::Messages messages;
    auto out = Writing();
    EXPECT_EQ(QZBWriteTorsionRecord<QZHalfFloat>(*out, *mol, "QZConfTorsionHalfFloat"),
              row.result);
    EXPECT_EQ(!out->Str().empty(), row.written);
  }
  auto mol = TorsionChain({Torsion(0, {0.1, 0.2})});
  // One conformer without torsion data is enough for the writer to decline the whole record, still
  // returning true.
  mol->NewConf(mol->GetActive())->DeleteData(QZBGetConfTorsionTag());
  auto out = Writing();
  EXPECT_TRUE(QZBWriteTorsionRecord<float>(*out, *mol, "QZConfTorsion"));
  EXPECT_EQ(out->Str(), "");
}

TEST(QZBConfRecords, HostileTorsionRecords) {
  struct Case {
    const char* what;
    const char* hex;
    QZBReturn result;
  };
  // 85 asks for reference 5 where just 0 exists, and the third row has one float for two rotors.
  // In the last row the count takes seven bits from each byte, lowest first, with the high bit
  // marking the final byte: four times 7F and then 8F give 4294967295, although the bytes that
  // follow suffice for one conformer.
  const Case cases[] = {
      {"no conformers", "3F 80", QZBReturn::IncorrectSize},
      {"a reference conformer that does not exist", "3F 81 85 00 00 00 3F 00 00 80 3F",
       QZBReturn::CorruptHeader},
      {"torsions cut short", "3F 81 80 00 00 00 3F", QZBReturn::IncorrectSize},
      {"four billion conformers announced", "3F 7F 7F 7F 7F 8F 80 00 00 00 3F 00 00 80 3F",
       QZBReturn::IncorrectSize},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    auto mol = TorsionChain({});
    QZBTesting::Messages messages;
    const std::string payload = Bytes(row.hex);
    auto in = Reading(payload);
    EXPECT_EQ(QZBReadTorsionRecord<float>(*in, *mol, payload.size(), false), row.result);
    // Whatever the refusal, the molecule must still have a conformer afterwards.
    EXPECT_GE(mol->NumConfs(), 1u);
  }
  // A rotor mark naming an atom the molecule lacks fails the record.
  auto mol = TorsionChain({});
  // The chain's atoms are numbered 0 to 4, so 9 names none of them.
  QZMolTesting::Bonds(*mol)[2]->SetTypedData(QZBGetRotorTag(), QZRotorPair(2, 9));
  // Taken alone this payload is well formed: one conformer, reference 0, torsions 0.5 and 1.0. The
  // refusal therefore comes from the molecule's rotor mark and not from the bytes.
  const std::string payload = Bytes("3F 81 80 00 00 00 3F 00 00 80 3F");
  auto in = Reading(payload);
  QZBTesting::Messages messages;
  EXPECT_EQ(QZBReadTorsionRecord<float>(*in, *mol, payload.size(), false),
            QZBReturn::CorruptHeader);
  EXPECT_EQ(mol->NumConfs(), 1u);
}

}  // namespace

}  // namespace qzbconfrecords_test

// LINK record bonds: the disulphide at 2.05 A, a metal's link, the distance window (3.1 A between
// sulphurs is beyond 1.5 x 2.04), the skips for null atoms and pairs of standard amino acids, a
// second call for the same pair, and the flags on atoms and bond.
#include "chem/perception/qzlinkbond.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "chem/perception/qzbondflags.h"                  // for QZChem::QZLinkBondFlag
#include "chem/perception/residue/qzresidue.h"            // for QZChem::QZResidueToText
#include "foundation/qzerrorhandlerimpl.h"                // for QZSystem::QZErrorLevel
#include "tests/chem/perception/qzconnectivitytesting.h"  // for QZConnectivityTesting::Molecule
#include "tests/foundation/qzerrortesting.h"              // for RecordingHandler, ScopedHandler

namespace qzlinkbond_test {

namespace {

using QZChem::QZFormLinkRecordBond;
using QZChem::QZLinkBondFlag;
using QZChem::QZResidue;
using QZConnectivityTesting::Molecule;
using QZConnectivityTesting::Pair;
using QZConnectivityTesting::Residue;
using QZErrorTesting::Message;
using QZErrorTesting::RecordingHandler;
using QZErrorTesting::ScopedHandler;
using QZSystem::QZErrorLevel::Debug;

constexpr uint32_t C = 6, O = 8, S = 16, Zn = 30;

// "SG in <residue text>" for both atoms, as every LINK message names them.
std::string Between(const QZResidue& a, const QZResidue& b) {
  return " SG  in " + QZChem::QZResidueToText(a, " ") + " and  SG  in " +
         QZChem::QZResidueToText(b, " ");
}

TEST(QZFormLinkRecordBond, DisulphideFormsOnceAndIsFlagged) {
  const QZResidue cys1 = Residue("CYS", 1), cys2 = Residue("CYS", 2);
  Molecule m;
  m.Add(S, 0, 0, 0, " SG ", cys1);
  m.Add(S, 2.05f, 0, 0, " SG ", cys2);
  RecordingHandler recorder;
  ScopedHandler scoped(recorder);
  EXPECT_TRUE(QZFormLinkRecordBond(m[0], m[1], m.mol));
  EXPECT_EQ((std::vector<Pair>{{0, 1}}), m.Bonds());
  EXPECT_TRUE(m[0]->GetBoolDataByName(QZLinkBondFlag));
  EXPECT_TRUE(m[1]->GetBoolDataByName(QZLinkBondFlag));
  EXPECT_TRUE(m.mol.GetBond(m[0], m[1])->GetBoolDataByName(QZLinkBondFlag));
  EXPECT_TRUE(QZFormLinkRecordBond(m[1], m[0], m.mol));
  EXPECT_EQ((std::vector<Pair>{{0, 1}}), m.Bonds());
  const std::vector<Message> expected = {
      {Debug, "Forming LINK record bond between " + Between(cys1, cys2) +
                  " with a distance of 2.050000"},
      {Debug, "Link record bond between " + Between(cys2, cys1) + " already exists, skipping"}};
  EXPECT_EQ(expected, recorder.Messages());
}

TEST(QZFormLinkRecordBond, DistanceOutsideTheWindowFails) {
  struct Row {
    const char* what;
    float distance;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Row rows[] = {{"3.1 A, beyond 1.5 x 2.04", 3.1f},
                      {"0.9 A, below 0.5 x 2.04", 0.9f},
                      {"a NaN coordinate", nan}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const QZResidue cys1 = Residue("CYS", 1), cys2 = Residue("CYS", 2);
    Molecule m;
    m.Add(S, 0, 0, 0, " SG ", cys1);
    m.Add(S, row.distance, 0, 0, " SG ", cys2);
    RecordingHandler recorder;
    ScopedHandler scoped(recorder);
    EXPECT_FALSE(QZFormLinkRecordBond(m[0], m[1], m.mol));
    EXPECT_TRUE(m.Bonds().empty());
    EXPECT_FALSE(m[0]->GetBoolDataByName(QZLinkBondFlag));
    ASSERT_EQ(1u, recorder.Messages().size());
    const std::string text = recorder.Messages()[0].text;
    EXPECT_EQ(0u, text.find("Incorrect LINK record bond skipped between " + Between(cys1, cys2) +
                            ". The distance is "))
        << text;
    EXPECT_NE(std::string::npos, text.find("should be between 1.020000 and 3.060000")) << text;
  }
}

TEST(QZFormLinkRecordBond, SkipsReturnTrueWithoutABond) {
  struct Row {
    const char* what;
    uint32_t z1;
    QZResidue r1;
    uint32_t z2;
    QZResidue r2;
    const char* message;  // its beginning
  };
  const Row rows[] = {
      {"two standard amino acids", O, Residue("SER", 1), C, Residue("GLY", 5),
       "Incorrect LINK record bond between two standard amino acids between "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Molecule m;
    m.Add(row.z1, 0, 0, 0, " X  ", row.r1);
    m.Add(row.z2, 1.5f, 0, 0, " Y  ", row.r2);
    RecordingHandler recorder;
    ScopedHandler scoped(recorder);
    EXPECT_TRUE(QZFormLinkRecordBond(m[0], m[1], m.mol));
    EXPECT_TRUE(m.Bonds().empty());
    EXPECT_FALSE(m[0]->GetBoolDataByName(QZLinkBondFlag));
    ASSERT_EQ(1u, recorder.Messages().size());
    EXPECT_EQ(0u, recorder.Messages()[0].text.find(row.message)) << recorder.Messages()[0].text;
  }
  Molecule m;
  m.Add(S, 0, 0, 0);
  EXPECT_TRUE(QZFormLinkRecordBond(m[0], nullptr, m.mol));
  EXPECT_TRUE(QZFormLinkRecordBond(nullptr, m[0], m.mol));
}

// A zinc bound to a cysteine's sulphur at 2.3 A, named first or second: the link the record
// states is the site's bond, single and flagged.
TEST(QZFormLinkRecordBond, MetalLinkForms) {
  struct End {
    uint32_t z;
    const char* name;
    QZResidue residue;
  };
  const End zinc{Zn, "ZN  ", Residue(" ZN", 100)};
  const End sulphur{S, " SG ", Residue("CYS", 1)};
  for (const auto& [first, second] : {std::pair(zinc, sulphur), std::pair(sulphur, zinc)}) {
    SCOPED_TRACE(first.name);
    Molecule m;
    m.Add(first.z, 0, 0, 0, first.name, first.residue);
    m.Add(second.z, 2.3f, 0, 0, second.name, second.residue);
    EXPECT_TRUE(QZFormLinkRecordBond(m[0], m[1], m.mol));
    EXPECT_EQ((std::vector<Pair>{{0, 1}}), m.Bonds());
    EXPECT_EQ(m.mol.GetBond(m[0], m[1])->GetOrder(), 1u);
    EXPECT_TRUE(m.mol.GetBond(m[0], m[1])->GetBoolDataByName(QZLinkBondFlag));
  }
}

// A sugar linked to an asparagine: one amino acid only, so the bond forms.
TEST(QZFormLinkRecordBond, AminoAcidToAnotherResidueForms) {
  Molecule m;
  m.Add(7, 0, 0, 0, " ND2", Residue("ASN", 10));
  m.Add(C, 1.45f, 0, 0, " C1 ", Residue("NAG", 900));
  EXPECT_TRUE(QZFormLinkRecordBond(m[0], m[1], m.mol));
  EXPECT_EQ((std::vector<Pair>{{0, 1}}), m.Bonds());
}

}  // namespace

}  // namespace qzlinkbond_test

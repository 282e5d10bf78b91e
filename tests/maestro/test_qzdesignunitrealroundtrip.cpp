// Design units made from the real Maestro and PDB files go to their QZB record and back with every
// field equal, and the record of what was read back is the record written.
#include <gtest/gtest.h>

#include <fstream>  // for std::ifstream
#include <string>   // for std::string

#include "bio/qzdesignunit.h"
#include "bio/qzdesignunitrecords.h"                // for QZBio::QZDesignUnitToString
#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeLoop
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "maestro/qzmaestrodesignunitreader.h"      // for QZMaestro::QZReadMaestroDesignUnit
#include "tests/bio/qzdufixtures.h"
#include "tests/bio/qzdupayloadtesting.h"
#include "tests/qzrealdata.h"

namespace qzdesignunitrealroundtrip_test {

namespace {

using QZBio::QZDesignUnit;

void ExpectRoundTrip(const QZDesignUnit& unit) {
  const std::string bytes = QZBio::QZDesignUnitToString(unit);
  ASSERT_FALSE(bytes.empty());
  QZDesignUnit read;
  ASSERT_EQ(QZDUPayloadTesting::ReadUnit(bytes, read), QZSystem::QZBReturn::Success);
  QZDUPayloadTesting::ExpectSameUnit(unit, read);
  EXPECT_EQ(QZBio::QZDesignUnitToString(read), bytes);
}

class MaestroDesignUnitRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(MaestroDesignUnitRoundTrip, EveryFieldSurvives) {
  const std::string path = std::string(QZ_REAL_DATA_DIR) + "/mae/" + GetParam();
  if (!std::ifstream(path)) QZ_SKIP_WITHOUT_REAL_DATA("no real file at " << path);
  QZDesignUnit unit;
  ASSERT_TRUE(QZMaestro::QZReadMaestroDesignUnit(path, unit));
  ExpectRoundTrip(unit);
  // The same with a receptor and the optional fields the reader does not set.
  QZDesignUnit full = QZDUFixtures::FullUnit();
  if (unit.GetImpl().HasProtein()) {
    full.GetImpl().AddComponentByTag("protein", unit.GetImpl().GetProtein(), -1);
  }
  ExpectRoundTrip(full);
}

INSTANTIATE_TEST_SUITE_P(Files, MaestroDesignUnitRoundTrip,
                         ::testing::Values("1kv1.maegz", "4A9C_chainA_46.mae", "test.mae",
                                           "struct.mae", "two.mae", "tip5p.mae"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

class PdbDesignUnitRoundTrip : public ::testing::TestWithParam<const char*> {};

// The structure as protein, with the binding site that the four-molecule constructor finds around
// an empty ligand (none), then as the structure data of the full fixture.
TEST_P(PdbDesignUnitRoundTrip, EveryFieldSurvives) {
  const std::string path = std::string(QZ_REAL_DATA_DIR) + "/pdb/" + GetParam();
  if (!std::ifstream(path)) QZ_SKIP_WITHOUT_REAL_DATA("no real file at " << path);
  QZChem::qzmolistream in;
  ASSERT_TRUE(in.open(path.c_str()));
  QZChem::QZGraphMolecule structure;
  ASSERT_TRUE(QZChem::QZReadMoleculeLoop(in, structure));
  const QZChem::QZGraphMolecule none;
  const QZDesignUnit unit(structure, none, none, none, 1);
  ExpectRoundTrip(unit);
  QZDesignUnit full = QZDUFixtures::FullUnit();
  full.GetImpl().SetStructureData(structure);
  ExpectRoundTrip(full);
}

INSTANTIATE_TEST_SUITE_P(Files, PdbDesignUnitRoundTrip,
                         ::testing::Values("1CRN.pdb", "2dej_APW.pdb", "1ps3_zn.pdb", "HEM.pdb",
                                           "5e5z.pdb", "4BNA.pdb"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace

}  // namespace qzdesignunitrealroundtrip_test

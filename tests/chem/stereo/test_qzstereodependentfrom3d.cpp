// Stereo of RDKit's 3D records of tests/data/chem/perception/rdkit_stereo_dependent.sdf (V2000)
// and rdkit_stereo_dependent_v3000.sdf (V3000 with CFG parities), written by
// make_rdkit_stereo_dependent.py beside them, against RDKit's read of the same records: centres
// that only the stereo of other atoms or bonds tells apart, ring-stereo atoms, and adamantane,
// whose CH atoms carry parities without being stereocentres. Read from the coordinates alone, from
// the parities, and after our SD, QZB and JSON writers and readers.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <utility>  // for std::pair
#include <vector>   // for std::vector

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/formats/mdl/qzmdlparity.h"           // for QZChem::QZGetAtomMDLParity
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/model/qzatombase.h"                  // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "chem/model/qzmoltags.h"                   // for QZChem::QZStereo
#include "tests/chem/stereo/qzstereorecords.h"      // for QZStereoTesting::ReadSDRecords
#include "tests/chem/stereo/qzstereotesting.h"      // for QZStereoTesting::Atoms

namespace qzstereodependentfrom3d_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZGraphMolecule;
using QZStereoTesting::SDRecord;

// Every case of the fixture; each has RDKit's reading to agree with.
const std::vector<const char*>& DependentNames() {
  static const std::vector<const char*> names = {"E/Z-distinguished centre", "ribitol",
                                                 "cis-decalin", "cis-1,4-dimethylcyclohexane",
                                                 "adamantane"};
  return names;
}

enum class DependentReading { V2000, V2000WithoutParities, V3000 };

std::vector<SDRecord> ReadDependentFixture(DependentReading reading) {
  switch (reading) {
    case DependentReading::V2000:
      return QZStereoTesting::ReadSDRecords(
          QZStereoTesting::FixtureText("rdkit_stereo_dependent.sdf"));
    case DependentReading::V2000WithoutParities:
      return QZStereoTesting::ReadSDRecords(QZStereoTesting::WithoutV2000Parities(
          QZStereoTesting::FixtureText("rdkit_stereo_dependent.sdf")));
    case DependentReading::V3000:
      break;
  }
  return QZStereoTesting::ReadSDRecords(
      QZStereoTesting::FixtureText("rdkit_stereo_dependent_v3000.sdf"));
}

uint32_t DependentStereoAtoms(const QZChem::QZMolBase& mol) {
  uint32_t count = 0;
  for (const QZAtomBase* atom : QZStereoTesting::Atoms(mol)) {
    count += atom->HasStereoSpecified(QZChem::QZStereo::Tetrahedral);
  }
  return count;
}

TEST(StereoDependentFrom3D, EveryReadingGivesRDKitsStereo) {
  const std::vector<std::pair<DependentReading, const char*>> readings = {
      {DependentReading::V2000, "V2000"},
      {DependentReading::V2000WithoutParities, "V2000 without parities"},
      {DependentReading::V3000, "V3000"}};
  for (const auto& [reading, label] : readings) {
    SCOPED_TRACE(label);
    const std::vector<SDRecord> records = ReadDependentFixture(reading);
    ASSERT_EQ(records.size(), DependentNames().size());
    for (const char* name : DependentNames()) {
      SCOPED_TRACE(name);
      const SDRecord* record = QZStereoTesting::FindSDRecord(records, name);
      ASSERT_NE(record, nullptr);
      EXPECT_EQ(QZStereoTesting::StereoFrom3D(*record->mol),
                QZStereoTesting::OurTextOf(record->rdkitFrom3D))
          << "RDKit: " << record->rdkitFrom3D;
    }
  }
}

// RDKit writes CFG on the four CH atoms of adamantane; they are no stereocentres, so the reader
// drops those parities with the stereo they gave, and keeps the parity of a real centre.
TEST(StereoDependentFrom3D, V3000ParitiesOfNonStereoAtomsAreDropped) {
  const std::string text = QZStereoTesting::FixtureText("rdkit_stereo_dependent_v3000.sdf");
  const size_t adamantane = text.find("adamantane");
  ASSERT_NE(adamantane, std::string::npos);
  ASSERT_NE(text.find("CFG=1", adamantane), std::string::npos);
  const std::vector<SDRecord> records = ReadDependentFixture(DependentReading::V3000);
  for (const char* name : {"adamantane", "E/Z-distinguished centre"}) {
    SCOPED_TRACE(name);
    const SDRecord* record = QZStereoTesting::FindSDRecord(records, name);
    ASSERT_NE(record, nullptr);
    uint32_t parities = 0;
    for (const QZAtomBase* atom : QZStereoTesting::Atoms(*record->mol)) {
      const uint32_t parity = QZChem::QZGetAtomMDLParity(*atom);
      parities += parity == QZChem::QZMDLAtomParity::Odd || parity == QZChem::QZMDLAtomParity::Even;
    }
    const uint32_t expected = std::string(name) == "adamantane" ? 0 : 1;
    EXPECT_EQ(parities, expected);
    EXPECT_EQ(DependentStereoAtoms(*record->mol), expected);
  }
}

// Each V3000 record as read goes through the writer of the format into a string stream and back:
// the stereo read back is the stereo of the record (the SD writer writes these as V2000, whose
// reader takes the stereo from the coordinates).
TEST(StereoDependentFrom3D, V3000RecordsWrittenAndReadBackKeepTheirStereo) {
  for (const uint32_t format :
       {QZChem::QZFormat::SDF, QZChem::QZFormat::QZB, QZChem::QZFormat::JSON}) {
    SCOPED_TRACE(format);
    const std::vector<SDRecord> records = ReadDependentFixture(DependentReading::V3000);
    for (const SDRecord& record : records) {
      SCOPED_TRACE(record.name);
      QZChem::qzmolostream oms;
      ASSERT_TRUE(oms.SetFormat(format));
      ASSERT_TRUE(oms.openstring());
      QZGraphMolecule written;
      ASSERT_TRUE(written.CopyFrom(*record.mol));
      ASSERT_EQ(QZChem::QZWriteMoleculeByFormat(oms, written), QZChem::QZWriteResult::Done);
      if (format == QZChem::QZFormat::SDF) {
        EXPECT_NE(oms.GetString().find(" V2000"), std::string::npos);
      }
      QZChem::qzmolistream ims;
      ASSERT_TRUE(ims.SetFormat(format));
      ASSERT_TRUE(ims.openstring(oms.GetString()));
      QZGraphMolecule back;
      ASSERT_TRUE(QZChem::QZReadMoleculeLoop(ims, back));
      EXPECT_EQ(QZStereoTesting::StereoFrom3D(back), QZStereoTesting::StereoFrom3D(*record.mol));
      EXPECT_EQ(QZStereoTesting::StereoFrom3D(back),
                QZStereoTesting::OurTextOf(record.rdkitFrom3D));
    }
  }
}

}  // namespace

}  // namespace qzstereodependentfrom3d_test

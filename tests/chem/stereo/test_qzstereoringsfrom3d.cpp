// Stereo read from the coordinates of V2000 3D records (tests/data/chem/perception/
// rdkit_stereo_rings.sdf, written by make_rdkit_stereo_rings.py beside it), with their parities
// and without, against RDKit's perception of the same coordinates: ring junctions that are
// stereogenic only as a pair, bridgeheads that the bridges fix, and amine nitrogens, which are no
// stereocentres when they invert; and the same stereo after the molecules pass through our JSON
// and QZB writers and readers.
#include <gtest/gtest.h>

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/model/qzatombase.h"                  // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "chem/model/qzmoltags.h"                   // for QZChem::QZStereo
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle
#include "tests/chem/stereo/qzstereorecords.h"      // for QZStereoTesting::ReadSDRecords
#include "tests/chem/stereo/qzstereotesting.h"      // for QZStereoTesting::Atoms

namespace qzstereoringsfrom3d_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZGraphMolecule;
namespace QZStereo = QZChem::QZStereo;
using QZStereoTesting::OurTextOf;
using QZStereoTesting::SDRecord;
using QZStereoTesting::StereoFrom3D;

std::vector<SDRecord> ReadRingsFixture() {
  return QZStereoTesting::ReadSDRecords(QZStereoTesting::FixtureText("rdkit_stereo_rings.sdf"));
}

uint32_t RingsStereoNitrogens(const QZChem::QZMolBase& mol) {
  uint32_t count = 0;
  for (const QZAtomBase* atom : QZStereoTesting::Atoms(mol)) {
    count += atom->IsNitrogen() && atom->HasStereoSpecified(QZStereo::Tetrahedral);
  }
  return count;
}

uint32_t RingsStereoAtoms(const QZChem::QZMolBase& mol) {
  uint32_t count = 0;
  for (const QZAtomBase* atom : QZStereoTesting::Atoms(mol)) {
    count += atom->HasStereoSpecified(QZStereo::Tetrahedral);
  }
  return count;
}

enum class RingsExpect {
  AsRDKit,
  // Bridgeheads that the bridges fix: one isomer only, although RDKit marks them.
  Unmarked,
  // A nitrogen that cannot invert (in an aziridine, at the bridgeheads of Troeger's base) keeps
  // its pyramid; RDKit's 3D perception leaves three-coordinate nitrogens unmarked.
  LockedNitrogen,
};

struct RingsRow {
  const char* name;
  RingsExpect expect;
  uint32_t stereoNitrogens;
};

const std::vector<RingsRow>& RingsRows() {
  static const std::vector<RingsRow> rows = {
      {"trans-decalin", RingsExpect::AsRDKit, 0},
      {"cis-decalin", RingsExpect::AsRDKit, 0},
      {"trans-9-methyldecalin", RingsExpect::AsRDKit, 0},
      {"perhydrophenalene", RingsExpect::AsRDKit, 0},
      {"trans-hydrindane", RingsExpect::AsRDKit, 0},
      {"cis-hydrindane", RingsExpect::AsRDKit, 0},
      {"5alpha-androstane", RingsExpect::AsRDKit, 0},
      {"trans-1,4-dimethylcyclohexane", RingsExpect::AsRDKit, 0},
      {"norbornane", RingsExpect::Unmarked, 0},
      {"bicyclo[3.3.1]nonane", RingsExpect::Unmarked, 0},
      {"7-norbornanol", RingsExpect::Unmarked, 0},
      {"N-aryl piperazine", RingsExpect::AsRDKit, 0},
      {"N-aryl piperazine, far nitrogen", RingsExpect::AsRDKit, 0},
      {"tertiary amine", RingsExpect::AsRDKit, 0},
      {"secondary amine", RingsExpect::AsRDKit, 0},
      {"aziridine", RingsExpect::LockedNitrogen, 1},
      {"quaternary ammonium", RingsExpect::AsRDKit, 1},
      {"Troeger's base", RingsExpect::LockedNitrogen, 2},
  };
  return rows;
}

// What the row expects of the stereo read from 3D, checked on mol (perceived) and its text.
void ExpectRingsRowHolds(const RingsRow& row, const SDRecord& record, const QZChem::QZMolBase& mol,
                         const std::string& text) {
  EXPECT_EQ(RingsStereoNitrogens(mol), row.stereoNitrogens) << text;
  switch (row.expect) {
    case RingsExpect::AsRDKit:
      EXPECT_EQ(text, OurTextOf(record.rdkitFrom3D)) << "RDKit: " << record.rdkitFrom3D;
      break;
    case RingsExpect::Unmarked:
      EXPECT_EQ(RingsStereoAtoms(mol), 0u) << text;
      break;
    case RingsExpect::LockedNitrogen:
      EXPECT_NE(text, OurTextOf(record.rdkitFrom3D));
      break;
  }
}

TEST(StereoRingsFrom3D, V2000RecordsGiveRDKitsStereo) {
  const std::vector<SDRecord> records = ReadRingsFixture();
  ASSERT_EQ(records.size(), RingsRows().size());
  for (const RingsRow& row : RingsRows()) {
    SCOPED_TRACE(row.name);
    const SDRecord* record = QZStereoTesting::FindSDRecord(records, row.name);
    ASSERT_NE(record, nullptr);
    ExpectRingsRowHolds(row, *record, *record->mol, StereoFrom3D(*record->mol));
  }
}

// The same records with every atom parity blanked: the coordinates alone give the ring junctions
// and the other ring-stereo atoms their configuration, as RDKit reads them, and bridgeheads stay
// unmarked.
TEST(StereoRingsFrom3D, V2000RecordsWithoutParitiesGiveRDKitsStereo) {
  const std::string text = QZStereoTesting::FixtureText("rdkit_stereo_rings.sdf");
  const std::string blanked = QZStereoTesting::WithoutV2000Parities(text);
  ASSERT_NE(blanked, text);
  const std::vector<SDRecord> records = QZStereoTesting::ReadSDRecords(blanked);
  ASSERT_EQ(records.size(), RingsRows().size());
  for (const RingsRow& row : RingsRows()) {
    SCOPED_TRACE(row.name);
    const SDRecord* record = QZStereoTesting::FindSDRecord(records, row.name);
    ASSERT_NE(record, nullptr);
    ExpectRingsRowHolds(row, *record, *record->mol, StereoFrom3D(*record->mol));
  }
}

// Parities that contradict the coordinates: the coordinates decide, for ring junctions too.
TEST(StereoRingsFrom3D, CoordinatesOverruleInvertedParities) {
  const std::vector<SDRecord> records = ReadRingsFixture();
  for (const RingsRow& row : RingsRows()) {
    if (row.expect != RingsExpect::AsRDKit) continue;
    SCOPED_TRACE(row.name);
    const SDRecord* record = QZStereoTesting::FindSDRecord(records, row.name);
    ASSERT_NE(record, nullptr);
    QZGraphMolecule& mol = *record->mol;
    for (QZAtomBase* atom : QZStereoTesting::Atoms(mol)) {
      if (!atom->HasStereoSpecified(QZStereo::Tetrahedral)) continue;
      std::vector<QZAtomBase*> nbrs;
      for (QZSystem::QZIterHandle<QZAtomBase> nbr(atom->GetAtoms()); nbr; ++nbr) {
        nbrs.push_back(*nbr);
      }
      const uint32_t value = atom->GetStereo(nbrs, QZStereo::Tetrahedral);
      atom->SetStereo(nbrs, QZStereo::Tetrahedral,
                      value == QZStereo::Left ? QZStereo::Right : QZStereo::Left);
    }
    EXPECT_EQ(StereoFrom3D(mol), OurTextOf(record->rdkitFrom3D))
        << "RDKit: " << record->rdkitFrom3D;
  }
}

// A chiral flag on an inverting nitrogen, as a record written before such nitrogens lost it may
// carry (or as a secondary amine keeps it through perception), still gives it no stereo from 3D.
TEST(StereoRingsFrom3D, InvertingNitrogensGetNoStereoWhateverTheirFlag) {
  const std::vector<SDRecord> records = ReadRingsFixture();
  for (const char* name : {"tertiary amine", "secondary amine", "N-aryl piperazine"}) {
    SCOPED_TRACE(name);
    const SDRecord* record = QZStereoTesting::FindSDRecord(records, name);
    ASSERT_NE(record, nullptr);
    QZGraphMolecule& mol = *record->mol;
    QZChem::QZPerceiveStereocenters(mol, false);
    for (QZAtomBase* atom : QZStereoTesting::Atoms(mol)) {
      if (atom->IsNitrogen()) atom->SetChiral(true);
    }
    EXPECT_TRUE(QZChem::QZ3DToAtomStereo(mol));
    EXPECT_EQ(RingsStereoNitrogens(mol), 0u);
  }
}

// Each molecule as read goes through the writer of the format (which prepares its own stereo)
// into a string stream and back; the stereo of the molecule read back is that of the original.
void ExpectRingsRoundTrip(uint32_t format) {
  const std::vector<SDRecord> records = ReadRingsFixture();
  for (const RingsRow& row : RingsRows()) {
    SCOPED_TRACE(row.name);
    const SDRecord* record = QZStereoTesting::FindSDRecord(records, row.name);
    ASSERT_NE(record, nullptr);
    QZChem::qzmolostream oms;
    ASSERT_TRUE(oms.SetFormat(format));
    ASSERT_TRUE(oms.openstring());
    QZGraphMolecule written;
    ASSERT_TRUE(written.CopyFrom(*record->mol));
    ASSERT_EQ(QZChem::QZWriteMoleculeByFormat(oms, written), QZChem::QZWriteResult::Done);
    QZChem::qzmolistream ims;
    ASSERT_TRUE(ims.SetFormat(format));
    ASSERT_TRUE(ims.openstring(oms.GetString()));
    QZGraphMolecule back;
    ASSERT_TRUE(QZChem::QZReadMoleculeLoop(ims, back));
    ASSERT_EQ(back.GetDimension(), 3u);
    const std::string text = StereoFrom3D(back);
    EXPECT_EQ(text, StereoFrom3D(*record->mol));
    ExpectRingsRowHolds(row, *record, back, text);
  }
}

TEST(StereoRingsFrom3D, JSONReadBackKeepsTheStereo) {
  ExpectRingsRoundTrip(QZChem::QZFormat::JSON);
}

TEST(StereoRingsFrom3D, QZBReadBackKeepsTheStereo) { ExpectRingsRoundTrip(QZChem::QZFormat::QZB); }

}  // namespace

}  // namespace qzstereoringsfrom3d_test

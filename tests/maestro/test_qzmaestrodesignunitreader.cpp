// Design units from Maestro entries: the default split by ligand flag and residue names, replaced
// predicates, and the residue-name tests.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bio/qzdesignunit.h"
#include "bio/qzdesignunitcomponents.h"
#include "chem/model/qzatombase.h"
#include "chem/model/qzgraphmol.h"
#include "chem/model/qzmolbase.h"
#include "chem/perception/residue/qzresidue.h"
#include "maestro/qzmaestroerrors.h"
#include "foundation/qziterhandle.h"
#include "maestro/qzmaestrocomponentpredicates.h"
#include "maestro/qzmaestrodesignunitreader.h"
#include "maestro/qzmaestroresiduenames.h"
#include "tests/maestro/qzmaestrotesting.h"
#include "tests/qzrealdata.h"

namespace qzmaestrodesignunitreader_test {

namespace {

using QZBio::QZDesignUnit;
namespace Ids = QZBio::QZDesignUnitComponents;
using QZMaestroTesting::WriteTempMaestro;

// Two protein atoms (ALA), a water, two flagged ligand atoms bonded to each other and, across the
// part boundary, to the protein, a cofactor atom (NAD), and a flagged ligand atom whose residue
// name is a water's, so that it lies in the ligand and the solvent.
const char* const kComplex = R"({
  s_m_m2io_version
  :::
  2.0.0
}

f_m_ct {
  s_m_title
  :::
  complex
  m_atom[7] {
    i_m_mmod_type
    r_m_x_coord
    r_m_y_coord
    r_m_z_coord
    i_m_atomic_number
    s_m_pdb_residue_name
    i_m_residue_number
    i_psp_ligand_atom
    :::
    1 3 0.0 0.0 0.0 6 "ALA " 1 0
    2 3 1.5 0.0 0.0 6 "ALA " 1 0
    3 16 9.0 9.0 9.0 8 " HOH" 2 0
    4 3 3.0 0.0 0.0 6 LIG 3 1
    5 3 4.5 0.0 0.0 6 LIG 3 1
    6 25 0.0 6.0 0.0 7 NAD 4 0
    7 16 6.0 6.0 6.0 8 HOH 5 1
    :::
  }
  m_bond[3] {
    i_m_from
    i_m_to
    i_m_order
    :::
    1 1 2 1
    2 2 4 1
    3 4 5 1
    :::
  }
}
)";

// The atoms and bonds of the components that share a bit with mask.
std::pair<uint32_t, uint32_t> CountParts(const QZDesignUnit& du, unsigned mask) {
  uint32_t atoms = 0;
  uint32_t bonds = 0;
  for (QZSystem::QZIterHandle<QZBio::QZDesignUnitComponent> it(du.GetComponents(mask)); it; ++it) {
    atoms += it->second.NumAtoms();
    bonds += it->second.NumBonds();
  }
  return {atoms, bonds};
}

TEST(MaestroDesignUnitReader, SplitsByLigandFlagAndResidueNames) {
  const std::string path = WriteTempMaestro("du_complex.mae", kComplex);
  QZDesignUnit du;
  ASSERT_TRUE(QZMaestro::QZReadMaestroDesignUnit(path, du));
  EXPECT_EQ(CountParts(du, Ids::protein), std::make_pair(2u, 1u));
  // The ligand-protein bond lies in no part; the flagged water is in the ligand and the solvent.
  EXPECT_EQ(CountParts(du, Ids::ligand), std::make_pair(3u, 1u));
  EXPECT_EQ(CountParts(du, Ids::solvent), std::make_pair(2u, 0u));
  EXPECT_EQ(CountParts(du, Ids::cofactors | Ids::other_cofactors), std::make_pair(1u, 0u));
}

TEST(MaestroDesignUnitReader, ReplacedPredicatesAndEnd) {
  const std::string path = WriteTempMaestro("du_complex_all.mae", kComplex);
  QZMaestro::QZMaestroDesignUnitReader reader(path);
  {
    // The reader keeps its own copy; this one may go first.
    QZSystem::QZIsTrue<QZChem::QZAtomBase> everything;
    reader.SetLigandPredicate(everything);
  }
  QZDesignUnit du;
  ASSERT_TRUE(reader.Read(du));
  EXPECT_EQ(CountParts(du, Ids::protein).first, 0u);
  EXPECT_EQ(CountParts(du, Ids::ligand), std::make_pair(7u, 3u));
  EXPECT_EQ(CountParts(du, Ids::solvent).first, 2u);
  EXPECT_EQ(CountParts(du, Ids::cofactors | Ids::other_cofactors).first, 1u);

  // The end of the file leaves the unit as it was.
  EXPECT_FALSE(reader.Read(du));
  EXPECT_EQ(CountParts(du, Ids::ligand).first, 7u);
}

TEST(MaestroDesignUnitReader, ConfigurationAndMissingFiles) {
  const std::string path = WriteTempMaestro("du_complex_cfg.mae", kComplex);
  const QZMaestro::QZMaestroReaderConfig config(QZMaestro::TAG_NAME, QZMaestro::PERCEPTION_NONE, 8);
  QZMaestro::QZMaestroDesignUnitReader reader(path, config);
  EXPECT_EQ(reader.GetTagFormat(), QZMaestro::TAG_NAME);
  EXPECT_EQ(reader.GetPerception(), QZMaestro::PERCEPTION_NONE);
  // This reader never starts threads: it reports the default count, not the configured one.
  EXPECT_EQ(reader.GetConfig().GetNumThreads(), QZMaestro::QZMaestroReaderConfig().GetNumThreads());

  QZDesignUnit du;
  EXPECT_THROW(QZMaestro::QZReadMaestroDesignUnit(::testing::TempDir() + "du_missing.mae", du),
               QZMaestro::MaestroParseError);
  EXPECT_THROW(QZMaestro::QZReadMaestroDesignUnit(::testing::TempDir() + "du_missing.maegz", du),
               QZMaestro::MaestroParseError);
}

// Accepts the atoms of one residue name; Maestro files pad names with blanks ("BMU ").
class HasResidueName final : public QZSystem::QZUnaryPredicate<QZChem::QZAtomBase> {
 public:
  explicit HasResidueName(std::string name) : name_(std::move(name)) {}
  bool operator()(const QZChem::QZAtomBase& atom) const override {
    return QZMaestro::TrimWhitespace(QZChem::QZGetAtomResidue(atom).Name) == name_;
  }
  HasResidueName* CreateCopy() const override { return new HasResidueName(*this); }

 private:
  std::string name_;
};

// 1kv1: one protein-ligand entry of 2759 atoms with 74 waters and the 21-atom ligand BMU, without
// ligand flags (counts by RDKit's MaeMolSupplier residue information).
TEST(MaestroDesignUnitReader, RealComplexWithDefaultAndReplacedLigandPredicate) {
  const std::string path = std::string(QZ_REAL_DATA_DIR) + "/mae/1kv1.maegz";
  if (!std::ifstream(path)) QZ_SKIP_WITHOUT_REAL_DATA("no real data at " << path);
  QZDesignUnit du;
  ASSERT_TRUE(QZMaestro::QZReadMaestroDesignUnit(path, du));
  EXPECT_EQ(CountParts(du, Ids::protein).first, 2685u);
  EXPECT_EQ(CountParts(du, Ids::ligand).first, 0u);
  EXPECT_EQ(CountParts(du, Ids::solvent).first, 74u);

  QZMaestro::QZMaestroDesignUnitReader reader(path);
  reader.SetLigandPredicate(HasResidueName("BMU"));
  ASSERT_TRUE(reader.Read(du));
  EXPECT_EQ(CountParts(du, Ids::protein).first, 2664u);
  EXPECT_EQ(CountParts(du, Ids::ligand).first, 21u);
  EXPECT_EQ(CountParts(du, Ids::solvent).first, 74u);
  EXPECT_EQ(CountParts(du, Ids::cofactors | Ids::other_cofactors).first, 0u);
}

// The real files that hold waters, with each entry's protein and solvent atom counts. The
// waters are those the files' sources state: 1kv1's 74 crystal waters ("HOH "), a box of 768
// three-site waters ("SOL"), and two.mae's 204-atom solute and 1515-water box ("SPC "), twice.
// syntax.mae and t2-original.cms.gz hold waters too but cannot be read (maeparser refuses a key
// of the first; the second is gzip under a name that does not say so).
struct WaterFile {
  const char* name;
  std::vector<std::pair<uint32_t, uint32_t>> protein_and_solvent;  // per entry
};

class MaestroDesignUnitRealWaters : public ::testing::TestWithParam<WaterFile> {};

TEST_P(MaestroDesignUnitRealWaters, WatersAreSolventNotProtein) {
  const WaterFile& file = GetParam();
  const std::string path = QZMaestroTesting::RealMaestroDir() + "/" + file.name;
  if (!std::ifstream(path)) QZ_SKIP_WITHOUT_REAL_DATA("no real file at " << path);
  QZMaestro::QZMaestroDesignUnitReader reader(path);
  QZDesignUnit du;
  for (size_t entry = 0; entry < file.protein_and_solvent.size(); ++entry) {
    SCOPED_TRACE(entry);
    ASSERT_TRUE(reader.Read(du));
    EXPECT_EQ(CountParts(du, Ids::protein).first, file.protein_and_solvent[entry].first);
    EXPECT_EQ(CountParts(du, Ids::solvent).first, file.protein_and_solvent[entry].second);
  }
  EXPECT_FALSE(reader.Read(du));
}

INSTANTIATE_TEST_SUITE_P(
    Files, MaestroDesignUnitRealWaters,
    ::testing::Values(WaterFile{"1kv1.maegz", {{2685, 74}}}, WaterFile{"tip5p.mae", {{0, 2304}}},
                      WaterFile{"two.mae", {{204, 0}, {0, 4545}, {204, 0}, {0, 4545}}}),
    [](const ::testing::TestParamInfo<WaterFile>& info) {
      std::string name = info.param.name;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST(MaestroComponentPredicates, ResidueNamesAndLigandFlag) {
  QZChem::QZGraphMol mol;
  QZChem::QZAtomBase* atom = static_cast<QZChem::QZMolBase&>(mol).NewAtom(8);
  QZMaestro::IsSolventAtom solvent;
  QZMaestro::IsCofactorAtom cofactor;
  QZMaestro::IsLigandAtom ligand;
  // Without residue data an atom is "UNL", a solvent.
  EXPECT_TRUE(solvent(*atom));
  EXPECT_FALSE(cofactor(*atom));
  QZChem::QZResidue residue;
  residue.Name = "hoh";
  QZChem::QZSetAtomResidue(*atom, residue);
  EXPECT_FALSE(solvent(*atom));
  EXPECT_FALSE(cofactor(*atom));

  EXPECT_FALSE(ligand(*atom));
  atom->SetIntDataByName("is_ligand_atom", 1);  // an integer flag is not the ligand flag
  EXPECT_FALSE(ligand(*atom));
  QZChem::QZAtomBase* flagged = static_cast<QZChem::QZMolBase&>(mol).NewAtom(6);
  flagged->SetBoolDataByName("is_ligand_atom", true);
  EXPECT_TRUE(ligand(*flagged));
}

TEST(MaestroResidueNames, Sets) {
  struct Case {
    const char* name;
    bool solvent;
    bool cofactor;
  };
  const Case cases[] = {
      {"HOH", true, false},   {" HOH", true, false}, {"HOH\n", true, false},
      {"hoh", false, false},  {"UNL", true, false},  {"ALA", false, false},
      {"NAD", false, true},   {"PE", false, true},   {"UQ", false, true},
      {"", false, false},     {"HOH\v", false, false},
      // Water under the names of the toolkit's residue table and of Maestro's water boxes; the
      // table reads three characters, so "TIP3" is no water name.
      {"WAT", true, false},   {"SOL", true, false},  {"TIP", true, false},
      {"H2O", true, false},   {"SPC", true, false},  {"SPC ", true, false},
      {"T3P", true, false},   {"T4P", true, false},  {"T5P", true, false},
      {"TIP3", false, false}, {"wat", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(QZMaestro::IsSolventResidueName(c.name), c.solvent);
    EXPECT_EQ(QZMaestro::IsCofactorResidueName(c.name), c.cofactor);
  }
  EXPECT_EQ(QZMaestro::TrimWhitespace(" \t\r\nNAD \n"), "NAD");
  EXPECT_EQ(QZMaestro::TrimWhitespace(" \t "), "");
  EXPECT_EQ(QZMaestro::TrimWhitespace("\vX\v"), "\vX\v");
}

}  // namespace

}  // namespace qzmaestrodesignunitreader_test

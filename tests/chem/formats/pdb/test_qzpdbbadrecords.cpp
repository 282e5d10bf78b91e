// PDB records the reader cannot use as they stand: atom records without coordinates are skipped
// with a warning that names their line, and a MODEL record inside an open model ends that model
// with gemmi's warning.
#include <gtest/gtest.h>

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/pdb/qzpdbflavors.h"                  // for QZChem::QZIFlavor::PDB
#include "chem/io/qzformat.h"                               // for QZChem::QZFormat
#include "chem/model/qzatombase.h"                          // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"                     // for QZChem::QZGraphMolecule
#include "chem/perception/residue/qzresidue.h"              // for QZChem::QZGetAtomResidue
#include "foundation/qziterhandle.h"                        // for QZSystem::QZIterHandle
#include "tests/chem/formats/dispatch/qzdispatchtesting.h"  // for QZDispatchTesting::ReadEachMolecule
#include "tests/chem/formats/pdb/qzpdbtesting.h"            // for QZPDBTesting::AtomLine
#include "tests/foundation/qzstreamtesting.h"               // for QZStreamTesting::ReadFile
#include "tests/qzrealdata.h"                               // for QZ_SKIP_WITHOUT_REAL_DATA

namespace qzpdbbadrecords_test {

namespace {

using QZPDBTesting::AtomLine;

struct PDBModelRead : QZDispatchTesting::TextReadOutcome {
  std::vector<size_t> atoms;  // per molecule
  std::vector<int> models;    // model number of each molecule's first atom
};

PDBModelRead ReadPDBModels(const std::string& text) {
  PDBModelRead read;
  QZChem::QZGraphMolecule mol;
  QZDispatchTesting::ReadEachMolecule(QZChem::QZFormat::PDB, text, mol, read, [&] {
    read.atoms.push_back(mol.NumAtoms());
    QZSystem::QZIterHandle<QZChem::QZAtomBase> first(mol.GetAtoms());
    read.models.push_back(first ? QZChem::QZGetAtomResidue(**first).ModelNumber : -1);
  });
  return read;
}

struct BadAtomCase {
  const char* what;
  std::string line;
};

// Each line stands second in a model of three atoms, the second model's third line.
TEST(PDBBadRecords, AtomRecordsWithoutCoordinatesAreSkippedWithTheirLineNumber) {
  const std::string good = AtomLine(7, " CA ", "ALA");
  std::string letters = good;
  letters.replace(30, 8, "   x.xxx");
  std::string overflow = good;
  overflow.replace(38, 8, "   1e999");
  std::string blank = good;
  blank.replace(46, 8, "        ");
  const BadAtomCase cases[] = {
      {"cut before the coordinates", good.substr(0, 30)},
      {"cut inside z", good.substr(0, 50)},
      {"letters in x", letters},
      {"y beyond double", overflow},
      {"blank z", blank},
  };
  for (const BadAtomCase& row : cases) {
    SCOPED_TRACE(row.what);
    const std::string text = "MODEL        1\n" + AtomLine(1, " N  ", "ALA") + "\nENDMDL\n" +
                             "MODEL        2\n" + AtomLine(1, " N  ", "ALA") + "\n" + row.line +
                             "\n" + AtomLine(3, " C  ", "ALA") + "\nENDMDL\n";
    const PDBModelRead read = ReadPDBModels(text);
    ASSERT_EQ(read.atoms, (std::vector<size_t>{1, 2}));
    EXPECT_TRUE(read.Warned("PDB line 6: ATOM record")) << read.warnings.size();
  }
}

TEST(PDBBadRecords, ModelWithoutEndmdlEndsTheModelBeforeIt) {
  const std::string text = "MODEL        1\n" + AtomLine(1, " N  ", "ALA") + "\n" +
                           AtomLine(2, " CA ", "ALA") + "\nMODEL        2\n" +
                           AtomLine(1, " N  ", "ALA") + "\n" + AtomLine(2, " CA ", "ALA") +
                           "\nENDMDL\nMODEL        3\n" + AtomLine(1, " N  ", "ALA") +
                           "\nENDMDL\nEND\n";
  const PDBModelRead read = ReadPDBModels(text);
  EXPECT_EQ(read.atoms, (std::vector<size_t>{2, 2, 1}));
  EXPECT_EQ(read.models, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(read.Warned("PDB line 4: MODEL without ENDMDL?"));
  // Without a model open (no ENDMDL ends molecules under this flavor) nothing is split.
  QZChem::QZGraphMolecule merged;
  ASSERT_TRUE(QZPDBTesting::Read(merged, text, QZChem::QZIFlavor::PDB::DATA));
  EXPECT_EQ(merged.NumAtoms(), 5u);
}

// The NMR file of ten models with its ENDMDL records removed reads as the intact file does: ten
// molecules of the same size, not one molecule of ten superposed models. (gemmi refuses the whole
// file at the first such MODEL with the same words.)
TEST(PDBBadRecords, NmrModelsWithoutEndmdlStayApart) {
  const std::string path = std::string(QZ_REAL_DATA_DIR) + "/pdb/1d3z.pdb";
  const std::string intact = QZStreamTesting::ReadFile(path);
  if (intact.empty()) QZ_SKIP_WITHOUT_REAL_DATA("no " << path);
  std::string damaged;
  size_t removed = 0;
  for (size_t start = 0; start < intact.size();) {
    size_t end = intact.find('\n', start);
    end = end == std::string::npos ? intact.size() : end + 1;
    if (intact.compare(start, 6, "ENDMDL") == 0) {
      ++removed;
    } else {
      damaged.append(intact, start, end - start);
    }
    start = end;
  }
  ASSERT_EQ(removed, 10u);
  const PDBModelRead expected = ReadPDBModels(intact);
  const PDBModelRead read = ReadPDBModels(damaged);
  ASSERT_EQ(expected.atoms.size(), 10u);
  EXPECT_EQ(read.atoms, expected.atoms);
  EXPECT_EQ(read.models, expected.models);
  size_t reported = 0;
  for (const std::string& text : read.warnings) {
    reported += text.find("MODEL without ENDMDL?") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(reported, 9u);
}

}  // namespace

}  // namespace qzpdbbadrecords_test

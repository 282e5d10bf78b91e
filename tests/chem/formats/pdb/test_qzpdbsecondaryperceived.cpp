// The secondary structure of the default PDB read, down to helix, sheet and strand numbers, for
// real files with and without hydrogens: the values the perception gave while it made the polar
// hydrogens on a copy of the whole protein (fixture secondarystructure_default_read.txt), which
// planning the backbone hydrogens and the cell search for hydrogen bonds must not change.
#include <gtest/gtest.h>

#include <fstream>  // for std::ifstream
#include <map>      // for std::map
#include <sstream>  // for std::istringstream
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/formats/dispatch/qzreadmolecule.h"  // for QZChem::QZReadMoleculeLoop
#include "chem/io/qzformat.h"                      // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                   // for QZChem::qzmolistream
#include "chem/model/qzatombase.h"                 // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"            // for QZChem::QZGraphMolecule
#include "chem/perception/qzbackbonepredicates.h"  // for QZChem::QZIsCAlpha
#include "chem/perception/residue/qzresidue.h"     // for QZChem::QZGetAtomResidue
#include "foundation/qziterhandle.h"               // for QZSystem::QZIterHandle
#include "tests/qzrealdata.h"                      // for QZ_SKIP_WITHOUT_REAL_DATA
#include "tests/qztestdirs.h"                      // for QZTestDirs::TestData, RealData

namespace qzpdbsecondaryperceived_test {

namespace {

// One line of the fixture without its value: file, model, chain, number and insertion code.
using ResidueKey = std::string;

std::map<ResidueKey, int> ReadFixture(std::vector<std::string>& files) {
  std::ifstream in(std::string(QZTestDirs::TestData()) +
                   "/chem/formats/pdb/secondarystructure_default_read.txt");
  std::map<ResidueKey, int> values;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    // Split at the tabs: a blank chain is a field of one blank.
    std::istringstream fields(line);
    std::vector<std::string> field;
    for (std::string text; std::getline(fields, text, '\t');) field.push_back(text);
    if (field.size() != 6) continue;
    if (files.empty() || files.back() != field[0]) files.push_back(field[0]);
    values[field[0] + " " + field[1] + " " + field[2] + " " + field[3] + " " + field[4]] =
        std::stoi(field[5]);
  }
  return values;
}

TEST(PDBSecondaryPerceived, RealFilesKeepTheirHelixSheetAndStrandNumbers) {
  std::vector<std::string> files;
  const std::map<ResidueKey, int> expected = ReadFixture(files);
  ASSERT_GT(expected.size(), 400u);
  size_t compared = 0, structured = 0;
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    QZChem::qzmolistream in;
    if (!in.open((std::string(QZTestDirs::RealData()) + "/pdb/" + file).c_str())) {
      QZ_SKIP_WITHOUT_REAL_DATA("real data folder not present");
    }
    in.SetFormat(QZChem::QZFormat::PDB);
    QZChem::QZGraphMolecule mol;
    for (int model = 1; QZChem::QZReadMoleculeLoop(in, mol); ++model) {
      for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms(QZChem::QZIsCAlpha()));
           atom; ++atom) {
        const QZChem::QZResidue& residue = QZChem::QZGetAtomResidue(**atom);
        const std::string key = file + " " + std::to_string(model) + " " + residue.ChainId + " " +
                                std::to_string(residue.ResidueNumber) + " " +
                                (residue.InsertCode == ' ' ? '-' : residue.InsertCode);
        const auto found = expected.find(key);
        if (found == expected.end()) continue;
        ++compared;
        structured += found->second != 0;
        EXPECT_EQ(found->second, residue.SecondaryStructure) << key;
      }
    }
  }
  EXPECT_EQ(expected.size(), compared);
  EXPECT_GT(structured, 300u) << "the files hold helices and sheets";
}

}  // namespace

}  // namespace qzpdbsecondaryperceived_test

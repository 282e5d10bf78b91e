// Radicals through PDB and mmCIF, which have neither hydrogen counts nor radical marks: the write
// is done and one warning per molecule names the loss; molecules whose atoms have all their
// hydrogens (charged ones too) are written without a word.
#include "chem/formats/qzradicalloss.h"

#include <gtest/gtest.h>

#include <cstdint>    // for uint32_t
#include <string>     // for std::string
#include <tuple>      // for std::get
#include <vector>     // for std::vector

#include "chem/io/qzformat.h"                       // for QZChem::QZFormat, QZGetFormatName
#include "chem/model/qzmol.h"                       // for QZChem::QZMol
#include "chem/smiles/qzsmilesparse.h"              // for QZChem::QZParseSmiles
#include "tests/chem/formats/qzwritewarnings.h"     // for QZWriteWarnings::WriteRecorded

namespace qzradicalloss_test {

namespace {

struct Case {
  const char* smiles;
  const char* named;  // the part of the warning naming the first radical atom; null for none
};

class RadicalLoss : public testing::TestWithParam<std::tuple<uint32_t, Case>> {};

TEST_P(RadicalLoss, WarnedOncePerMolecule) {
  const uint32_t format = std::get<0>(GetParam());
  const Case& drawn = std::get<1>(GetParam());
  QZChem::QZMol mol;
  ASSERT_TRUE(QZChem::QZParseSmiles(mol, drawn.smiles, false, false));
  static_cast<QZChem::QZMolBase&>(mol).SetTitle("drawn");
  const QZWriteWarnings::Write write = QZWriteWarnings::WriteRecorded(mol, format);
  ASSERT_EQ(write.result, QZChem::QZWriteResult::Done);
  const std::vector<std::string>& texts = write.warnings;
  const long warned = write.Count("cannot state radicals");
  EXPECT_EQ(warned, drawn.named ? 1 : 0) << testing::PrintToString(texts);
  if (!drawn.named || warned != 1) return;
  const std::string expected = std::string("Molecule \"drawn\" is written in ") +
                               QZChem::QZGetFormatName(format) + " format, which cannot";
  EXPECT_GE(write.Count(expected), 1) << testing::PrintToString(texts);
  EXPECT_GE(write.Count(drawn.named), 1) << testing::PrintToString(texts);
}

INSTANTIATE_TEST_SUITE_P(
    Molecules, RadicalLoss,
    testing::Combine(testing::Values(QZChem::QZFormat::PDB, QZChem::QZFormat::MMCIF),
                     testing::Values(Case{"[CH3]", "atom 1 (C) has 1 fewer hydrogens"},
                                     Case{"C[O]", "atom 2 (O) has 1 fewer hydrogens"},
                                     // Both ends: still one warning, counting them.
                                     Case{"[CH2][CH2]", "(atoms short of hydrogens: 2)"},
                                     Case{"[CH2]", "atom 1 (C) has 2 fewer hydrogens"},
                                     Case{"CCO", nullptr}, Case{"C[NH3+]", nullptr},
                                     Case{"CC(=O)[O-]", nullptr})));

}  // namespace

}  // namespace qzradicalloss_test

// A reaction through every kind of format: those that hold reaction roles write it without a
// word; the others write one molecule of all its parts and say so once.
#include "chem/formats/qzreactionloss.h"

#include <gtest/gtest.h>

#include <cstdint>    // for uint32_t
#include <string>     // for std::string
#include <tuple>      // for std::get
#include <vector>     // for std::vector

#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/model/qzmol.h"                       // for QZChem::QZMol
#include "chem/smiles/qzsmilesparse.h"              // for QZChem::QZParseSmiles
#include "tests/chem/formats/qzwritewarnings.h"     // for QZWriteWarnings::WriteRecorded

namespace qzreactionloss_test {

namespace {

class ReactionLoss : public testing::TestWithParam<std::tuple<uint32_t, bool>> {};

TEST_P(ReactionLoss, WarnedOnceWhereTheFormatHoldsNoRoles) {
  const uint32_t format = std::get<0>(GetParam());
  const bool holdsRoles = std::get<1>(GetParam());
  QZChem::QZMol mol;
  ASSERT_TRUE(QZChem::QZParseSmiles(mol, "CC(=O)O.OCC>[H+]>CC(=O)OCC.O", false, false));
  const QZWriteWarnings::Write write = QZWriteWarnings::WriteRecorded(mol, format);
  ASSERT_EQ(write.result, QZChem::QZWriteResult::Done);
  EXPECT_EQ(write.Count("holds no reaction roles"), holdsRoles ? 0 : 1)
      << testing::PrintToString(write.warnings);
}

INSTANTIATE_TEST_SUITE_P(Formats, ReactionLoss,
                         testing::Values(std::make_tuple(QZChem::QZFormat::SMI, true),
                                         std::make_tuple(QZChem::QZFormat::CXSMILES, true),
                                         std::make_tuple(QZChem::QZFormat::CSV, true),
                                         std::make_tuple(QZChem::QZFormat::JSON, true),
                                         std::make_tuple(QZChem::QZFormat::QZB, true),
                                         std::make_tuple(QZChem::QZFormat::MDL, false),
                                         std::make_tuple(QZChem::QZFormat::SDF, false),
                                         std::make_tuple(QZChem::QZFormat::MOL2, false),
                                         std::make_tuple(QZChem::QZFormat::PDB, false),
                                         std::make_tuple(QZChem::QZFormat::CDX, false)));

}  // namespace

}  // namespace qzreactionloss_test

// The hydrogens of drawn molecules through mmCIF and PDB, which keep hydrogen atoms and formal
// charges but no counts: the writers make atoms of the implicit hydrogens the reader would not
// complete from the charged states (HCl's, silane's), and leave the others as counts.
#include "chem/formats/qzdrawnhydrogens.h"

#include <gtest/gtest.h>

#include <cstdint>    // for uint32_t
#include <string>     // for std::string
#include <tuple>      // for std::get
#include <vector>     // for std::vector

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMolecule
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMolecule
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/model/qzatombase.h"                  // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "chem/model/qzmol.h"                       // for QZChem::QZMol
#include "chem/smiles/qzsmilesparse.h"              // for QZChem::QZParseSmiles
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle
#include "tests/chem/formats/qzheavyatoms.h"        // for QZHeavyAtoms::HeavyAtoms

namespace qzdrawnhydrogens_test {

namespace {

using QZChem::QZAtomBase;
using QZSystem::QZIterHandle;

struct Case {
  const char* name;
  const char* smiles;
  unsigned hydrogenAtoms;  // what the writer makes atoms of
};

class DrawnMoleculeHydrogens : public testing::TestWithParam<std::tuple<uint32_t, Case>> {};

TEST_P(DrawnMoleculeHydrogens, ReadBackAsDrawn) {
  const uint32_t format = std::get<0>(GetParam());
  const Case& drawn = std::get<1>(GetParam());
  QZChem::QZMol original;
  ASSERT_TRUE(QZChem::QZParseSmiles(original, drawn.smiles, false, false));
  QZChem::QZMol written(original);
  QZChem::qzmolostream out;
  ASSERT_TRUE(out.SetFormat(format));
  ASSERT_TRUE(out.openstring());
  ASSERT_EQ(QZChem::QZWriteMolecule(out, written), QZChem::QZWriteResult::Done);
  QZChem::qzmolistream in;
  ASSERT_TRUE(in.SetFormat(format));
  ASSERT_TRUE(in.openstring(out.GetString()));
  QZChem::QZMol read;
  ASSERT_TRUE(QZChem::QZReadMolecule(in, read)) << out.GetString();
  EXPECT_EQ(QZHeavyAtoms::HeavyAtoms(read), QZHeavyAtoms::HeavyAtoms(original)) << out.GetString();
  EXPECT_EQ(QZHeavyAtoms::HydrogenAtoms(read), drawn.hydrogenAtoms) << out.GetString();
}

INSTANTIATE_TEST_SUITE_P(
    Molecules, DrawnMoleculeHydrogens,
    testing::Combine(testing::Values(QZChem::QZFormat::MMCIF, QZChem::QZFormat::PDB),
                     testing::Values(Case{"HydrogenChloride", "Cl", 1},
                                     Case{"AmineHydrochloride", "CCN(C)C.Cl", 1},
                                     Case{"Silane", "[SiH4]", 4},
                                     Case{"SodiumHydride", "[NaH]", 1},
                                     Case{"SodiumAcetate", "CC(=O)[O-].[Na+]", 0},
                                     Case{"Trimethylamine", "CN(C)C", 0})),
    [](const testing::TestParamInfo<std::tuple<uint32_t, Case>>& info) {
      const char* format = std::get<0>(info.param) == QZChem::QZFormat::PDB ? "PDB" : "MMCIF";
      return std::string(format) + "_" + std::get<1>(info.param).name;
    });

}  // namespace

}  // namespace qzdrawnhydrogens_test

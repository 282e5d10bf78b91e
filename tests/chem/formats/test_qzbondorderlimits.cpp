// Bond orders a format cannot hold: a MacroModel record gives orders up to 9, and SMILES, CSV,
// CDX and MOL2 wrote a bond of order 5 as one that read back single. Those writers refuse such a
// molecule with a message before writing anything, and write a quadruple bond as before.
#include <gtest/gtest.h>

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string

#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolostream
#include "chem/io/qzwriteresult.h"                  // for QZChem::QZWriteResult
#include "chem/model/qzatombase.h"                  // for QZChem::QZAtomBase
#include "chem/model/qzmolfactory.h"                // for QZChem::QZNewMolBase
#include "tests/foundation/qzerrortesting.h"        // for QZErrorTesting::RecordingHandler

namespace qzbondorderlimits_test {

namespace {

using namespace QZChem;

// Two rhenium atoms, a methyl on the first, joined by a bond of order.
std::unique_ptr<QZMolBase> Dirhenium(uint32_t order) {
  std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
  mol->SetTitle("dirhenium");
  QZAtomBase* first = mol->NewAtom(75);
  QZAtomBase* second = mol->NewAtom(75);
  QZAtomBase* methyl = mol->NewAtom(6);
  methyl->SetImplicitHCount(3);
  const float xyz[3][3] = {{0.0f, 0.0f, 0.0f}, {2.2f, 0.0f, 0.0f}, {-1.0f, 1.5f, 0.0f}};
  mol->SetCoords(first, xyz[0]);
  mol->SetCoords(second, xyz[1]);
  mol->SetCoords(methyl, xyz[2]);
  mol->NewBond(first, methyl, 1);
  mol->NewBond(first, second, order);
  return mol;
}

}  // namespace

class BondOrderLimits : public testing::TestWithParam<uint32_t> {};

TEST_P(BondOrderLimits, RefuseAnOrderBeyondQuadruple) {
  const uint32_t format = GetParam();
  for (const uint32_t order : {4u, 5u, 9u}) {
    SCOPED_TRACE(order);
    QZErrorTesting::RecordingHandler handler;
    QZErrorTesting::ScopedHandler scope(handler);
    const auto mol = Dirhenium(order);
    qzmolostream out;
    ASSERT_TRUE(out.SetFormat(format));
    ASSERT_TRUE(out.openstring());
    const uint32_t result = QZWriteMoleculeByFormat(out, *mol);
    if (order == 4) {
      EXPECT_EQ(result, QZWriteResult::Done) << testing::PrintToString(handler.Texts());
      continue;
    }
    EXPECT_NE(result, QZWriteResult::Done);
    EXPECT_EQ(out.GetString(), "");
    EXPECT_TRUE(handler.Has("Cannot write \"dirhenium\" as "));
    EXPECT_TRUE(handler.Has(": bond 2 has order " + std::to_string(order) +
                            ", beyond the 4 the format holds"))
        << testing::PrintToString(handler.Texts());
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, BondOrderLimits,
                         testing::Values(QZFormat::SMI, QZFormat::CXSMILES, QZFormat::CSV,
                                         QZFormat::CDX, QZFormat::MOL2, QZFormat::MOL2H));

}  // namespace qzbondorderlimits_test

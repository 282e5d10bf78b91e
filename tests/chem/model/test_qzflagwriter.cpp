// The flag writer: flags end as written, and the molecule's change stamp moves as if every setter
// had been called, also when every flag held its value already.
#include "chem/model/qzflagwriter.h"

#include <gtest/gtest.h>

#include <cstdint>  // for uint64_t

#include "chem/model/qzgraphmolecule.h"  // for QZChem::QZGraphMolecule
#include "chem/model/qzminimol.h"        // for QZChem::QZMiniMol

namespace qzflagwriter_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZFlagWriter;

struct Pair {
  QZAtomBase* first;
  QZAtomBase* second;
  QZBondBase* bond;
};

Pair AddPair(QZChem::QZMolBase& mol) {
  QZAtomBase* first = mol.NewAtom(6);
  QZAtomBase* second = mol.NewAtom(8);
  return {first, second, mol.NewBond(first, second, 1)};
}

TEST(QZFlagWriter, FlagsEndAsWritten) {
  QZChem::QZGraphMolecule graph;
  QZChem::QZMiniMol mini;
  for (QZChem::QZMolBase* mol : {static_cast<QZChem::QZMolBase*>(&graph),
                                 static_cast<QZChem::QZMolBase*>(&mini)}) {
    const Pair pair = AddPair(*mol);
    pair.first->SetAromatic(true);
    QZFlagWriter writer;
    writer.SetAromatic(*pair.first, false);
    writer.SetAromatic(*pair.second, true);
    writer.SetAromatic(*pair.bond, true);
    writer.SetInRing(*pair.first, true);
    writer.SetInRing(*pair.bond, true);
    writer.SetInRing(*pair.second, false);
    EXPECT_FALSE(pair.first->IsAromatic());
    EXPECT_TRUE(pair.second->IsAromatic());
    EXPECT_TRUE(pair.bond->IsAromatic());
    EXPECT_TRUE(pair.first->IsInRing());
    EXPECT_TRUE(pair.bond->IsInRing());
    EXPECT_FALSE(pair.second->IsInRing());
  }
}

// A search that kept what it learnt under the stamp read before must see a new one, as after
// setting every flag, even though no flag changed.
TEST(QZFlagWriter, WritingTheValuesFlagsHoldMovesTheStampAsSettersDo) {
  QZChem::QZGraphMolecule bySetters;
  const Pair set = AddPair(bySetters);
  const uint64_t before = bySetters.GetChangeStamp();
  set.first->SetAromatic(false);
  EXPECT_NE(bySetters.GetChangeStamp(), before);

  QZChem::QZGraphMolecule byWriter;
  const Pair written = AddPair(byWriter);
  const uint64_t read = byWriter.GetChangeStamp();
  QZFlagWriter writer;
  writer.SetAromatic(*written.first, false);
  writer.SetAromatic(*written.second, false);
  writer.SetInRing(*written.bond, false);
  EXPECT_NE(byWriter.GetChangeStamp(), read);
}

}  // namespace

}  // namespace qzflagwriter_test

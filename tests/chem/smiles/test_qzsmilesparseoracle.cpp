// The parse of a few hundred varied SMILES (drug-like sets, charged and isotopic forms, cis/trans
// marks) compared with what RDKit reads from them, recorded once by
// tests/data/chem/smiles/make_rdkit_parse.py.
#include <gtest/gtest.h>
#include <rapidjson/document.h>  // for rapidjson::Document

#include <algorithm>  // for std::min, std::max, std::sort
#include <cstdint>    // for uint32_t
#include <map>        // for std::map
#include <string>     // for std::string
#include <utility>    // for std::pair
#include <vector>     // for std::vector

#include "chem/model/qzgraphmolecule.h"         // for QZChem::QZGraphMolecule
#include "chem/model/qzmoltags.h"               // for QZChem::QZStereo
#include "tests/chem/qzfixturetesting.h"        // for QZFixtureTesting::LoadFixture
#include "tests/chem/smiles/qzsmilestesting.h"  // for QZSmilesTesting::Parse, ...

namespace qzsmilesparseoracle_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZGraphMolecule;
namespace QZStereo = QZChem::QZStereo;

// Plain hydrogens with one neighbour count as that neighbour's hydrogens, as in the fixture.
bool IsPlainHydrogen(const QZAtomBase& atom) {
  // Isotopic or charged hydrogens, and those without exactly one bond, fail this test and stay
  // atoms of their own: [2H] is kept, the explicit hydrogen that a bracket like [C@H] adds is not.
  return atom.GetAtomicNum() == 1 && atom.GetIsotope() == 0 && atom.GetFormalCharge() == 0 &&
         atom.GetExplicitDegree() == 1;
}

std::vector<int> Ints(const rapidjson::Value& array) {
  // GetInt requires every element to be a JSON integer, so flags in the fixture have to be written
  // as 0 or 1, not as booleans.
  std::vector<int> values;
  for (const auto& value : array.GetArray()) values.push_back(value.GetInt());
  return values;
}

TEST(SmilesParseOracle, AgreesWithRDKit) {
  rapidjson::Document fixture;
  ASSERT_TRUE(QZFixtureTesting::LoadFixture("chem/smiles/rdkit_parse.json", fixture));
  const auto& molecules = fixture["molecules"].GetArray();
  // A shortened or emptied fixture would otherwise let the loop pass with little or nothing
  // compared.
  ASSERT_GE(molecules.Size(), 300u);
  uint32_t stereoBondsSeen = 0;
  for (const auto& entry : molecules) {
    const std::string smiles = entry["smiles"].GetString();
    SCOPED_TRACE(smiles);
    QZGraphMolecule mol;
    const auto result = QZSmilesTesting::Parse(mol, smiles.c_str());
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(result.warnings.empty());

    std::vector<QZAtomBase*> kept;
    std::map<const QZAtomBase*, int> position;
    for (QZAtomBase* atom : QZSmilesTesting::Atoms(mol)) {
      // A skipped hydrogen gets no entry in position, and the bond steps below rely on that
      // absence to leave out its bonds.
      if (IsPlainHydrogen(*atom)) continue;
      // Taken before the push, so the number is the atom's index in kept. In C[C@H](F)O the
      // hydrogen is skipped and the atoms C, C, F, O get 0 to 3.
      position[atom] = static_cast<int>(kept.size());
      kept.push_back(atom);
    }
    const auto& atoms = entry["atoms"].GetArray();
    // Stops here on a mismatch, because the loop below indexes the fixture rows by positions in
    // kept.
    ASSERT_EQ(kept.size(), atoms.Size());
    for (size_t i = 0; i < kept.size(); ++i) {
      const QZAtomBase& atom = *kept[i];
      int orderSum = 0;
      for (QZSystem::QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
        // Only bonds between kept atoms add up: the second carbon of F/C=C/F gets 2 + 1 = 3.
        if (position.count(bond->GetNbr(&atom))) orderSum += static_cast<int>(bond->GetOrder());
      }
      // Compared by place, so this order must match the fixture's rows. The last entry tells only
      // whether tetrahedral stereo is set, not which hand it has.
      const std::vector<int> ours = {static_cast<int>(atom.GetAtomicNum()),
                                     atom.GetFormalCharge(),
                                     static_cast<int>(atom.GetIsotope()),
                                     static_cast<int>(atom.GetTotalHCount()),
                                     atom.IsAromatic() ? 1 : 0,
                                     orderSum,
                                     atom.HasStereoSpecified(QZStereo::Tetrahedral) ? 1 : 0};
      EXPECT_EQ(ours, Ints(atoms[static_cast<rapidjson::SizeType>(i)])) << "atom " << i;
    }

    std::vector<std::vector<int>> bonds;
    std::map<std::pair<int, int>, const QZBondBase*> bondAt;
    for (const QZBondBase* bond : QZSmilesTesting::Bonds(mol)) {
      const auto begin = position.find(bond->GetBgn());
      const auto end = position.find(bond->GetEnd());
      if (begin == position.end() || end == position.end()) continue;
      // Lower position first makes the key independent of the bond's direction: a single bond from
      // 4 to 2 is stored as {2, 4, 1}.
      const int i = std::min(begin->second, end->second);
      const int j = std::max(begin->second, end->second);
      bonds.push_back({i, j, static_cast<int>(bond->GetIntType())});
      bondAt[{i, j}] = bond;
    }
    // Only our side is sorted, so the fixture has to list its bonds in ascending order already.
    std::sort(bonds.begin(), bonds.end());
    std::vector<std::vector<int>> expectedBonds;
    for (const auto& bond : entry["bonds"].GetArray()) expectedBonds.push_back(Ints(bond));
    EXPECT_EQ(bonds, expectedBonds);

    uint32_t ourStereoBonds = 0;
    for (const auto& bond : bondAt) {
      if (bond.second->HasStereoSpecified(QZStereo::CisTrans)) ++ourStereoBonds;
    }
    const auto& cistrans = entry["cistrans"].GetArray();
    // Catches stereo set on a bond the fixture does not list, which the loop below would never
    // visit.
    EXPECT_EQ(ourStereoBonds, cistrans.Size());
    for (const auto& stereo : cistrans) {
      const std::vector<int> row = Ints(stereo);
      // A row holds the two bond ends, one reference neighbour for each end and the expected
      // value, with atoms given as positions in kept. The ends may come in either order.
      const auto found = bondAt.find({std::min(row[0], row[1]), std::max(row[0], row[1])});
      ASSERT_NE(found, bondAt.end());
      EXPECT_EQ(found->second->GetStereo({kept[row[2]], kept[row[3]]}, QZStereo::CisTrans),
                static_cast<uint32_t>(row[4]))
          << "bond " << row[0] << "-" << row[1];
      ++stereoBondsSeen;
    }
  }
  // Summed over all molecules, so the cis/trans comparison cannot pass by hardly ever running.
  EXPECT_GT(stereoBondsSeen, 10u);
}

}  // namespace

}  // namespace qzsmilesparseoracle_test

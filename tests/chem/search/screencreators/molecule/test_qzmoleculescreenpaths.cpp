// The Molecule creator's element path, branch and branching remainder features through its whole
// screens: a molecule and the query built from the same molecule set the named features that the
// creator's slots stand for, and the query side leaves out what only the molecule side may set.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chem/model/qzgraphmolecule.h"
#include "chem/model/qzqmol.h"
#include "chem/query/qzexprbuilder.h"
#include "chem/search/screenbase/qzsubsearchscreen.h"
#include "chem/search/screencreators/molecule/qzmoleculescreencreator.h"
#include "chem/search/screencreators/qzscreenbitlayout.h"
#include "chem/smiles/qzsmilesparse.h"

namespace qzmoleculescreenpaths_test {

using namespace QZChem;

const QZMoleculeSubSearchScreenCreator& Creator() {
  static const QZMoleculeSubSearchScreenCreator creator;
  return creator;
}

QZGraphMolecule FromSmiles(const std::string& smiles) {
  QZGraphMolecule mol;
  EXPECT_TRUE(QZParseSmiles(mol, smiles, false, false)) << smiles;
  return mol;
}

bool HasFeature(const QZSubSearchScreen& screen, const std::string& name) {
  const int32_t bit = Creator().GetLayout().FindBit(name);
  EXPECT_GE(bit, 0) << "no feature " << name;
  return bit >= 0 && screen.IsBitSet(static_cast<uint32_t>(bit));
}

QZSubSearchScreen MoleculeScreen(const std::string& smiles) {
  QZSubSearchScreen screen;
  EXPECT_TRUE(Creator().MakeMoleculeScreen(screen, FromSmiles(smiles)));
  return screen;
}

// The query a plain molecule becomes: its prepared form, made a query by the expression builder's
// default options (element, aromaticity and charge; bond aromatic or its order).
QZSubSearchScreen QueryScreen(const std::string& smiles) {
  QZGraphMolecule mol = FromSmiles(smiles);
  Creator().PrepareMolecule(mol);
  QZQueryMolecule query(mol);
  query.BuildExpressions(QZAtomExprOption::DefaultAtoms, QZBondExprOption::DefaultBonds);
  QZSubSearchScreen screen;
  EXPECT_TRUE(Creator().IsValidQuery(query, "test")) << smiles;
  Creator().PrepareQuery(query);
  EXPECT_TRUE(Creator().SetQueryBits(screen, query));
  return screen;
}

struct Row {
  const char* smiles;
  std::vector<std::string> set;    // on both sides
  std::vector<std::string> unset;  // on both sides
  std::vector<std::string> moleculeOnly;
};

void CheckRow(const Row& row) {
  SCOPED_TRACE(row.smiles);
  const QZSubSearchScreen molecule = MoleculeScreen(row.smiles);
  const QZSubSearchScreen query = QueryScreen(row.smiles);
  for (const std::string& name : row.set) {
    EXPECT_TRUE(HasFeature(molecule, name)) << name;
    EXPECT_TRUE(HasFeature(query, name)) << name << " (query)";
  }
  for (const std::string& name : row.unset) {
    EXPECT_FALSE(HasFeature(molecule, name)) << name;
    EXPECT_FALSE(HasFeature(query, name)) << name << " (query)";
  }
  for (const std::string& name : row.moleculeOnly) {
    EXPECT_TRUE(HasFeature(molecule, name)) << name;
    EXPECT_FALSE(HasFeature(query, name)) << name << " (query)";
  }
}

TEST(MoleculeScreenPaths, ElementPathsAndBranches) {
  const std::vector<Row> rows = {
      // Acetamide.
      {"CC(=O)N", {"NO pattern N-C=O", "NO pattern C(-C)(=O)-N"}, {"NO pattern N-C-O"}, {}},
      // Acetone: a chain carbonyl; its neighbours are in no ring.
      {"CC(C)=O", {"O pattern C(-C)(-C)=O"}, {"O pattern C(~C)(~C)~O (in ring)"}, {}},
      // Cyclohexanone: the oxygen is no ring atom.
      {"O=C1CCCCC1", {"O pattern C(-C)(-C)=O"}, {"O pattern C(~C)(~C)~O (in ring)"}, {}},
      // Ethanol: no branch at an atom of two heavy neighbours.
      {"CCO", {"O pattern O-C-C"}, {"O pattern C(-C)(-C)-O"}, {}},
      // A chain carbon whose three neighbours are ring atoms: the query side also asks the centre
      // to be in a ring.
      {"C(C1CCCCC1)(C1CCCCC1)N1CCCCC1",
       {"N pattern C(-C)(-C)-N"},
       {"N pattern N(~C)(~C)~C (in ring)"},
       {"N pattern C(~C)(~C)~N (in ring)"}},
      {"C1CCC2(C1)CCCC2", {"C pattern C(~C)(~C)(C)~C (in ring)"}, {"C pattern C(=C)(-C)-C"}, {}},
      {"SCS", {"S pattern S~C~S"}, {"S pattern  C(-C)(-C)-S"}, {}},
      {"NC(N)=O", {"NO pattern C(-N)(-N)=O", "N pattern N-C-N"}, {"N pattern N-C=N"}, {}},
      // Furan's aromatic C-O bonds stand in for both double bonds on the molecule side; the query
      // side fixes no order on an aromatic bond.
      {"o1cccc1CCc1ccco1", {}, {"O pattern O=C-C=O"}, {"O pattern O=C~C~C~C=O"}},
  };
  for (const Row& row : rows) CheckRow(row);
}

TEST(MoleculeScreenPaths, BranchingRemainders) {
  const std::vector<std::string> all = {
      "tertiary uncommon",   "tertiary rare",       "quaternary uncommon",
      "quaternary rare",     "'propane' uncommon",  "'propane' rare"};
  const std::vector<Row> rows = {
      // A three-membered ring sets both bits of every family on the molecule side only.
      {"C1CC1", {}, {}, all},
      {"CC1(C)CC1", {}, {}, all},
      // Isobutane's branch point is a common one.
      {"CC(C)C", {}, {"tertiary uncommon", "tertiary rare"}, {}},
      // No atom with three neighbours.
      {"CCCC", {}, {"tertiary uncommon", "tertiary rare", "quaternary uncommon"}, {}},
      // A boron centre is of no listed kind.
      {"CB(C)C", {"tertiary uncommon", "tertiary rare"}, {}, {}},
  };
  for (const Row& row : rows) CheckRow(row);
}

}  // namespace qzmoleculescreenpaths_test

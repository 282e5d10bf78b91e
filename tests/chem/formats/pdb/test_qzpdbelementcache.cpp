// The element cache of the PDB reader decides as QZAssignPDBElement does, also for lines that
// share an atom and residue name and differ only in what else decides: the element columns, the
// line length that makes them count, a shifted two-letter symbol in column 79.
#include "chem/formats/pdb/qzpdbelementcache.h"

#include <gtest/gtest.h>

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/pdb/qzpdbcolumns.h"        // for QZChem::QZPDBLine
#include "chem/formats/pdb/qzpdbelement.h"        // for QZChem::QZAssignPDBElement
#include "chem/model/qzatombase.h"                // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"           // for QZChem::QZGraphMolecule
#include "tests/chem/formats/pdb/qzpdbtesting.h"  // for QZPDBTesting::AtomLine

namespace qzpdbelementcache_test {

namespace {

using QZPDBTesting::AtomLine;

TEST(PDBElementCache, DecidesAsTheRulesForEveryKey) {
  const std::vector<std::string> lines = {
      AtomLine(1, " CA ", "LIG", " N"),
      AtomLine(2, " CA ", "LIG", " O"),
      AtomLine(3, " CA ", "LIG", " N", 77),  // too short: the name decides
      AtomLine(4, " CA ", "LIG"),
      AtomLine(5, " CA ", "ALA", " N"),  // column ignored for ALA
      AtomLine(6, "CA  ", " CA"),
      AtomLine(7, "CL1 ", "LIG", " C", 78) + "L",  // shifted CL: the name decides
      AtomLine(8, "CL1 ", "LIG", " C", 78) + " ",
      AtomLine(9, "D1  ", "LIG"),
      AtomLine(10, "D1  ", "LIG", " H"),
      AtomLine(11, " T1 ", "LIG"),
      AtomLine(12, "HG  ", "SER"),
      AtomLine(13, "HG  ", "LIG"),
  };
  QZChem::QZPDBElementCache cache;
  QZChem::QZGraphMolecule mol;
  // Twice over, so that the second round takes every decision from the cache.
  for (int round = 0; round < 2; ++round) {
    for (const std::string& text : lines) {
      SCOPED_TRACE(text);
      const QZChem::QZPDBLine line(text.substr(0, 80));
      QZChem::QZAtomBase* cached = mol.NewAtom(0u);
      QZChem::QZAtomBase* decided = mol.NewAtom(0u);
      cache.Assign(line, *cached);
      QZChem::QZAssignPDBElement(line, *decided);
      EXPECT_EQ(cached->GetAtomicNum(), decided->GetAtomicNum());
      EXPECT_EQ(cached->GetIsotope(), decided->GetIsotope());
    }
  }
}

// One decision kept per key, whatever the line it came from; a forgotten cache decides anew, as
// the rules do.
TEST(PDBElementCache, KeepsOneDecisionPerKeyUntilForgotten) {
  const std::vector<std::string> lines = {
      AtomLine(1, " CA ", "ALA", " C"), AtomLine(2, " CA ", "ALA", " C"),
      AtomLine(3, " N  ", "ALA", " N"), AtomLine(4, "CA  ", " CA")};
  QZChem::QZPDBElementCache cache;
  QZChem::QZGraphMolecule mol;
  for (const std::string& text : lines) cache.Assign(QZChem::QZPDBLine(text), *mol.NewAtom(0u));
  EXPECT_EQ(cache.Size(), 3u);
  cache.Forget();
  EXPECT_EQ(cache.Size(), 0u);
  for (const std::string& text : lines) {
    SCOPED_TRACE(text);
    const QZChem::QZPDBLine line(text);
    QZChem::QZAtomBase* cached = mol.NewAtom(0u);
    QZChem::QZAtomBase* decided = mol.NewAtom(0u);
    cache.Assign(line, *cached);
    QZChem::QZAssignPDBElement(line, *decided);
    EXPECT_EQ(cached->GetAtomicNum(), decided->GetAtomicNum());
  }
  EXPECT_EQ(cache.Size(), 3u);
}

}  // namespace

}  // namespace qzpdbelementcache_test

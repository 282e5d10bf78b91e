// HELIX and SHEET ranges over generated structures, checked atom by atom against the rule stated
// with the residue ordering itself: an atom takes the code of the last range in file order whose
// ends, as residues of no model and no fragment, order around its residue.
#include "chem/formats/pdb/qzpdbsecondary.h"

#include <gtest/gtest.h>

#include <map>     // for std::map
#include <random>  // for std::mt19937
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/pdb/qzpdbflavors.h"        // for QZChem::QZIFlavor::PDB
#include "chem/model/qzatombase.h"                // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"           // for QZChem::QZGraphMolecule
#include "chem/model/qzmoltags.h"                 // for QZChem::QZPerceived
#include "chem/perception/residue/qzresidue.h"    // for QZChem::QZResidue, QZResidueLess
#include "foundation/qziterhandle.h"              // for QZSystem::QZIterHandle
#include "tests/chem/formats/pdb/qzpdbtesting.h"  // for QZPDBTesting::AtomLine, Read

namespace qzpdbsecondary_test {

namespace {

namespace IFlavor = QZChem::QZIFlavor::PDB;

// One end of a range as the test wrote it.
struct End {
  std::string name;
  char chain;
  int number;
  char insert;
};

struct Range {
  bool helix;
  End start, end;
  int serial;         // a helix's serial, a strand's number
  std::string sheet;  // a strand's sheet id
};

// text written from column first (counted from 1) on, into a line of 80 blanks.
void Put(std::string& line, size_t first, const std::string& text) {
  line.replace(first - 1, text.size(), text);
}

std::string Number(int value, int width) {
  std::string text = std::to_string(value);
  return std::string(width - static_cast<int>(text.size()), ' ') + text;
}

std::string RangeLine(const Range& range) {
  std::string line(80, ' ');
  if (range.helix) {
    Put(line, 1, "HELIX");
    Put(line, 8, Number(range.serial, 3));
    Put(line, 16, range.start.name + " " + range.start.chain + " " + Number(range.start.number, 4) +
                      range.start.insert);
    Put(line, 28, range.end.name + " " + range.end.chain + " " + Number(range.end.number, 4) +
                      range.end.insert);
    Put(line, 39, " 1");
  } else {
    Put(line, 1, "SHEET");
    Put(line, 8, Number(range.serial, 3));
    Put(line, 12, range.sheet);
    Put(line, 18, range.start.name + " " + range.start.chain + Number(range.start.number, 4) +
                      range.start.insert);
    Put(line, 29, range.end.name + " " + range.end.chain + Number(range.end.number, 4) +
                      range.end.insert);
    Put(line, 39, "-1");
  }
  return line;
}

QZChem::QZResidue AsResidue(const End& end) {
  QZChem::QZResidue residue;
  residue.Name = end.name;
  residue.ChainId = std::string(1, end.chain);
  residue.ResidueNumber = end.number;
  residue.InsertCode = end.insert;
  return residue;
}

// The codes the rule gives each atom, in molecule order; covered tells whether any range covered
// an atom. Sheets are numbered in order of first appearance, by every strand record.
std::vector<int> ExpectedCodes(const QZChem::QZMolBase& mol, const std::vector<Range>& ranges,
                               bool& covered) {
  std::vector<int> codes;
  std::map<std::string, int> sheets;
  std::vector<int> rangeCodes;
  for (const Range& range : ranges) {
    if (range.helix) {
      rangeCodes.push_back(10 | range.serial << 8);
    } else {
      const auto sheet = sheets.emplace(range.sheet, static_cast<int>(sheets.size()) + 1);
      // Every strand is written with sense -1: antiparallel to the strand before.
      rangeCodes.push_back(32 | 64 | sheet.first->second << 8 | range.serial << 24);
    }
  }
  covered = false;
  for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    QZChem::QZResidue key = QZChem::QZGetAtomResidue(**atom);
    key.ModelNumber = 0;
    key.FragmentNumber = 0;
    int code = 0;
    for (size_t i = 0; i < ranges.size(); ++i) {
      if (ranges[i].start.chain != ranges[i].end.chain) continue;
      if (QZChem::QZResidueLess(key, AsResidue(ranges[i].start)) ||
          QZChem::QZResidueLess(AsResidue(ranges[i].end), key)) {
        continue;
      }
      code = rangeCodes[i];
      covered = true;
    }
    codes.push_back(code);
  }
  return codes;
}

std::vector<int> ReadCodes(const QZChem::QZMolBase& mol) {
  std::vector<int> codes;
  for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    codes.push_back(QZChem::QZGetAtomResidue(**atom).SecondaryStructure);
  }
  return codes;
}

// Few values of each field, so that ranges meet atoms often: a blank chain (which orders last), a
// lower-case one, negative numbers, insertion codes of both signs as characters, names that
// differ only in their last letter.
const char kChains[] = {'A', 'B', ' ', 'a'};
const char kInserts[] = {' ', 'A', 'B', '\xE9'};
const char* const kNames[] = {"ALA", "ALB", "GLY"};

template <class T, size_t N>
T Pick(std::mt19937& random, const T (&values)[N]) {
  return values[random() % N];
}

End RandomEnd(std::mt19937& random) {
  return {Pick(random, kNames), Pick(random, kChains), static_cast<int>(random() % 7) - 2,
          Pick(random, kInserts)};
}

// Atoms in runs of one residue, in any order of residues, over two models and a TER that raises
// the fragment: one residue may come back in another model or fragment, or later in the same.
// Some atoms have alternate locations, which a read without ALTLOC skips inside a run.
std::string RandomAtoms(std::mt19937& random) {
  std::string text;
  int serial = 0;
  for (int model = 1; model <= 2; ++model) {
    text += "MODEL     " + Number(model, 4) + "\n";
    for (int residue = 0; residue < 12; ++residue) {
      const End at = RandomEnd(random);
      for (int atom = 0, atoms = 1 + static_cast<int>(random() % 3); atom < atoms; ++atom) {
        const char altloc = " AB"[random() % 3];
        std::string line = QZPDBTesting::AtomLine(++serial, " CA ", at.name, " C", 80, altloc,
                                                  at.number, false, at.chain);
        line[26] = at.insert;
        text += line + "\n";
      }
      if (residue == 6) text += "TER\n";
    }
    text += "ENDMDL\n";
  }
  return text;
}

TEST(PDBSecondary, EveryAtomTakesTheCodeOfTheLastRangeAroundItsResidue) {
  std::mt19937 random(7);
  size_t coveredReads = 0;
  for (int trial = 0; trial < 200; ++trial) {
    SCOPED_TRACE(trial);
    std::vector<Range> ranges;
    std::string text;
    for (int i = 0, count = static_cast<int>(random() % 7); i < count; ++i) {
      Range range{random() % 2 == 0, RandomEnd(random), RandomEnd(random), i + 1,
                  std::string(1, static_cast<char>('P' + random() % 3)) + "  "};
      // Mostly ranges within one chain, which are the ones that count.
      if (random() % 4 != 0) range.end.chain = range.start.chain;
      ranges.push_back(range);
      text += RangeLine(range) + "\n";
    }
    const std::string atoms = RandomAtoms(random);
    // The ranges before the atoms, as files have them, or after them.
    text = trial % 3 == 0 ? atoms + text : text + atoms;
    QZChem::QZGraphMolecule mol;
    const uint32_t flavor = trial % 2 == 0 ? IFlavor::DATA : IFlavor::DATA | IFlavor::ALTLOC;
    ASSERT_TRUE(QZPDBTesting::Read(mol, text, flavor));
    bool covered = false;
    const std::vector<int> expected = ExpectedCodes(mol, ranges, covered);
    EXPECT_EQ(ReadCodes(mol), expected) << text;
    EXPECT_EQ(mol.HasPerceived(QZChem::QZPerceived::SecondaryStructure), covered);
    coveredReads += covered;
  }
  EXPECT_GT(coveredReads, 100u) << "the ranges meet the atoms";
}

}  // namespace

}  // namespace qzpdbsecondary_test

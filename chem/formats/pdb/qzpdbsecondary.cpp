#include "chem/formats/pdb/qzpdbsecondary.h"

#include <map>  // for std::map

#include "chem/formats/pdb/qzpdbcolumns.h"        // for QZChem::QZPDBLine
#include "chem/model/qzmolbase.h"                 // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"                 // for QZChem::QZPerceived
#include "chem/perception/qzresidue.h"            // for QZChem::QZResidue, QZResidueLess
#include "chem/perception/qzsecondarystructure.h"  // for QZChem::QZPackResidueCode
#include "foundation/qzerrorhandler.h"            // for QZSystem::QZErrorHandler

namespace QZChem {

namespace {

struct Range {
  QZResidue start;
  QZResidue end;
  int code = 0;
};

// The columns of one end of a range: name, chain, number and insertion code.
struct EndColumns {
  size_t name, chain, numberFirst, numberLast, insert;
};

QZResidue RangeEnd(const QZPDBLine& line, const EndColumns& columns) {
  QZResidue residue;
  residue.Name = line.Columns(columns.name, columns.name + 2);
  residue.ChainId = std::string(1, line.At(columns.chain));
  residue.ResidueNumber = line.Int(columns.numberFirst, columns.numberLast);
  residue.InsertCode = line.At(columns.insert);
  return residue;
}

int HelixType(int helixClass) {
  switch (helixClass) {
    case 1: return 10;
    case 3: return 12;
    case 5: return 9;
    case 6: return 138;
    case 7: case 8: return 136;
    default: return 8;
  }
}

// Consecutive atoms of one residue, which every range covers or leaves alike.
struct ResidueRun {
  size_t first, last;  // into the atom list, last excluded
};

std::vector<ResidueRun> Runs(const std::vector<QZAtomBase*>& atoms) {
  std::vector<ResidueRun> runs;
  for (size_t i = 0; i < atoms.size(); ++i) {
    if (!runs.empty() && QZResiduesEqual(QZGetAtomResidue(*atoms[runs.back().first]),
                                         QZGetAtomResidue(*atoms[i]))) {
      runs.back().last = i + 1;
    } else {
      runs.push_back({i, i + 1});
    }
  }
  return runs;
}

bool Covers(Range range, const QZResidue& residue) {
  range.start.ModelNumber = residue.ModelNumber;
  range.end.ModelNumber = residue.ModelNumber;
  return !QZResidueLess(residue, range.start) && !QZResidueLess(range.end, residue);
}

}  // namespace

void QZReadPDBSecondaryStructure(QZMolBase& mol, const std::vector<QZAtomBase*>& atoms,
                                 const std::vector<std::string>& records) {
  std::vector<Range> ranges;
  std::map<std::string, int> sheetNumbers;
  for (const std::string& record : records) {
    if (record.size() <= 13) {
      QZSystem::QZErrorHandler::Warning("Skipping invalid secondary structure record: %s",
                                        record.c_str());
      continue;
    }
    if (record.size() < 41) continue;
    const QZPDBLine line(record);
    Range range;
    if (line.StartsWith("HELIX")) {
      range.start = RangeEnd(line, {16, 20, 22, 25, 26});
      range.end = RangeEnd(line, {28, 32, 34, 37, 38});
      range.code = QZPackResidueCode(HelixType(line.Int(39, 40)), line.Int(8, 10), 0);
    } else {
      const auto sheet = sheetNumbers.emplace(std::string(line.Columns(12, 14)),
                                              static_cast<int>(sheetNumbers.size()) + 1);
      range.start = RangeEnd(line, {18, 22, 23, 26, 27});
      range.end = RangeEnd(line, {29, 33, 34, 37, 38});
      range.code = QZPackResidueCode(line.Int(39, 40) < 0 ? 32 : 96, sheet.first->second,
                                     line.Int(8, 10));
    }
    if (range.start.ChainId != range.end.ChainId) continue;
    ranges.push_back(range);
  }
  if (ranges.empty()) return;
  bool changed = false;
  for (const ResidueRun& run : Runs(atoms)) {
    QZResidue residue = QZGetAtomResidue(*atoms[run.first]);
    bool covered = false;
    for (const Range& range : ranges) {
      if (!Covers(range, residue)) continue;
      residue.SecondaryStructure = range.code;
      covered = true;
    }
    if (!covered) continue;
    for (size_t i = run.first; i < run.last; ++i) {
      QZResidue own = QZGetAtomResidue(*atoms[i]);
      own.SecondaryStructure = residue.SecondaryStructure;
      QZSetAtomResidue(*atoms[i], own);
    }
    changed = true;
  }
  if (changed) mol.SetPerceived(QZPerceived::SecondaryStructure, true);
}

}  // namespace QZChem

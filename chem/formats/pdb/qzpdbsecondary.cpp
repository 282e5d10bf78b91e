#include "chem/formats/pdb/qzpdbsecondary.h"

#include <algorithm>  // for std::lower_bound, std::stable_sort, std::upper_bound
#include <map>        // for std::map
#include <utility>    // for std::exchange

#include "chem/formats/pdb/qzpdbcolumns.h"         // for QZChem::QZPDBLine
#include "chem/model/qzmolbase.h"                  // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"                  // for QZChem::QZPerceived
#include "chem/perception/qzsecondarystructure.h"  // for QZChem::QZPackResidueCode
#include "chem/perception/residue/qzresidue.h"     // for QZChem::QZResidue, QZResidueLess
#include "foundation/qzerrorhandler.h"             // for QZSystem::QZErrorHandler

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
  QZResidue key;       // the residue without model and fragment, which ranges do not name
};

std::vector<ResidueRun> Runs(const std::vector<QZAtomBase*>& atoms) {
  std::vector<ResidueRun> runs;
  for (size_t i = 0; i < atoms.size(); ++i) {
    const QZResidue& residue = QZGetAtomResidue(*atoms[i]);
    if (!runs.empty() && QZResiduesEqual(QZGetAtomResidue(*atoms[runs.back().first]), residue)) {
      runs.back().last = i + 1;
      continue;
    }
    runs.push_back({i, i + 1, residue});
    runs.back().key.ModelNumber = 0;
    runs.back().key.FragmentNumber = 0;
  }
  return runs;
}

// Positions into order (run indices sorted by key) with a skip list of the positions still
// unpainted, so that painting every range costs no more than the runs it paints.
class Painter {
 public:
  explicit Painter(size_t count) : next_(count + 1) {
    for (size_t i = 0; i <= count; ++i) next_[i] = i;
  }
  // The first unpainted position at or after position.
  size_t Next(size_t position) {
    size_t root = position;
    while (next_[root] != root) root = next_[root];
    while (next_[position] != root) position = std::exchange(next_[position], root);
    return root;
  }
  void Paint(size_t position) { next_[position] = position + 1; }

 private:
  std::vector<size_t> next_;
};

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
  const std::vector<ResidueRun> runs = Runs(atoms);
  std::vector<size_t> order(runs.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&runs](size_t a, size_t b) {
    return QZResidueLess(runs[a].key, runs[b].key);
  });
  // A range covers the runs whose keys lie between its ends, an interval of the sorted runs; the
  // last range in file order that covers a run decides its code, so ranges paint from the last.
  Painter painter(order.size());
  bool changed = false;
  for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
    const auto from = std::lower_bound(order.begin(), order.end(), range->start,
                                       [&runs](size_t run, const QZResidue& start) {
                                         return QZResidueLess(runs[run].key, start);
                                       });
    const auto to = std::upper_bound(order.begin(), order.end(), range->end,
                                     [&runs](const QZResidue& end, size_t run) {
                                       return QZResidueLess(end, runs[run].key);
                                     });
    const size_t last = static_cast<size_t>(to - order.begin());
    for (size_t position = painter.Next(static_cast<size_t>(from - order.begin()));
         position < last; position = painter.Next(position)) {
      painter.Paint(position);
      const ResidueRun& run = runs[order[position]];
      for (size_t i = run.first; i < run.last; ++i) {
        QZResidue own = QZGetAtomResidue(*atoms[i]);
        own.SecondaryStructure = range->code;
        QZSetAtomResidue(*atoms[i], own);
      }
      changed = true;
    }
  }
  if (changed) mol.SetPerceived(QZPerceived::SecondaryStructure, true);
}

}  // namespace QZChem

#include "chem/formats/pdb/qzpdbsecondary.h"

#include <algorithm>  // for std::is_sorted, std::lower_bound, std::sort, std::upper_bound
#include <map>        // for std::map
#include <utility>    // for std::exchange

#include "chem/formats/pdb/qzpdbcolumns.h"         // for QZChem::QZPDBLine
#include "chem/model/qzatombase.h"                 // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"                  // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"                  // for QZChem::QZPerceived
#include "chem/perception/qzsecondarystructure.h"  // for QZChem::QZPackResidueCode
#include "chem/perception/qzsecondarystructureassign.h"  // for QZChem::QZSecondaryStructureType
#include "chem/perception/residue/qzresidue.h"     // for QZChem::QZGetAtomResidue, QZSetAtomResidue
#include "foundation/qzerrorhandler.h"             // for QZSystem::QZErrorHandler

namespace QZChem {

namespace {

struct Range {
  QZPDBResidueKey start;
  QZPDBResidueKey end;
  int code = 0;
};

// The columns of one end of a range: name, chain, number and insertion code.
struct EndColumns {
  size_t name, chain, numberFirst, numberLast, insert;
};

QZPDBResidueKey RangeEnd(const QZPDBLine& line, const EndColumns& columns) {
  return QZPDBResidueKey(line.At(columns.chain), line.Int(columns.numberFirst, columns.numberLast),
                         line.At(columns.insert), line.Columns(columns.name, columns.name + 2));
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

// The atoms [first, last) of the read, of one key.
struct KeyedRun {
  QZPDBResidueKey key;
  size_t first, last;
};

// The runs in key order. Runs of one key may come in any order among themselves: a range covers
// all of them or none.
std::vector<KeyedRun> SortedRuns(const QZPDBResidueRuns& noted) {
  const std::vector<QZPDBResidueRuns::Run>& runs = noted.Runs();
  std::vector<KeyedRun> sorted;
  sorted.reserve(runs.size());
  for (size_t i = 0; i < runs.size(); ++i) {
    sorted.push_back({runs[i].key, runs[i].first,
                      i + 1 < runs.size() ? runs[i + 1].first : noted.Atoms()});
  }
  const auto byKey = [](const KeyedRun& a, const KeyedRun& b) { return a.key < b.key; };
  // A chain's residues mostly come in order: the test costs far less than the sort.
  if (!std::is_sorted(sorted.begin(), sorted.end(), byKey)) {
    std::sort(sorted.begin(), sorted.end(), byKey);
  }
  return sorted;
}

// Positions into the sorted runs with a skip list of the positions still unpainted, so that
// painting every range costs no more than the runs it paints.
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
                                 const QZPDBResidueRuns& runs,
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
    EndColumns start, end;
    int code;
    if (line.StartsWith("HELIX")) {
      start = {16, 20, 22, 25, 26};
      end = {28, 32, 34, 37, 38};
      code = QZPackResidueCode(HelixType(line.Int(39, 40)), line.Int(8, 10), 0);
    } else {
      const auto sheet = sheetNumbers.emplace(std::string(line.Columns(12, 14)),
                                              static_cast<int>(sheetNumbers.size()) + 1);
      start = {18, 22, 23, 26, 27};
      end = {29, 33, 34, 37, 38};
      // The sense is -1 for a strand antiparallel to the one before, 1 for a parallel one and
      // 0 for the sheet's first.
      using namespace QZSecondaryStructureType;
      const uint32_t type = line.Int(39, 40) < 0 ? Strand | Antiparallel : Strand;
      code = QZPackResidueCode(type, sheet.first->second, line.Int(8, 10));
    }
    // A sheet's number is taken even by a strand that goes on to be dropped here.
    if (line.At(start.chain) != line.At(end.chain)) continue;
    ranges.push_back({RangeEnd(line, start), RangeEnd(line, end), code});
  }
  if (ranges.empty()) return;
  const std::vector<KeyedRun> sorted = SortedRuns(runs);
  // A range covers the runs whose keys lie between its ends, an interval of the sorted runs; the
  // last range in file order that covers a run decides its code, so ranges paint from the last.
  Painter painter(sorted.size());
  bool changed = false;
  for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
    const auto from = std::lower_bound(
        sorted.begin(), sorted.end(), range->start,
        [](const KeyedRun& run, const QZPDBResidueKey& start) { return run.key < start; });
    const auto to = std::upper_bound(
        sorted.begin(), sorted.end(), range->end,
        [](const QZPDBResidueKey& end, const KeyedRun& run) { return end < run.key; });
    const size_t last = static_cast<size_t>(to - sorted.begin());
    for (size_t position = painter.Next(static_cast<size_t>(from - sorted.begin()));
         position < last; position = painter.Next(position)) {
      painter.Paint(position);
      for (size_t i = sorted[position].first; i < sorted[position].last; ++i) {
        if (!QZAtomHasResidueData(*atoms[i])) continue;
        // The atoms of a run are set one after another: they share their new record.
        QZResidue residue = QZGetAtomResidue(*atoms[i]);
        residue.SecondaryStructure = range->code;
        QZSetAtomResidue(*atoms[i], residue);
      }
      changed = true;
    }
  }
  if (changed) mol.SetPerceived(QZPerceived::SecondaryStructure, true);
}

}  // namespace QZChem

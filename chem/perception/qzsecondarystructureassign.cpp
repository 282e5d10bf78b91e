// Secondary-structure assignment from backbone hydrogen bonds. Residues are positions in C-alpha
// order and sequence neighbours are adjacent positions; chain breaks are not looked for.
#include "chem/perception/qzsecondarystructureassign.h"

#include <algorithm>  // for std::any_of, std::binary_search, std::none_of
#include <cstddef>    // for size_t
#include <cstdint>    // for int64_t, uint32_t
#include <iterator>   // for std::next
#include <map>        // for std::map
#include <set>        // for std::set
#include <vector>     // for std::vector

#include "chem/model/qzgeometryhelpers.h"  // for QZChem::QZGetTorsion

namespace QZChem {

namespace T = QZSecondaryStructureType;

namespace {

constexpr uint32_t TurnLengths[3] = {3, 4, 5};
constexpr uint32_t TurnBits[3] = {T::ThreeTurn, T::FourTurn, T::FiveTurn};
constexpr uint32_t NoResidue = static_cast<uint32_t>(-1);

bool Contains(const std::vector<uint32_t>& sorted, uint32_t value) {
  return std::binary_search(sorted.begin(), sorted.end(), value);
}

// Hydrogen bonds both ways between i and i + 2.
bool BondsBothWays(const QZSecondaryStructureWork& work, uint32_t i) {
  return i + 2 < work.hb.size() && Contains(work.hb[i], i + 2) && Contains(work.hb[i + 2], i);
}

// The first segment holding each residue, by residue; NoSegment for the others.
constexpr uint32_t NoSegment = 0xFFFFFFFFu;

std::vector<uint32_t> SegmentOfResidues(const QZSecondaryStructureWork& work) {
  std::vector<uint32_t> segmentOf(work.result.size(), NoSegment);
  for (uint32_t s = static_cast<uint32_t>(work.segments.size()); s-- > 0;) {
    for (const uint32_t residue : work.segments[s]) {
      if (residue < segmentOf.size()) segmentOf[residue] = s;
    }
  }
  return segmentOf;
}

}  // namespace

void QZFindTurns(QZSecondaryStructureWork& work) {
  for (std::vector<uint32_t>& turn : work.turns) turn.clear();
  for (uint32_t j = 0; j < work.hb.size(); ++j) {
    for (uint32_t k : work.hb[j]) {
      if (k >= j + 3 && k <= j + 5) work.turns[k - j - 3].push_back(j);
    }
  }
}

// A run of turn starts, each at most two after the previous one, makes one helix from the residue
// after the run's first start to n + its last start - 1. The run's end is kept after closing, so
// a later isolated start that lies before it closes a further helix from it.
void QZAssignHelices(QZSecondaryStructureWork& work, const QZMolBase& mol,
                     const std::vector<QZAtomBase*>& calphas) {
  uint32_t counter = 0;
  for (uint32_t t = 0; t < 3; ++t) {
    const uint32_t n = TurnLengths[t];
    const uint32_t code = T::Helix | TurnBits[t];
    const std::vector<uint32_t>& turns = work.turns[t];
    uint32_t start = NoResidue;
    uint32_t prev = NoResidue;
    uint32_t end = 0;
    for (size_t entry = 0; entry < turns.size(); ++entry) {
      const uint32_t a = turns[entry];
      if (prev < a && a - prev <= 2) {
        end = n + a - 1;
        if (entry + 1 < turns.size()) {
          prev = a;
          continue;
        }
      }
      if (end > start) {
        double torsion = 0.0;
        if (start + 4 < calphas.size()) {
          torsion = QZGetTorsion(mol, calphas[start + 1], calphas[start + 2], calphas[start + 3],
                                 calphas[start + 4]);
        }
        ++counter;
        const uint32_t type = torsion < 0.0 ? code | T::LeftHanded : code;
        for (uint32_t residue = start + 1; residue <= end; ++residue) {
          work.result[residue].type = type;
          work.result[residue].serial = counter;
        }
      }
      start = a;
      prev = a;
    }
  }
}

void QZAssignTurns(QZSecondaryStructureWork& work) {
  uint32_t counter = 0;
  for (uint32_t t = 0; t < 3; ++t) {
    const uint32_t n = TurnLengths[t];
    for (uint32_t i : work.turns[t]) {
      bool touchesHelix = false;
      for (uint32_t residue = i; residue <= i + n; ++residue) {
        if (work.result[residue].type & T::Helix) touchesHelix = true;
      }
      if (touchesHelix) continue;
      ++counter;
      for (uint32_t residue = i; residue <= i + n; ++residue) {
        work.result[residue].type = T::Turn | TurnBits[t];
        work.result[residue].serial = counter;
      }
    }
  }
}

void QZFindBridges(QZSecondaryStructureWork& work) {
  const uint32_t count = static_cast<uint32_t>(work.hb.size());
  work.bridges.assign(count, QZBridgeType::None);
  for (uint32_t i = 0; i < count; ++i) {
    for (uint32_t k : work.hb[i]) {
      for (uint32_t m : work.hb[k]) {
        if (m == i + 2) {
          work.bridges[i + 1] = QZBridgeType::Parallel;
          work.bridges[k] = QZBridgeType::Parallel;
          break;
        }
        if (m == i) {
          work.bridges[i] = QZBridgeType::Antiparallel;
          break;
        }
      }
      if ((k > i + 2 || k + 2 < i) && k >= 2 && Contains(work.hb[k - 2], i + 2)) {
        work.bridges[i + 1] = QZBridgeType::Antiparallel;
      }
    }
  }
}

// One residue without a bridge may lie inside a segment; a second one, or the end of the chain,
// closes it. Hydrogen bonds both ways between i and i + 2 end a segment at i.
void QZFindStrandSegments(QZSecondaryStructureWork& work) {
  const int64_t count = static_cast<int64_t>(work.bridges.size());
  int64_t a = -1;
  int64_t b = -1;
  bool gap = false;
  const auto close = [&]() {
    if (a <= b && b != -1) {
      std::vector<uint32_t> segment;
      for (int64_t residue = a; residue <= b; ++residue)
        segment.push_back(static_cast<uint32_t>(residue));
      work.segments.push_back(segment);
    }
    a = -1;
    b = -1;
    gap = false;
  };
  for (int64_t i = 0; i < count; ++i) {
    const bool last = i + 1 == count;
    if (work.bridges[i] != QZBridgeType::None) {
      gap = false;
      b = i;
      if (a == -1) a = i;
      if (BondsBothWays(work, static_cast<uint32_t>(i)) || last) close();
    } else if (gap || a == -1) {
      close();
    } else {
      gap = true;
      if (last) close();
    }
  }
}

namespace {

// The places of the segments' residues in the order a sweep visits them, and the places of each
// residue (one, unless segments overlap).
struct SweepPlaces {
  std::vector<uint32_t> residueAt;
  std::vector<uint32_t> placesOf;   // grouped by residue
  std::vector<uint32_t> firstOf;    // residue r's places: placesOf[firstOf[r], firstOf[r + 1])
};

SweepPlaces PlacesOf(const QZSecondaryStructureWork& work) {
  SweepPlaces places;
  for (const std::vector<uint32_t>& segment : work.segments) {
    places.residueAt.insert(places.residueAt.end(), segment.begin(), segment.end());
  }
  places.firstOf.assign(work.result.size() + 1, 0);
  for (const uint32_t residue : places.residueAt) ++places.firstOf[residue + 1];
  for (size_t r = 1; r < places.firstOf.size(); ++r) places.firstOf[r] += places.firstOf[r - 1];
  std::vector<uint32_t> next(places.firstOf.begin(), places.firstOf.end() - 1);
  places.placesOf.resize(places.residueAt.size());
  for (uint32_t place = 0; place < places.residueAt.size(); ++place) {
    places.placesOf[next[places.residueAt[place]]++] = place;
  }
  return places;
}

}  // namespace

// Each round opens a sheet at the first segment with a residue still without a serial, then
// sweeps the segments' residues in order: a residue with a serial draws the residues bonding to
// its C=O that have none, each draw numbering a strand of its serial, and one with a matching
// bridge brings its whole segment in. Only the places whose residue has a serial and can still
// draw are swept: a residue joins when it gets its serial (in this round when its place lies
// ahead, as in a sweep over all places), and leaves once its donors all have serials, for good.
// The segments before the first unopened one stay full.
void QZAssignSheets(QZSecondaryStructureWork& work) {
  const std::vector<uint32_t> segmentOf = SegmentOfResidues(work);
  const SweepPlaces places = PlacesOf(work);
  const auto unassigned = [&work](uint32_t residue) { return work.result[residue].serial == 0; };
  const auto drawsSomething = [&](uint32_t t) {
    return std::any_of(work.hb[t].begin(), work.hb[t].end(), unassigned);
  };
  std::set<uint32_t> due;
  const auto join = [&](uint32_t residue) {
    if (!drawsSomething(residue)) return;
    for (uint32_t i = places.firstOf[residue]; i < places.firstOf[residue + 1]; ++i) {
      due.insert(places.placesOf[i]);
    }
  };
  for (uint32_t residue = 0; residue < work.result.size(); ++residue) {
    if (!unassigned(residue)) join(residue);
  }
  const auto assign = [&](const std::vector<uint32_t>& segment, uint32_t type, uint32_t sheet,
                          uint32_t strand) {
    for (const uint32_t residue : segment) {
      const bool joins = unassigned(residue);
      work.result[residue] = {type, sheet, strand};
      if (joins) join(residue);
    }
  };
  uint32_t sheets = 0;
  std::map<uint32_t, uint32_t> strandCounts;
  size_t firstOpen = 0;
  for (;;) {
    while (firstOpen < work.segments.size() &&
           std::none_of(work.segments[firstOpen].begin(), work.segments[firstOpen].end(),
                        unassigned)) {
      ++firstOpen;
    }
    if (firstOpen == work.segments.size()) return;
    const uint32_t sheet = ++sheets;
    assign(work.segments[firstOpen], T::Strand, sheet, ++strandCounts[sheet]);
    for (auto place = due.begin(); place != due.end();) {
      const uint32_t t = places.residueAt[*place];
      const uint32_t u = work.result[t].serial;
      for (uint32_t k : work.hb[t]) {
        if (work.result[k].serial != 0) continue;
        const uint32_t strand = ++strandCounts[u];
        const bool opposite = ((work.result[t].type & T::Antiparallel) != 0) !=
                              (work.bridges[t] == QZBridgeType::Antiparallel);
        if (work.bridges[t] != work.bridges[k]) continue;
        if (k < segmentOf.size() && segmentOf[k] != NoSegment) {
          assign(work.segments[segmentOf[k]], opposite ? T::Strand | T::Antiparallel : T::Strand,
                 u, strand);
        }
      }
      place = drawsSomething(t) ? std::next(place) : due.erase(place);
    }
  }
}

}  // namespace QZChem

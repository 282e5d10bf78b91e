// Sheet assignment against the plain form of its rule, which opens each sheet by scanning every
// segment from the first and sweeps every segment residue in every round: on random hydrogen-bond
// lists with many ladders, serials, strand numbers and types agree residue for residue (strand
// numbers count every draw, including those that bring in nothing, so skipping work must not
// skip a draw).
#include <gtest/gtest.h>

#include <algorithm>  // for std::any_of, std::sort, std::unique
#include <cstdint>    // for uint32_t
#include <map>        // for std::map
#include <random>     // for std::mt19937
#include <vector>     // for std::vector

#include "chem/perception/qzsecondarystructureassign.h"  // for QZChem::QZAssignSheets

namespace qzassignsheets_test {

namespace {

namespace T = QZChem::QZSecondaryStructureType;
using QZChem::QZSecondaryStructureWork;

void ReferenceAssignSheets(QZSecondaryStructureWork& work) {
  std::vector<uint32_t> segmentOf(work.result.size(), ~0u);
  for (uint32_t s = static_cast<uint32_t>(work.segments.size()); s-- > 0;) {
    for (const uint32_t residue : work.segments[s]) segmentOf[residue] = s;
  }
  const auto assign = [&work](const std::vector<uint32_t>& segment, uint32_t type, uint32_t sheet,
                              uint32_t strand) {
    for (uint32_t residue : segment) work.result[residue] = {type, sheet, strand};
  };
  uint32_t sheets = 0;
  std::map<uint32_t, uint32_t> strandCounts;
  for (;;) {
    const std::vector<uint32_t>* first = nullptr;
    for (const std::vector<uint32_t>& segment : work.segments) {
      if (std::any_of(segment.begin(), segment.end(),
                      [&work](uint32_t residue) { return work.result[residue].serial == 0; })) {
        first = &segment;
        break;
      }
    }
    if (!first) return;
    const uint32_t sheet = ++sheets;
    assign(*first, T::Strand, sheet, ++strandCounts[sheet]);
    for (const std::vector<uint32_t>& segment : work.segments) {
      for (uint32_t t : segment) {
        const uint32_t u = work.result[t].serial;
        if (u == 0) continue;
        for (uint32_t k : work.hb[t]) {
          if (work.result[k].serial != 0) continue;
          const uint32_t strand = ++strandCounts[u];
          const bool opposite = ((work.result[t].type & T::Antiparallel) != 0) !=
                                (work.bridges[t] == QZChem::QZBridgeType::Antiparallel);
          if (work.bridges[t] != work.bridges[k]) continue;
          if (segmentOf[k] != ~0u) {
            assign(work.segments[segmentOf[k]], opposite ? T::Strand | T::Antiparallel : T::Strand,
                   u, strand);
          }
        }
      }
    }
  }
}

// count residues: antiparallel and parallel ladders between random stretches, random single
// bonds (some from residues outside every segment, whose draws number strands without bringing
// anything in), and turns, which give some segment residues a turn serial first.
QZSecondaryStructureWork RandomWork(uint32_t count, std::mt19937& random) {
  QZSecondaryStructureWork work;
  work.hb.resize(count);
  const auto bond = [&work, count](uint32_t acceptor, uint32_t donor) {
    if (acceptor < count && donor < count && acceptor != donor) work.hb[acceptor].push_back(donor);
  };
  std::uniform_int_distribution<uint32_t> residue(0, count - 1);
  std::uniform_int_distribution<uint32_t> length(2, 6);
  for (uint32_t ladder = 0; ladder < count / 12; ++ladder) {
    const uint32_t a = residue(random), b = residue(random), n = length(random);
    const bool antiparallel = random() % 2 == 0;
    for (uint32_t i = 0; i < n; i += 2) {
      if (antiparallel) {
        bond(a + i, b - i);
        bond(b - i, a + i);
      } else {
        bond(a + i, b + i + 1);
        bond(b + i + 1, a + i + 2);
      }
    }
  }
  for (uint32_t single = 0; single < count / 4; ++single) bond(residue(random), residue(random));
  for (uint32_t turn = 0; turn < count / 20; ++turn) {
    const uint32_t i = residue(random);
    bond(i, i + 3 + random() % 3);
  }
  for (std::vector<uint32_t>& donors : work.hb) {
    std::sort(donors.begin(), donors.end());
    donors.erase(std::unique(donors.begin(), donors.end()), donors.end());
  }
  work.result.assign(count, QZChem::QZResidueStructure());
  QZChem::QZFindTurns(work);
  QZChem::QZAssignTurns(work);
  QZChem::QZFindBridges(work);
  QZChem::QZFindStrandSegments(work);
  return work;
}

TEST(AssignSheets, AgreesWithThePlainRuleOnRandomLadders) {
  std::mt19937 random(20261217);
  size_t segments = 0, strands = 0;
  for (uint32_t round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    QZSecondaryStructureWork work = RandomWork(60 + round * 3, random);
    QZSecondaryStructureWork expected = work;
    ReferenceAssignSheets(expected);
    QZChem::QZAssignSheets(work);
    segments += work.segments.size();
    for (size_t i = 0; i < work.result.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(expected.result[i].type, work.result[i].type);
      EXPECT_EQ(expected.result[i].serial, work.result[i].serial);
      EXPECT_EQ(expected.result[i].strand, work.result[i].strand);
      strands += (work.result[i].type & T::Strand) != 0 && work.result[i].strand > 1;
    }
  }
  EXPECT_GT(segments, 2000u) << "the lists make many segments";
  EXPECT_GT(strands, 2000u) << "and sheets of several strands";
}

}  // namespace

}  // namespace qzassignsheets_test

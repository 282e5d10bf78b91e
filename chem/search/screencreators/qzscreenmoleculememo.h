// QZScreenMoleculeMemo: what the feature routines of one molecule's screen work out once for all
// of them: the molecule's feature counts (qzscreenfeaturecounts.h), so that each pattern the counts
// rule out skips its search, the answers each pattern gave (a counted pattern is often asked again,
// and a pattern that matched nowhere counts nothing), and its rings of each size and the atoms and
// bonds on them, which many routines ask for again, with the size of its largest ring system, and
// the molecule read into flat arrays for the routines' own walks and counts.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENMOLECULEMEMO_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENMOLECULEMEMO_H

#include <cstdint>        // for uint32_t, uint64_t
#include <memory>         // for std::unique_ptr
#include <optional>       // for std::optional
#include <unordered_map>  // for std::unordered_map
#include <vector>         // for std::vector

#include "chem/model/qzatombondset.h"                          // for QZChem::QZAtomBondSet
#include "chem/search/screencreators/qzscreenfeaturecounts.h"  // for QZChem::QZScreenFeatureCounts
#include "foundation/qzbitvector.h"                            // for QZSystem::QZBitVector

namespace QZChem {

class QZMolBase;
class QZScreenMoleculeReading;
class QZScreenPathGraph;
class QZScreenShapeAnswers;

// Opened by a creator's SetMoleculeBits around its feature routines: while it lives, the routines
// run on that molecule on this thread read what it keeps. Memos nest; the molecule must stay
// unchanged while the memo is open.
class QZScreenMoleculeMemo {
 public:
  // The rings of one size, in the order the ring search found them, once known.
  struct Rings {
    bool known = false;
    // Whether the search listed every ring: it stopped neither at its ring limit nor at the
    // match step budget, so that a ring missing from the list is missing from the molecule.
    bool complete = false;
    // Whether it holds every cycle of the size, not one ring per atom set: no atom set of it
    // holds two cycles, so that a chord hides no ring.
    bool everyCycle = false;
    std::vector<QZAtomBondSet> rings;
  };

  // The atoms and bonds on some ring of one size (QZScreenMarkRingsOfSize), once known.
  struct RingMarks {
    bool known = false;
    bool any = false;  // whether any atom is marked
    QZSystem::QZBitVector atoms;
    QZSystem::QZBitVector bonds;
  };

  // What a pattern's searches have told about the molecule so far.
  struct PatternAnswers {
    static constexpr uint32_t Unknown = UINT32_MAX;
    uint32_t uniqueMatches = Unknown;  // the pattern's CountInMolecule
    bool searchedOnce = false;         // whether matched is known
    bool matched = false;
  };

  explicit QZScreenMoleculeMemo(const QZMolBase& molecule);
  QZScreenMoleculeMemo(const QZScreenMoleculeMemo&) = delete;
  QZScreenMoleculeMemo& operator=(const QZScreenMoleculeMemo&) = delete;
  ~QZScreenMoleculeMemo();

  // The counts of the innermost open memo when it was opened for this molecule, else null. A query
  // molecule gets none: its graph does not say what its atoms admit.
  static const QZScreenFeatureCounts* FindCounts(const QZMolBase& molecule);
  // The innermost open memo's rings of the size when it was opened for this molecule, for the
  // caller to fill when not known yet; null otherwise.
  static Rings* FindRings(const QZMolBase& molecule, uint32_t size);
  static RingMarks* FindRingMarks(const QZMolBase& molecule, uint32_t size);
  // The same for the answers of the pattern with the number (QZScreenPatternBase numbers the
  // patterns alive from 0 up).
  static PatternAnswers* FindAnswers(const QZMolBase& molecule, uint32_t pattern);
  // The same for the atom count of the molecule's largest ring system, UnknownSize until known.
  static constexpr uint32_t UnknownSize = UINT32_MAX;
  static uint32_t* FindLargestRingSystem(const QZMolBase& molecule);
  // The same for the walks that answer the patterns of bare element graphs
  // (qzscreenshapeanswers.h), made on first use.
  static QZScreenShapeAnswers* FindShapeAnswers(const QZMolBase& molecule);
  // The same for the molecule's flat graph that the path tests, the cycle and shape walks and the
  // near-atom walks read (qzscreenpathgraph.h).
  static const QZScreenPathGraph* FindPathGraph(const QZMolBase& molecule);
  // The same for the one reading of the molecule that the element counters count over and the
  // graph above is built from (qzscreenmoleculereading.h).
  static const QZScreenMoleculeReading* FindReading(const QZMolBase& molecule);

 private:
  static QZScreenMoleculeMemo* Find(const QZMolBase& molecule);
  const QZScreenMoleculeReading& Reading();

  const QZMolBase* molecule_;
  QZScreenMoleculeMemo* previous_;
  std::optional<QZScreenFeatureCounts> counts_;
  std::unordered_map<uint32_t, Rings> rings_;  // by ring size
  std::unordered_map<uint32_t, RingMarks> ringMarks_;  // by ring size
  // The answers by pattern number, grown on demand; an entry stamped by an earlier memo is
  // unknown here, so that a buffer kept for the thread's next memo needs no clearing.
  struct StampedAnswers {
    uint64_t stamp;
    PatternAnswers answers;
  };
  // The answer buffer of the thread's last memo, which its next one takes over: every molecule
  // asks about the same patterns, so the buffer is sized once instead of grown again per molecule.
  static thread_local std::vector<StampedAnswers> spareAnswers_;
  uint64_t stamp_;
  std::vector<StampedAnswers> answers_;
  uint32_t largestRingSystem_ = UnknownSize;
  std::unique_ptr<QZScreenMoleculeReading> reading_;
  std::unique_ptr<QZScreenShapeAnswers> shapeAnswers_;
  std::unique_ptr<QZScreenPathGraph> pathGraph_;
};

}  // namespace QZChem

#endif

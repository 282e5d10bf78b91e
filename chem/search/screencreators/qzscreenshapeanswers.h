// QZScreenShapeAnswers: the patterns of one molecule screen that are bare graphs
// (qzscreenshapetext.h), a ring with pendant atoms (qzscreencycleshapes.h) or a tree
// (qzscreentreeshapes.h), answered in the screen's QZScreenMoleculeMemo by walks of their own,
// where the patterns' matches and counts read the answers instead of searching; and the shapes a
// pattern's text reads as, read once when the pattern is made, since the same pattern is asked of
// every molecule.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENSHAPEANSWERS_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENSHAPEANSWERS_H

#include <cstdint>   // for uint32_t, uint64_t
#include <memory>    // for std::unique_ptr
#include <optional>  // for std::optional
#include <string>    // for std::string
#include <vector>    // for std::vector

#include "chem/search/screencreators/qzscreencycleshapes.h"   // for QZChem::QZScreenCycleTable
#include "chem/search/screencreators/qzscreenmatchsets.h"     // for QZChem::QZScreenWalkScratch
#include "chem/search/screencreators/qzscreenmoleculememo.h"  // for QZScreenMoleculeMemo
#include "chem/search/screencreators/qzscreenpattern.h"       // for QZChem::QZScreenPatternList
#include "chem/search/screencreators/qzscreentreeshapes.h"    // for QZChem::QZScreenShapeMolecule

namespace QZChem {

class QZMolBase;

struct QZScreenPatternShapes {
  std::optional<QZScreenCycleShape> cycle;
  std::optional<QZScreenTreeShape> tree;  // only for a text that is no cycle
};

// Null for a text that reads as neither shape.
std::unique_ptr<const QZScreenPatternShapes> QZScreenReadPatternShapes(const std::string& smarts);

// What the caller's patterns are asked: whether they match (their bits), or how often (the
// remainder tests, the counted bits). A count answers both.
enum class QZScreenShapeNeed { Match, Count };

// Whether a walk may still tell more of the pattern than its answers know: not once they hold
// its count, nor once they know whether it matches where that is all asked, or that it does not.
inline bool QZScreenShapesMayAnswer(const QZScreenMoleculeMemo::PatternAnswers& known,
                                    QZScreenShapeNeed need) {
  if (known.uniqueMatches != QZScreenMoleculeMemo::PatternAnswers::Unknown) return false;
  return !known.searchedOnce || (need == QZScreenShapeNeed::Count && known.matched);
}

// A pattern is answered only where its search would give the same answer: its shape is read
// from its text, the search could not spend its step budget on the molecule (a bound from the
// atom count and the largest degree says so), a ring's cycles are all listed in the memo, and a
// count stays below the pattern's match limit. The memo owns one per molecule screen, so that
// every routine shares its tables of the molecule.
class QZScreenShapeAnswers {
 public:
  // The graph is the memo's of the molecule.
  QZScreenShapeAnswers(const QZMolBase& molecule, const QZScreenPathGraph& graph);
  QZScreenShapeAnswers(const QZScreenShapeAnswers&) = delete;
  QZScreenShapeAnswers& operator=(const QZScreenShapeAnswers&) = delete;
  ~QZScreenShapeAnswers();

  // Answers the pattern where it has a shape and no answer yet.
  void Answer(const QZScreenPatternBase& pattern, QZScreenShapeNeed need);

 private:
  // The candidate tests that a search of a connected pattern of atomCount atoms makes at most.
  uint64_t SearchStepBound(uint32_t atomCount);
  // Built on first use.
  const QZScreenCycleTable& CyclesOfSize(uint32_t size);
  // With the ring sizes in its facts.
  const QZScreenShapeMolecule& Atoms(uint32_t ringSizes);

  const QZMolBase& molecule_;
  const QZScreenPathGraph& graph_;
  uint32_t atomCount_;
  uint32_t maxDegree_;
  // SearchStepBound by atom count, as far as asked, and the candidates of the next depth.
  std::vector<uint64_t> stepBounds_;
  uint64_t nextLevel_;
  std::vector<QZScreenCycleTable> cycleTables_;  // one per ring size asked for
  std::optional<QZScreenShapeMolecule> atoms_;
  QZScreenWalkScratch scratch_;
};

// The answers of the open QZScreenMoleculeMemo of the molecule; nothing without one (a query
// molecule never has one).
void QZScreenAnswerShapes(const QZMolBase& molecule, const QZScreenPatternList& list,
                          QZScreenShapeNeed need);
void QZScreenAnswerShape(const QZMolBase& molecule, const QZScreenPatternBase& pattern,
                         QZScreenShapeNeed need);

}  // namespace QZChem

#endif

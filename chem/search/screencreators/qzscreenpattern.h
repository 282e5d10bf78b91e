// Screen patterns: SMARTS rows of the screen tables, compiled once into a substructure search and
// matched against molecules (molecule side) and against query molecules themselves (query side).
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENPATTERN_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENPATTERN_H

#include <cstdint>  // for int32_t, uint32_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <utility>  // for std::pair
#include <vector>   // for std::vector

#include "chem/search/screencreators/qzscreenfeaturecounts.h"  // for QZChem::QZScreenPatternNeeds

namespace QZChem {

class QZMolBase;
class QZQMolBase;
class QZSubSearch;
class QZSubSearchScreen;
struct QZScreenPatternShapes;

class QZScreenPatternBase {
 public:
  // Matches stop at this many; larger match sets count as this number.
  static constexpr uint32_t MaxMatches = 16384;

  QZScreenPatternBase(const QZScreenPatternBase&) = delete;
  QZScreenPatternBase& operator=(const QZScreenPatternBase&) = delete;
  virtual ~QZScreenPatternBase();

  // Sets the pattern's own bits from its matches in the molecule; given a query molecule (the
  // query side), from the matches that hold in every hit of the query. False when nothing counted.
  virtual bool SetBits(QZSubSearchScreen& screen, const QZMolBase& molecule) const = 0;

  // Unique matches (matches over the same atoms count once). With a QZScreenMoleculeMemo of the
  // molecule open, this and MatchesMolecule take the answer of the memo's shape walks where the
  // pattern has a shape and the walks may answer (qzscreenshapeanswers.h), and search otherwise.
  uint32_t CountInMolecule(const QZMolBase& molecule) const;
  // Unique matches in the query that hold in every molecule the query matches
  // (QZScreenMatchIsCertain): a molecule the query matches has at least this many.
  uint32_t CountInQuery(const QZQMolBase& query) const;
  bool MatchesMolecule(const QZMolBase& molecule) const;
  bool MatchesQuery(const QZQMolBase& query) const;
  const std::string& GetSmarts() const { return smarts_; }
  // Where QZScreenMoleculeMemo keeps the pattern's answers (QZScreenMoleculeMemo::FindAnswers).
  uint32_t GetAnswerNumber() const { return number_; }
  // Null when the text reads as no shape.
  const QZScreenPatternShapes* GetShapes() const { return shapes_.get(); }

 protected:
  // A text that does not parse (the parser warns) gives a pattern that matches nothing.
  explicit QZScreenPatternBase(const std::string& smarts);

 private:
  // False only when the counts of an open QZScreenMoleculeMemo of the molecule rule it out.
  bool MayMatchMolecule(const QZMolBase& molecule) const;

  std::string smarts_;
  std::unique_ptr<QZSubSearch> search_;  // null when the text gave no usable query
  QZScreenPatternNeeds needs_;
  uint32_t number_;  // where QZScreenMoleculeMemo keeps this pattern's answers
  std::unique_ptr<const QZScreenPatternShapes> shapes_;
};

// A pattern that sets one bit when it matches; bit -1 for a pattern that is only counted.
class QZScreenPattern final : public QZScreenPatternBase {
 public:
  explicit QZScreenPattern(const std::string& smarts) : QZScreenPattern(smarts, -1) {}
  QZScreenPattern(const std::string& smarts, int32_t bit) : QZScreenPatternBase(smarts), bit_(bit) {}

  bool SetBits(QZSubSearchScreen& screen, const QZMolBase& molecule) const override;
  int32_t GetBit() const { return bit_; }

 private:
  int32_t bit_;
};

// A counted pattern: each (bit, threshold) pair sets its bit when the unique matches reach the
// threshold.
class QZMultiScreenPattern final : public QZScreenPatternBase {
 public:
  using BitThresholds = std::vector<std::pair<int32_t, int32_t>>;

  QZMultiScreenPattern(const std::string& smarts, BitThresholds bits)
      : QZScreenPatternBase(smarts), bits_(std::move(bits)), matchDecides_(AllAtMostOne(bits_)) {}

  bool SetBits(QZSubSearchScreen& screen, const QZMolBase& molecule) const override;
  const BitThresholds& GetBits() const { return bits_; }

 private:
  static bool AllAtMostOne(const BitThresholds& bits) {
    for (const auto& [bit, threshold] : bits) {
      if (bit >= 0 && threshold > 1) return false;
    }
    return true;
  }

  BitThresholds bits_;
  bool matchDecides_;  // no bit needs more than one match
};

using QZScreenPatternList = std::vector<std::unique_ptr<QZScreenPatternBase>>;

// The empty list, for a family without patterns of its own.
const QZScreenPatternList& QZScreenNoPatterns();
// One bitless pattern per text, appended in order.
void QZScreenAppendCountPatterns(QZScreenPatternList& list, const std::vector<std::string>& texts);
// Runs every pattern's bit setter in list order.
void QZScreenRunPatterns(const QZScreenPatternList& list, QZSubSearchScreen& screen,
                         const QZMolBase& molecule);

}  // namespace QZChem

#endif

/*
 * Writes receptor constraint features as lines of keyword, feature number and values, and reads
 * them back. Reading splits each line into words, and ReadLine applies them to the feature that
 * FeatureTable keeps under the line's number, so lines of different features may be mixed. The
 * finished list replaces the caller's only after the last line.
 */
#include "bio/qzreceptorconstrainttext.h"

#include <cstddef>  // for size_t
#include <map>      // for std::map
#include <string>   // for std::string

#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "foundation/qznumbertext.h"    // for QZSystem::QZFloatToString
#include "foundation/qzparse.h"         // for QZSystem::QZParseInt, QZParseFloat, QZParseBool
#include "foundation/qzsplit.h"         // for QZSystem::QZSplitQuoted

namespace QZBio {

namespace {

using Feature = QZReceptorConstraintFeature;

std::string Fixed(float value) { return QZSystem::QZFloatToString(value, 'f', 6); }

// The features of one text by number: a number met for the first time appends a new feature, so
// the list keeps the order of first appearance.
class FeatureTable {
 public:
  // The index holds positions, not pointers, because the vector may move its features as it grows;
  // a returned pointer likewise lasts only until a new number is added. Numbers 7, 2, 7 give
  // positions 0, 1, 0.
  Feature* Get(int number) {
    const auto found = index_.find(number);
    if (found != index_.end()) return &features_[found->second];
    index_.emplace(number, features_.size());
    features_.emplace_back();
    return &features_.back();
  }
  // The receptor's adders, which work on any feature.
  QZReceptorPvt& Adders() { return adders_; }
  std::vector<Feature>& List() { return features_; }

 private:
  std::vector<Feature> features_;
  std::map<int, size_t> index_;
  // Needed because a feature's sphere and SMARTS lists are private and open only to QZReceptorPvt;
  // its own feature list is not used.
  QZReceptorPvt adders_;
};

// Removes at most one quote at each end. The second emptiness test covers a text that was a single
// quote.
std::string Unquoted(std::string text) {
  if (!text.empty() && text.front() == '"') text.erase(0, 1);
  if (!text.empty() && text.back() == '"') text.pop_back();
  return text;
}

// One line; false when a keyword line lacks words or its words do not parse.
bool ReadLine(const std::vector<std::string>& words, FeatureTable& table) {
  if (words.empty()) return true;
  const std::string& keyword = words[0];
  const bool smarts = keyword == "SMARTS" || keyword == "Smarts";
  const bool sphere = keyword == "SPHERE";
  const bool name = keyword == "NAME";
  const bool enabled = keyword == "ENABLED";
  // Lines with other keywords are skipped without a warning; the comparison is case-sensitive.
  if (!smarts && !sphere && !name && !enabled) return true;
  int number = 0;
  // A SPHERE line has six words: keyword, number, radius, x, y, z. The size test comes first, so
  // words[1] exists when it is parsed.
  if (words.size() < (sphere ? 6u : 3u) || !QZSystem::QZParseInt(words[1], number)) return false;
  if (sphere) {
    float values[4];
    for (int i = 0; i < 4; ++i) {
      if (!QZSystem::QZParseFloat(words[2 + i], values[i])) return false;
    }
    // Get comes after all parsing, so a line that fails creates no feature.
    QZMath::QZSphere* added = table.Adders().AddSphere(table.Get(number));
    added->SetRadius(values[0]);
    added->SetCenter(values[1], values[2], values[3]);
  } else if (enabled) {
    bool on = false;
    if (!QZSystem::QZParseBool(words[2], on)) return false;
    table.Get(number)->SetEnabled(on);
  } else if (name) {
    table.Get(number)->SetName(Unquoted(words[2]));
  } else {
    table.Adders().AddSmarts(table.Get(number), words[2]);
  }
  return true;
}

}  // namespace

// Features are renumbered from 1 in list order, so numbers 7 and 2 from a file read earlier come
// out as 1 and 2.
bool WriteReceptorConstraints(QZPlatform::qzostream& out, const std::vector<Feature>& features) {
  std::string text;
  unsigned number = 0;
  for (const Feature& feature : features) {
    const std::string n = std::to_string(++number);
    text += "NAME " + n + " \"" + feature.GetName() + "\"\n";
    text += "ENABLED " + n + (feature.IsEnabled() ? " true\n" : " false\n");
    for (const QZMath::QZSphere& sphere : feature.GetSphereList()) {
      text += "SPHERE " + n + " " + Fixed(sphere.GetRadius()) + " " + Fixed(sphere.GetX()) + " " +
              Fixed(sphere.GetY()) + " " + Fixed(sphere.GetZ()) + "\n";
    }
    for (const std::string& smarts : feature.GetSmartsList()) {
      text += "Smarts " + n + " " + smarts + "\n";
    }
  }
  // True only if the stream took the whole text and the flush succeeded.
  return out.WriteString(text) == text.size() && out.Flush();
}

bool ReadReceptorConstraints(QZPlatform::qzistream& in, std::vector<Feature>& features) {
  FeatureTable table;
  std::string line;
  std::vector<std::string> words;
  while (in.GetLine(line)) {
    words.clear();
    QZSystem::QZSplitQuoted(words, line, " \t\n", "\"'", QZSystem::QZDelimiterRuns::Collapse);
    // A bad line costs a warning but reading goes on, keeping what other lines gave.
    if (!ReadLine(words, table)) {
      QZSystem::QZErrorHandler::Warning("constraint file : line '%s'", line.c_str());
    }
  }
  // Whatever the caller's list held is dropped, even when the stream had no lines.
  features.swap(table.List());
  return true;
}

}  // namespace QZBio

// An InChI is a version and then sections of '/'-separated layers: the main one, from "/f" a
// fixed-H one and from "/r" a reconnected one (itself with main and fixed-H parts). Within a
// section the layers follow a fixed order, which kLayerOrder spells: each layer must come after
// the one before it, so a letter seen again starts a later layer of that letter (the isotopic
// "/h" after "/i") or is out of place.
#include "chem/formats/inchi/qzinchicheck.h"

#include <algorithm>  // for std::max, std::sort
#include <cstdint>    // for uint32_t
#include <cstdio>     // for std::snprintf
#include <vector>     // for std::vector

#include "chem/formats/inchi/qzinchiconnections.h"  // for QZChem::QZCheckInChIConnections
#include "chem/formats/inchi/qzinchihydrogens.h"    // for QZChem::QZReadInChIHydrogens, ...
#include "chem/formats/inchi/qzinchitext.h"         // for QZChem::QZReadInChIFormula, ...

namespace QZChem {

namespace {

// The layers of a section after its formula: main (c to s), isotopic (i to s), fixed-H (f to s),
// its isotopic part (i to s), the order of its components (o) and the reconnected section (r).
constexpr std::string_view kLayerOrder = "chqpbtmsihbtmsfhqbtmsihbtmsor";
constexpr size_t kFixedStart = kLayerOrder.find('f');
constexpr size_t kIsotopic = kLayerOrder.find('i');
constexpr size_t kMainHydrogens = kLayerOrder.find('h');
constexpr size_t kFixedHydrogens = kLayerOrder.find('h', kFixedStart);
constexpr size_t kFixedIsotopic = kLayerOrder.find('i', kFixedStart);

// The characters each layer's text may hold after its letter.
std::string_view LayerCharacters(char layer) {
  switch (layer) {
    case 'c': return "0123456789-(),;*";
    case 'h': return "0123456789-(),;*HDTh";
    case 'q': return "0123456789+-;*m";
    case 'p': return "0123456789+-;";
    case 'b':
    case 't': return "0123456789-+?,;*m";
    case 'm': return "0123456789.;*";
    case 's': return "0123456789";
    case 'i': return "0123456789+-,;*DTHm";
    case 'o': return "0123456789(),;";
    default: return {};
  }
}

std::string CheckBytes(std::string_view inchi) {
  for (size_t i = 0; i < inchi.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(inchi[i]);
    if (c > ' ' && c < 0x7F) continue;
    char text[64];
    std::snprintf(text, sizeof text, "byte 0x%02X at column %zu is no InChI character", c, i + 1);
    return text;
  }
  return {};
}

// Every number of a stereo layer component ("4-3+,6-5-", "2-,3+") names an atom of its formula
// components.
std::string CheckStereoAtoms(const QZInChIFormula& formula, std::string_view layer) {
  return QZForEachInChILayerComponent(
      formula, layer, [&](std::string_view text, size_t first, size_t copies) {
        uint32_t highest = 0;
        for (size_t pos = 0; pos < text.size();) {
          if (QZIsInChIDigit(text[pos])) {
            highest = std::max(highest, QZReadInChINumber(text, pos));
          } else {
            ++pos;
          }
        }
        return QZCheckInChIAtomNumber(formula, first, copies, highest, layer);
      });
}

// One section's state: its formula, its hydrogens and where in kLayerOrder it stands.
class SectionChecker {
 public:
  // The section begins with its formula layer.
  std::string Begin(std::string_view formulaLayer) {
    position_ = kNone;
    connected_ = false;
    hydrogens_.clear();
    fixed_.clear();
    return QZReadInChIFormula(formulaLayer, formula_);
  }

  // The problem with one layer (its letter, then its text) of the section, or empty. True in
  // reconnects when the layer begins the reconnected section.
  std::string Layer(std::string_view layer, bool& reconnects) {
    reconnects = false;
    const char letter = layer[0];
    const std::string_view body = layer.substr(1);
    const size_t from = position_ == kNone ? 0 : position_ + 1;
    const size_t position = kLayerOrder.find(letter, from);
    if (position == std::string_view::npos) {
      const bool known = kLayerOrder.find(letter) != std::string_view::npos;
      return "the layer " + QZQuotedInChIText(layer) +
             (known ? " is out of place" : " is no InChI layer");
    }
    position_ = position;
    if (letter == 'r') {
      reconnects = true;
      return Finish();
    }
    if (letter == 'f') return BeginFixed(body);
    const std::string_view allowed = LayerCharacters(letter);
    const size_t bad = body.find_first_not_of(allowed);
    if (bad != std::string_view::npos) {
      return "the layer " + QZQuotedInChIText(layer) + " has " +
             QZQuotedInChIText(body.substr(bad, 1)) + " out of place";
    }
    if (position > kFixedStart) return FixedLayer(letter, position, body);
    if (letter == 'c') {
      connected_ = true;
      return QZCheckInChIConnections(formula_, body);
    }
    if (position == kMainHydrogens) return QZReadInChIHydrogens(formula_, body, hydrogens_);
    if (position == kIsotopic) return QZCheckInChIIsotopes(formula_, &hydrogens_, body);
    if (letter == 'b' || letter == 't') return CheckStereoAtoms(formula_, body);
    return {};
  }

  // Whether the InChI has a component order layer: its fixed-H components need not follow the
  // main ones in order.
  void SetReordered(bool reordered) { reordered_ = reordered; }

  // The fixed-H formula stands for the same components as the main one, hydrogens apart: the
  // library trusts it to. Empty, it is the main formula.
  std::string BeginFixed(std::string_view body) {
    if (body.empty()) {
      fixed_ = formula_;
      return {};
    }
    std::string problem = QZReadInChIFormula(body, fixed_);
    if (!problem.empty()) return problem;
    if (HeavyAtomsSorted(fixed_) != HeavyAtomsSorted(formula_)) {
      return "the fixed-H formula " + QZQuotedInChIText(body) +
             " has other heavy atoms or components than the formula before it";
    }
    return {};
  }

  // A fixed-H layer names atoms of the fixed-H formula; its hydrogens may have been mobile
  // before, so isotopic hydrogens are not compared with them.
  std::string FixedLayer(char letter, size_t position, std::string_view body) {
    if (position == kFixedHydrogens) {
      QZInChIHydrogens hydrogens;
      std::string problem = QZReadInChIHydrogens(fixed_, body, hydrogens);
      if (problem.empty() && !reordered_) problem = QZCheckInChIRemovedHydrogens(hydrogens_, hydrogens);
      return problem;
    }
    if (position == kFixedIsotopic) return QZCheckInChIIsotopes(fixed_, nullptr, body);
    if (letter == 'b' || letter == 't') return CheckStereoAtoms(fixed_, body);
    if (letter == 'o') return CheckComponentOrder(body);
    return {};
  }

  // The transpositions of the components ("(1,2,3)") name components of the formula.
  std::string CheckComponentOrder(std::string_view body) const {
    for (size_t pos = 0; pos < body.size();) {
      if (!QZIsInChIDigit(body[pos])) {
        ++pos;
        continue;
      }
      const uint32_t component = QZReadInChINumber(body, pos);
      if (component == 0 || component > fixed_.size()) {
        return "the component order " + QZQuotedInChIText(body) + " names component " +
               std::to_string(component) + " of " + std::to_string(fixed_.size());
      }
    }
    return {};
  }

  // The checks a section's end makes: without a connection layer, every component is one atom.
  std::string Finish() {
    return connected_ ? std::string() : QZCheckInChIConnections(formula_, {});
  }

 private:
  static constexpr size_t kNone = std::string_view::npos;
  static std::vector<uint32_t> HeavyAtomsSorted(const QZInChIFormula& formula) {
    std::vector<uint32_t> heavy;
    for (const QZInChIComponent& component : formula) heavy.push_back(component.heavyAtoms);
    std::sort(heavy.begin(), heavy.end());
    return heavy;
  }

  QZInChIFormula formula_;
  QZInChIFormula fixed_;  // the fixed-H formula, once its layer began
  QZInChIHydrogens hydrogens_;
  size_t position_ = kNone;  // of the last layer in kLayerOrder
  bool reordered_ = false;
  bool connected_ = false;
};

}  // namespace

std::string QZFindInChIProblem(std::string_view inchi) {
  std::string problem = CheckBytes(inchi);
  if (!problem.empty()) return problem;
  constexpr std::string_view kPrefix = "InChI=";
  if (inchi.substr(0, kPrefix.size()) != kPrefix) return "it does not begin with 'InChI='";
  size_t start = inchi.find('/');
  if (start == std::string_view::npos) return {};
  // The main formula comes first unless that layer begins with a lowercase letter (a bare
  // proton, "InChI=1S/p+1"); a reconnected section begins with its formula after the "r".
  SectionChecker section;
  section.SetReordered(inchi.find("/o") != std::string_view::npos);
  bool reconnected = false;
  for (bool first = true; start != std::string_view::npos; first = false) {
    const size_t slash = start;
    start = inchi.find('/', slash + 1);
    const std::string_view layer = inchi.substr(slash + 1, start - slash - 1);
    if (first && (layer.empty() || !(layer[0] >= 'a' && layer[0] <= 'z'))) {
      problem = section.Begin(layer);
    } else if (layer.empty()) {
      problem = "the layer after column " + std::to_string(slash + 1) + " is empty";
    } else {
      if (first) problem = section.Begin({});
      bool reconnects = false;
      if (problem.empty()) problem = section.Layer(layer, reconnects);
      if (problem.empty() && reconnects) {
        if (reconnected) return "the layer " + QZQuotedInChIText(layer) + " reconnects twice";
        reconnected = true;
        problem = section.Begin(layer.substr(1));
      }
    }
    if (!problem.empty()) return problem;
  }
  return section.Finish();
}

}  // namespace QZChem

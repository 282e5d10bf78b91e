// The display names are part of the feature names and so of the bit layout: the replacement order
// is fixed (the bracketed halogen forms go first, so "[#17]" becomes "Cl" and not "[Cl]").
#include "chem/search/screencreators/qzscreenpatternnames.h"

#include <cstddef>  // for size_t

namespace QZChem {

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t position = text.find(from); position != std::string::npos;
       position = text.find(from, position + 1)) {
    text.replace(position, from.size(), to);
  }
}

}  // namespace

std::string QZScreenPatternDisplayName(const std::string& smarts) {
  static const char* const replacements[][2] = {
      {"[#6]", "C"},   {"[#7]", "N"},  {"[#8]", "O"},   {"[#9]", "F"},  {"#9", "F"},
      {"[#15]", "P"},  {"[#16]", "S"}, {"[#17]", "Cl"}, {"#17", "Cl"},  {"[#35]", "Br"},
      {"#35", "Br"},   {"[#53]", "I"}, {"#53", "I"}};
  std::string name = smarts;
  for (const auto& [from, to] : replacements) ReplaceAll(name, from, to);
  return name;
}

std::string QZScreenMinNeighborsName(unsigned neighbors, unsigned radius, unsigned times) {
  return std::to_string(neighbors) + " min neighbors (radius " + std::to_string(radius) + ") (" +
         std::to_string(times) + "X)";
}

}  // namespace QZChem

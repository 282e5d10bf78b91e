// The two residue-name sets, built on first use (function-local statics, so thread-safe) and read
// only afterwards.
#include "maestro/qzmaestroresiduenames.h"

#include <string>         // for std::string
#include <unordered_set>  // for std::unordered_set

#include "chem/perception/residue/qzresiduetables.h"  // for QZChem::QZResidueNameToIndex, QZResidueIndex
#include "foundation/qzcharclass.h"  // for QZSystem::QZIsBlankTabOrLineEnd

namespace QZMaestro {

namespace {

using NameSet = std::unordered_set<std::string>;

const NameSet& CofactorResidueNames() {
  static const NameSet names = {
      "NAD", "NAI", "NAP", "NDP", "FAD", "FMN", "ATP", "ADP", "AMP", "GTP", "GDP", "GMP", "CTP",
      "CDP", "CMP", "UTP", "UDP", "UMP", "TTP", "ANP", "ACP", "AGS", "GNP", "GSP", "ADN", "COA",
      "ACO", "SAM", "SAH", "PLP", "PMP", "TPP", "THM", "BTN", "H4B", "THG", "FOL", "MTX", "ASC",
      "RBF", "NCN", "NCA", "UQ",  "MQ7", "PHQ", "RET", "REA", "HEM", "HEC", "HEA", "HEB", "BCL",
      "CLA", "CLB", "BPH", "PHO", "SRM", "SF4", "FES", "F3S", "A2G", "NAG", "BMA", "MAN", "GAL",
      "GLC", "FUC", "SIA", "BGC", "LPX", "CDL", "PLC", "PE",  "PS",  "GSH", "GDS", "HEZ", "CRO",
      "AKG", "OAA", "PYR", "MAL", "FUM", "CIT", "IPE", "FPP", "GPP"};
  return names;
}

const NameSet& SolventResidueNames() {
  static const NameSet names = {
      "HOH", "DOD", "MOH", "EOH", "IPA", "1BO", "TBU", "SBT", "ACE", "ACN", "CCN", "DMS", "DMF",
      "THF", "DOX", "DIO", "BEN", "TOL", "CXE", "12P", "TCE", "MRD", "GOL", "EDO", "MPD", "PGE",
      "PEG", "PG4", "PGO", "P6G", "1PE", "2PE", "P33", "PG0", "15P", "XPE", "PDO", "PIG", "BU1",
      "BU2", "BU3", "TRS", "MES", "EPE", "TAR", "IMD", "CAC", "POP", "MPO", "ADA", "BIC", "NHE",
      "BTB", "B3P", "BME", "DTT", "SDS", "LDA", "BOG", "OLC", "PLM", "MYR", "LMT", "C8E", "UNX",
      "UNL"};
  return names;
}

// The water residues of the simulation boxes that Maestro builds (SPC, TIP3P, TIP4P, TIP5P).
const NameSet& BoxWaterResidueNames() {
  static const NameSet names = {"SPC", "T3P", "T4P", "T5P"};
  return names;
}

// Most names have no white space at their ends, so they are looked up without a copy.
template <class Test>
bool TestTrimmed(const std::string& name, Test test) {
  const bool trimmed = name.empty() || (static_cast<unsigned char>(name.front()) > 32 &&
                                        static_cast<unsigned char>(name.back()) > 32);
  return trimmed ? test(name) : test(TrimWhitespace(name));
}

// Waters under every name that the toolkit's residue table reads as water ("WAT", "SOL",
// "TIP", ...), and those of Maestro's boxes.
bool IsWaterName(const std::string& trimmed) {
  return QZChem::QZResidueNameToIndex(trimmed) == QZChem::QZResidueIndex::Water ||
         BoxWaterResidueNames().count(trimmed) != 0;
}

}  // namespace

bool IsCofactorResidueName(const std::string& name) {
  return TestTrimmed(name, [](const std::string& trimmed) {
    return CofactorResidueNames().count(trimmed) != 0;
  });
}

bool IsSolventResidueName(const std::string& name) {
  return TestTrimmed(name, [](const std::string& trimmed) {
    return SolventResidueNames().count(trimmed) != 0 || IsWaterName(trimmed);
  });
}

std::string TrimWhitespace(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && QZSystem::QZIsBlankTabOrLineEnd(text[begin])) ++begin;
  while (end > begin && QZSystem::QZIsBlankTabOrLineEnd(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

}  // namespace QZMaestro

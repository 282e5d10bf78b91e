// PDB atom-name codes: the code table in both directions and the decoder that also accepts the
// older digit-first hydrogen names ("1HB ") and the element-named ions.
#include "chem/perception/residue/qzresiduetables.h"

#include <array>    // for std::array
#include <cstddef>  // for size_t

#include "chem/model/qzatombase.h"                      // for QZChem::QZAtomBase
#include "chem/perception/residue/qzpackednametable.h"  // for QZChem::QZPackName, QZChem::QZFindPackedName

namespace QZChem {
namespace {

constexpr size_t kAtomNameWidth = 4;

// Indexed by code; codes 49 and 100-102 have no name.
constexpr std::array<const char*, 159> kAtomNames = {
    nullptr, " N  ", " CA ", " C  ", " O  ", " CB ", " CG ", " OG ", " SG ", " CG1", " OG1",
    " CG2", " CD ", " OD ", " SD ", " CD1", " ND1", " OD1", " CD2", " ND2", " OD2", "SE  ",
    " CE ", " NE ", " OE ", " CE1", " NE1", " OE1", " CE2", " NE2", " OE2", " CE3", " OE3",
    " OE4", " CZ ", " NZ ", " CZ2", " CZ3", " OH ", " CH1", " NH1", " CH2", " NH2", " CH3",
    " OXT", " H  ", " H1 ", " H2 ", " H3 ", nullptr, " P  ", " O1P", " O2P", " O5'", " C5'",
    " C4'", " O4'", " C3'", " O3'", " C2'", " O2'", " C2A", " C1'", " N9 ", " C8 ", " N7 ",
    " C5 ", " C6 ", " O6 ", " N6 ", " N1 ", " C2 ", " O2 ", " N2 ", " CM5", " N3 ", " C3 ",
    " C4 ", " O4 ", " N4 ", " CM7", " C5M", " O3P", " CM1", " CM2", " C10", " C11", " C12",
    " C13", " C14", " C15", " C16", " O17", " O18", " C19", " N20", " C21", " O22", " O23",
    " C24", nullptr, nullptr, nullptr, " HA ", " HA2", " HA3", " HB ", " HB1", " HB2", " HB3",
    " HG ", " HG1", " HG2", " HG3", "HG11", "HG12", "HG13", "HG21", "HG22", "HG23", " HD ",
    " HD1", " HD2", " HD3", "HD11", "HD12", "HD13", "HD21", "HD22", "HD23", " HE ", " HE1",
    " HE2", " HE3", "HE11", "HE12", "HE21", "HE22", " HZ ", " HZ1", " HZ2", " HZ3", " HH ",
    " HH2", "HH11", "HH12", "HH21", "HH22", "HH31", "HH32", "HH33", " HN1", " HN2", " H' ",
    " H1P", " H2P", " H3P", "NA  ", "CL  ",
};

constexpr size_t NumNamedCodes() {
  size_t count = 0;
  for (const char* name : kAtomNames) count += name != nullptr;
  return count;
}

constexpr std::array<QZPackedName, NumNamedCodes()> SortedAtomNames() {
  std::array<QZPackedName, NumNamedCodes()> entries{};
  size_t count = 0;
  for (uint32_t code = 0; code < kAtomNames.size(); ++code)
    if (kAtomNames[code]) entries[count++] = {QZPackName(kAtomNames[code], kAtomNameWidth), code};
  return QZSortPackedNames(entries);
}

constexpr auto kSortedAtomNames = SortedAtomNames();
static_assert(QZPackedNamesAreUnique(kSortedAtomNames), "an atom name is listed twice");

// Four characters, blank-padded after a short text.
using AtomName = std::array<char, kAtomNameWidth>;

// The code of a name of the table, read as four characters; 0 for any other name.
uint32_t ExactCode(const char* name) {
  return QZFindPackedName(kSortedAtomNames, QZPackName(name, kAtomNameWidth));
}

constexpr bool IsOneOf(char c, const char* set) {
  for (; *set; ++set)
    if (c == *set) return true;
  return false;
}

// The older convention puts the hydrogen's number first ("2HG1" is the second hydrogen on CG1).
// A row gives, for the third and fourth columns, the names that the first column 1, 2 or 3 stands
// for; a null name means that first column is not accepted. A fourth column of 0 matches any.
struct DigitFirstRow {
  char third;
  char fourth;
  const char* names[3];
};

constexpr DigitFirstRow kDigitFirstRows[] = {
    {' ', 0, {" H1 ", " H2 ", " H3 "}},   {'A', 0, {" HA2", " HA3", nullptr}},
    {'B', 0, {" HB1", " HB2", " HB3"}},   {'Z', 0, {" HZ1", " HZ2", " HZ3"}},
    {'G', ' ', {" HG1", " HG2", " HG3"}}, {'G', '1', {"HG11", "HG12", "HG13"}},
    {'G', '2', {"HG21", "HG22", "HG23"}}, {'D', ' ', {" HD1", " HD2", " HD3"}},
    {'D', '1', {"HD11", "HD12", "HD13"}}, {'D', '2', {"HD21", "HD22", "HD23"}},
    {'E', ' ', {" HE1", " HE2", " HE3"}}, {'E', '1', {"HE11", "HE12", nullptr}},
    {'E', '2', {"HE21", "HE22", nullptr}}, {'H', ' ', {nullptr, " HH2", nullptr}},
    {'H', '1', {"HH11", "HH12", nullptr}}, {'H', '2', {"HH21", "HH22", nullptr}},
    {'H', '3', {"HH31", "HH32", "HH33"}}, {'N', 0, {" HN1", " HN2", nullptr}},
};

// name[0] is '1', '2' or '3' and name[1] is 'H'.
uint32_t DigitFirstCode(const AtomName& name) {
  for (const DigitFirstRow& row : kDigitFirstRows) {
    if (row.third != name[2] || (row.fourth != 0 && row.fourth != name[3])) continue;
    const char* standard = row.names[name[0] - '1'];
    return standard ? ExactCode(standard) : QZAtomCode::None;
  }
  return QZAtomCode::None;
}

// Names with a blank first column and "H" second that are not in the code table.
uint32_t RightJustifiedHydrogenCode(const AtomName& name) {
  if (name[2] == ' ' || (name[2] == 'N' && name[3] == ' ')) return ExactCode(" H  ");
  if (name[2] == 'Z' && !IsOneOf(name[3], " 23")) return ExactCode(" HZ1");
  return QZAtomCode::None;
}

// name[1] is 'H', or name[0] is 'H' (a left-justified name such as "HD11").
uint32_t HydrogenCode(AtomName name) {
  if (name[1] == 'H' && name[2] == '\'')
    return IsOneOf(name[0], "BDHRT") ? QZAtomCode::None : ExactCode(" H' ");
  // Deuterium names follow the hydrogen ones.
  if (name[0] == 'D') name[0] = 'H';
  if (const uint32_t code = ExactCode(name.data())) return code;
  if (name[1] != 'H') return QZAtomCode::None;
  if (name[2] == 'N' && IsOneOf(name[3], "12") && !IsOneOf(name[0], "12"))
    return ExactCode(name[3] == '1' ? " HN1" : " HN2");
  if (IsOneOf(name[0], "123")) return DigitFirstCode(name);
  if (name[0] == ' ') return RightJustifiedHydrogenCode(name);
  return QZAtomCode::None;
}

uint32_t DecodeAtomName(const AtomName& name) {
  // Ions are named by their element, left-justified, whatever the rest of the field holds.
  if (name[0] == 'N' && name[1] == 'A') return ExactCode("NA  ");
  if (name[0] == 'C' && name[1] == 'L') return ExactCode("CL  ");
  if (name[0] == ' ') {
    if (IsOneOf(name[1], "CNOPS")) {
      // Older files mark the sugar atoms of nucleotides with "*" instead of the prime.
      AtomName primed = name;
      if (primed[3] == '*') primed[3] = '\'';
      return ExactCode(primed.data());
    }
    return name[1] == 'H' ? HydrogenCode(name) : QZAtomCode::None;
  }
  // Bohrium, rhodium and thorium would otherwise read as hydrogen names.
  if (name[1] == 'H') return IsOneOf(name[0], "BRT") ? QZAtomCode::None : HydrogenCode(name);
  // Hafnium, hassium, helium and mercury written in their element case.
  if (name[0] == 'H') return IsOneOf(name[1], "FSeg") ? QZAtomCode::None : HydrogenCode(name);
  return name == AtomName{'S', 'E', ' ', ' '} ? ExactCode("SE  ") : QZAtomCode::None;
}

}  // namespace

const char* QZAtomCodeToName(uint32_t code) {
  return code < kAtomNames.size() ? kAtomNames[code] : nullptr;
}

uint32_t QZAtomNameToCode(const char* name) {
  if (!name) return QZAtomCode::None;
  AtomName padded = {' ', ' ', ' ', ' '};
  for (size_t i = 0; i < kAtomNameWidth && name[i] != '\0'; ++i) padded[i] = name[i];
  return DecodeAtomName(padded);
}

uint32_t QZGetAtomNameCode(const QZAtomBase& atom) { return QZAtomNameToCode(atom.GetName()); }

}  // namespace QZChem

// Residue names and their indices in both directions, one-letter codes and the amino-acid test.
#include "chem/perception/residue/qzresiduetables.h"

#include <array>    // for std::array
#include <cstddef>  // for size_t

#include "chem/perception/residue/qzpackednametable.h"  // for QZChem::QZPackName, QZChem::QZFindPackedName
#include "chem/perception/residue/qzresidue.h"          // for QZChem::QZResidue, QZChem::QZGetAtomResidue

namespace QZChem {
namespace {

// Blanks are part of the key, so "YG " and " YG" are separate entries, although both give 60.
struct NamedResidue {
  const char* name;  // three characters
  uint32_t index;
};

// The names that both directions use.
constexpr NamedResidue kResidueNames[] = {
    {"ALA", 1},   {"ARG", 2},   {"ASN", 3},   {"ASP", 4},   {"CYS", 5},   {"GLN", 6},
    {"GLU", 7},   {"GLY", 8},   {"HIS", 9},   {"ILE", 10},  {"LEU", 11},  {"LYS", 12},
    {"MET", 13},  {"PHE", 14},  {"PRO", 15},  {"SER", 16},  {"THR", 17},  {"TRP", 18},
    {"TYR", 19},  {"VAL", 20},  {"UNK", 21},  {"ASX", 22},  {"GLX", 23},  {"ASH", 24},
    {"CYX", 25},  {"CYH", 26},  {"CYM", 27},  {"GLH", 28},  {"HID", 29},  {"HIE", 30},
    {"HIP", 31},  {"LYN", 32},  {"TYM", 33},  {"  A", 35},  {"  C", 36},  {"  G", 37},
    {"  I", 38},  {"  T", 39},  {"  U", 40},  {" DA", 41},  {" DC", 42},  {" DG", 43},
    {" DI", 44},  {" DT", 45},  {" DU", 46},  {"1MA", 50},  {"2MG", 51},  {"5MC", 52},
    {"5MU", 53},  {"7MG", 54},  {"H2U", 55},  {"M2G", 56},  {"OMC", 57},  {"OMG", 58},
    {"PSU", 59},  {"YG ", 60},  {"ABA", 70},  {"ACE", 71},  {"CGU", 72},  {"CME", 73},
    {"CSD", 74},  {"FOR", 75},  {"HSE", 76},  {"HYP", 77},  {"HYL", 78},  {"LYZ", 79},
    {"MEN", 80},  {"MLE", 81},  {"MLY", 82},  {"MSE", 83},  {"ORN", 84},  {"PCA", 85},
    {"PTR", 86},  {"SAR", 87},  {"SEP", 88},  {"TAU", 89},  {"TPO", 90},  {"LIG", 95},
    {"MOL", 96},  {"UNL", 97},  {" BR", 100}, {" CL", 101}, {"ADP", 102}, {"AF3", 103},
    {"ALF", 104}, {"ATP", 105}, {"BME", 106}, {"DMS", 107}, {"EDO", 108}, {"EOH", 109},
    {"FAD", 110}, {"GOL", 111}, {"HEM", 112}, {"HOH", 113}, {"IOD", 114}, {"MOH", 115},
    {"NAD", 116}, {"NAG", 117}, {"PER", 119}, {"PO2", 120}, {"PO4", 121}, {"SO2", 122},
    {"SO4", 123}, {" SX", 124}, {"NME", 125}, {"NHE", 126}, {"CIP", 127}, {"CIM", 128},
};

// Synonyms and metal ions: read, never written.
constexpr NamedResidue kReadOnlyResidueNames[] = {
    {"CSS", 5},   {"TRY", 18},  {"CSX", 25},  {"CSH", 26},  {"ADE", 35},  {"CYT", 36},
    {"GUA", 37},  {"THY", 39},  {"URA", 40},  {" YG", 60},  {"D2O", 113}, {"DIS", 113},
    {"DOD", 113}, {"H2O", 113}, {"OD2", 113}, {"OH2", 113}, {"SOL", 113}, {"TIP", 113},
    {"WAT", 113}, {"PEO", 118}, {"SUL", 123}, {" RU", 129}, {" SB", 130}, {"  V", 131},
    {" MN", 132}, {"MN3", 133}, {" FE", 134}, {"FE2", 135}, {" CO", 136}, {"CO3", 137},
    {" NI", 138}, {"3NI", 139}, {"CU1", 140}, {" CU", 141}, {" Y1", 142}, {"YT3", 143},
    {"4MO", 144}, {"6MO", 145}, {" EU", 146}, {"EU3", 147}, {" AU", 148}, {"AU3", 149},
    {"PT4", 150}, {" PT", 151}, {"IR3", 152}, {" IR", 153}, {" OS", 154}, {"OS4", 155},
    {" YB", 156}, {"YB2", 157}, {"4TI", 158},
};

constexpr size_t kNumWrittenNames = sizeof(kResidueNames) / sizeof(kResidueNames[0]);
constexpr size_t kNumReadOnlyNames =
    sizeof(kReadOnlyResidueNames) / sizeof(kReadOnlyResidueNames[0]);
// The highest index in kResidueNames, which sizes the index-to-name array. A written name with a
// higher index does not compile until this is raised. The metal indices 129 to 158 lie above it
// because they are never written.
constexpr uint32_t kMaxNamedIndex = 128;

constexpr size_t kResidueNameWidth = 3;

// Both name lists, sorted by packed name.
constexpr std::array<QZPackedName, kNumWrittenNames + kNumReadOnlyNames> SortedResidueNames() {
  std::array<QZPackedName, kNumWrittenNames + kNumReadOnlyNames> entries{};
  size_t count = 0;
  for (const NamedResidue& entry : kResidueNames)
    entries[count++] = {QZPackName(entry.name, kResidueNameWidth), entry.index};
  for (const NamedResidue& entry : kReadOnlyResidueNames)
    entries[count++] = {QZPackName(entry.name, kResidueNameWidth), entry.index};
  return QZSortPackedNames(entries);
}

// Indices that no written name uses stay null, such as 34, or 118, which is only read (from
// "PEO"). Each index must occur once in kResidueNames, as a second entry would silently replace
// the first.
constexpr std::array<const char*, kMaxNamedIndex + 1> NamesByIndex() {
  std::array<const char*, kMaxNamedIndex + 1> names{};
  for (const NamedResidue& entry : kResidueNames) names[entry.index] = entry.name;
  return names;
}

constexpr auto kSortedResidueNames = SortedResidueNames();
constexpr auto kResidueNamesByIndex = NamesByIndex();
// The check covers both lists together, so a synonym may not repeat a written name. Several names
// may share an index: "HOH" and "WAT" both give 113.
static_assert(QZPackedNamesAreUnique(kSortedResidueNames), "a residue name is listed twice");

// Indexed by residue index; 0 where an index has no code.
constexpr char kOneLetterCodes[] = "\0ARNDCQEGHILKMFPSTWYVXBZDCCCEHHHKY";
// The string begins with a zero character, so its length must come from sizeof, not strlen.
// Dropping the terminator leaves 34 entries, for indices 0 to 33.
constexpr uint32_t kNumOneLetterCodes = sizeof(kOneLetterCodes) - 1;

// length is the number of characters available at name.
uint32_t LookUpResidueName(const char* name, size_t length) {
  // The fourth character is read only when length says it exists. "ALA" and "ALA " pass, "AL" and
  // "ALAX" do not, and anything after a blank fourth character is ignored.
  if (length < kResidueNameWidth || (length > kResidueNameWidth && name[kResidueNameWidth] != ' '))
    return QZResidueIndex::Unknown;
  return QZFindPackedName(kSortedResidueNames, QZPackName(name, kResidueNameWidth));
}

}  // namespace

uint32_t QZResidueNameToIndex(const std::string& name) {
  return LookUpResidueName(name.data(), name.size());
}

uint32_t QZResidueNameToIndex(const char* name) {
  if (!name) return QZResidueIndex::Unknown;
  // Counting stops at four characters, all that the lookup examines, so a long text is not scanned
  // to its end: "ALANINE" counts as 4 and is rejected for its 'N'.
  size_t length = 0;
  while (length <= kResidueNameWidth && name[length] != '\0') ++length;
  return LookUpResidueName(name, length);
}

// A name read and written back comes out in its listed form: "WAT" gives 113, which gives "HOH".
// The result points to constant data and must not be freed.
const char* QZResidueIndexToName(uint32_t index) {
  return index <= kMaxNamedIndex ? kResidueNamesByIndex[index] : nullptr;
}

uint32_t QZGetAtomResidueIndex(const QZAtomBase& atom) {
  return QZResidueNameToIndex(QZGetAtomResidue(atom).Name);
}

// Index 0 gets its zero from the table itself, indices from 34 up from the bounds test. Modified
// residues such as "MSE" (83) therefore have no code.
char QZGetResidueOneLetterCode(uint32_t index) {
  return index < kNumOneLetterCodes ? kOneLetterCodes[index] : '\0';
}

// Having a one-letter code is not the same test: 21, 32 and 33 have the codes X, K and Y but fail
// here.
bool QZIsAminoAcidResidueIndex(uint32_t index) {
  return (index >= 1 && index <= 20) || (index >= 22 && index <= 31);
}

// Only the name decides, so synonyms count: "TRY" gives 18 and passes, while an unknown name gives
// 0 and fails.
bool QZIsAminoAcidResidue(const QZResidue& residue) {
  return QZIsAminoAcidResidueIndex(QZResidueNameToIndex(residue.Name));
}

}  // namespace QZChem

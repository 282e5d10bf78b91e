/*
 * Turns one atom line into an atomic number by trying its sources in a fixed order. The element
 * columns win unless they are undecided or the residue is on the ignore list; then the atom name
 * is read, by one route when column 13 is blank and otherwise by a chain of residue tests whose
 * order matters. A Decision carries the deciding letter along with the number, because H, D and T
 * can all end as atomic number 1 and the mass number is derived from the letter at the very end.
 * Nothing but the constant name sets outlives a call.
 */
#include "chem/formats/pdb/qzpdbelement.h"

#include <string>         // for std::string
#include <unordered_set>  // for std::unordered_set

#include "chem/formats/pdb/qzpdbcolumns.h"  // for QZChem::QZPDBLine
#include "chem/model/qzatombase.h"          // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"     // for QZChem::QZAtomicNum
#include "chem/model/qzelements.h"          // for QZChem::QZGetAtomicNumFromSymbol
#include "foundation/qzcharclass.h"         // for QZSystem::QZIsDigit, QZIsLower

namespace QZChem {

namespace {

using NameSet = std::unordered_set<std::string_view>;
using QZSystem::QZIsDigit;
using QZSystem::QZIsLower;

// Built on first use and constant from then on; the views point at string literals, so they stay
// valid. Membership does more than mark H and D names as hydrogen: it also turns an "ND" in column
// 13 into nitrogen.
const NameSet& AminoAcids() {
  static const NameSet names = {
      "ACE", "ALA", "ARG", "ASN", "ASP", "ASX", "CSH", "CSS", "CYH", "CYS", "CYX", "DIL", "DLE", "DTH",
      "DVA", "GLN", "GLU", "GLX", "GLY", "HID", "HIE", "HIP", "HIS", "HYP", "ILE", "LEU", "LYS", "MET",
      "NHE", "NME", "PCA", "PHE", "PRO", "PTR", "SER", "THR", "TRP", "TRY", "TYR", "UNK", "VAL"};
  return names;
}

// One-letter names are right-justified, "  A" and not "A", because the lookup compares all three
// columns.
const NameSet& Nucleotides() {
  static const NameSet names = {"  A", "  C", "  G", "  T", "  U", " +U", " DA", " DC",
                                " DG", " DT", " DU", " YG", "1MA", "1MG", "2MG", "5MC",
                                "5MU", "7MG", "H2U", "M2G", "OMC", "OMG", "PSU"};
  return names;
}

// Being listed only takes away the priority of the element columns. Their verdict still reaches
// NameDecision, where a hydrogen confirms an H in column 13.
const NameSet& ElementColumnIgnored() {
  static const NameSet names = {
      "  A", "  C", "  G", "  U", " CA", " CL", " DA", " DC", " DG", " FE", " O ", " ZN", "123",
      "3AA", "5MU", "669", "A3D", "ALA", "APR", "ARG", "ARM", "ASN", "ASP", "ASX", "C8E", "CBP",
      "CMA", "CMO", "COA", "CRI", "CS8", "CSD", "CYS", "FAD", "FTT", "GLN", "GLU", "GLY", "HEM",
      "HIS", "HOH", "ILE", "IUM", "LEU", "LYS", "MET", "MMT", "MSE", "MVA", "NAD", "NAG", "NAH",
      "NAP", "NDP", "NHM", "NLN", "NMX", "PHE", "PRO", "PTR", "SER", "SNG", "SO4", "SSG", "TER",
      "THR", "TNK", "TRP", "TYR", "UD2", "UMP", "UMQ", "UNK", "UNX", "UQ6", "VAL"};
  return names;
}

// PTR is an amino acid too and DGD has tests of its own, so the order of the tests in NameDecision
// settles which convention applies.
const NameSet& Column13Residues() {
  static const NameSet names = {
      " BC", "101", "12A", "13P", "1AR", "2AS", "2GL", "2MC", "3AA", "3AT", "3DR", "3HC", "3PO",
      "4CA", "4CO", "6FA", "6HA", "6HC", "6HG", "6HT", "A26", "A3D", "AA6", "ABD", "AC1", "ACR",
      "ADJ", "ADR", "AFC", "AFP", "AHG", "AHM", "AIR", "ALC", "ALO", "AMP", "AMU", "AMX", "ANP",
      "AP0", "AP5", "APC", "APG", "APH", "APU", "AXP", "B1P", "B2V", "B3X", "B4P", "B9A", "BBA",
      "BCA", "BDA", "BLB", "BLM", "BNA", "BNR", "BU1", "C90", "CAA", "CAO", "CBS", "CCG", "CCI",
      "CCQ", "CGP", "CGS", "CH4", "CHD", "CHF", "CIC", "CMC", "CMX", "CNA", "CND", "CO6", "CO8",
      "COA", "COF", "COK", "COS", "COZ", "CPA", "CPC", "CRO", "CS8", "CSP", "D1P", "DBI", "DBP",
      "DCA", "DCZ", "DGD", "DGN", "DIV", "DMP", "EPE", "EQP", "FA9", "FAA", "FAB", "FAD", "FAE",
      "FAG", "FAM", "FAS", "FBP", "FCG", "FCX", "FDA", "FMN", "FRE", "FSM", "G0B", "G25", "G5P",
      "G6D", "GAC", "GAP", "GCP", "GDP", "GNP", "GP3", "GPC", "GPG", "GTP", "GTT", "HAV", "HAX",
      "HDC", "IB2", "IGL", "IIL", "LOV", "MDE", "MRR", "MRS", "MVA", "NA7", "NAC", "NAD", "NAH",
      "NAI", "NAJ", "NAL", "NAP", "NAX", "NBD", "NCG", "NDA", "NDE", "NDO", "NDP", "NHD", "NIX",
      "NMX", "NMY", "NZQ", "ODP", "P12", "P14", "PAD", "PAR", "PDI", "PMZ", "PTR", "RBF", "RFC",
      "RIM", "S2A", "SEP", "SFC", "SND", "SPF", "T5A", "TAD", "TAP", "THO", "TPO", "TRE", "TUX",
      "UP5", "UR2", "XR2", "YE1", "ZAF", "ZID"};
  return names;
}

// A row in QZPDBElementSpecialTable takes effect in NameDecision only if its residue is listed
// here. Residues without a row, such as BPY, still get the first character of the name preferred
// over the second.
const NameSet& SpecialResidues() {
  static const NameSet names = {
      "EOV", "ACO", "23S", "0Z6", "176", "177", "178", "32S", "32T", "783", "785", "BPY", "AGF",
      "AIZ", "BAP", "BPS", "CGU", "CNF", "COT", "D05", "MON", "HEH", "FVF", "GLI", "GM2", "HC4",
      "IHN", "LCX", "MAL", "MFC", "SAD", "SAE", "TGF", "ZED", "ROM", "NCS", "OBP", "P5P", "PII"};
  return names;
}

// Residues other than amino acids and nucleotides whose names starting "H" in column 13 are
// hydrogens.
const NameSet& HydrogenNameResidues() {
  static const NameSet names = {"HEH", "CBP", "ACO", "BAP", "BMY", "CBR", "CEH", "HDM",
                                "SAD", "MN6", "NBP", "NGR", "SAE", "VAN", "VAX"};
  return names;
}

bool In(const NameSet& names, std::string_view residue) { return names.count(residue) != 0; }

// The lookup takes a terminated symbol, hence the small buffer; callers read 0 as no such element.
uint32_t Single(char c) {
  const char text[2] = {c, '\0'};
  return QZGetAtomicNumFromSymbol(text);
}

uint32_t Pair(char a, char b) {
  const char text[3] = {a, b, '\0'};
  return QZGetAtomicNumFromSymbol(text);
}

// An element and the character that decided it, which tells deuterium and tritium apart.
struct Decision {
  uint32_t element = 0;
  // Blank where a table decided: no table row yields hydrogen, and the letter matters for hydrogen
  // alone.
  char letter = ' ';
};

Decision SingleOf(char c) { return {Single(c), c}; }

// The flag is separate from the element because an X in column 78 is a firm answer of 0, while an
// unknown symbol leaves the matter to the atom name.
struct ColumnVerdict {
  bool decides = false;
  Decision decision;
};

ColumnVerdict ElementColumns(const QZPDBLine& line) {
  if (line.Length() < 78) return {};
  const char c77 = line.At(77), c78 = line.At(78), c79 = line.At(79);
  if (c77 == ' ') {
    if (c78 == 'X') return {true, {0, 'X'}};
    // A two-letter symbol shifted one column right.
    const bool shifted = (c78 == 'C' && (c79 == 'L' || c79 == 'A')) ||
                         ((c78 == 'S' || c78 == 'F') && c79 == 'E');
    // " CL" over columns 77-79 would otherwise be read as carbon; left undecided, the line goes to
    // the atom name.
    if (shifted) return {};
    const uint32_t element = Single(c78);
    return {element != 0, {element, c78}};
  }
  if (c78 == ' ') return {};
  const uint32_t element = Pair(c77, c78);
  return {element != 0, {element, c78}};
}

// Last resort for column 15 when column 14 names no element: " 1H " becomes hydrogen through its
// H.
uint32_t LetterElement(char c) {
  switch (c) {
    case 'C': return 6;
    case 'H': return 1;
    case 'N': return 7;
    case 'O': return 8;
    case 'P': return 15;
    case 'S': return 16;
    default: return 0;
  }
}


// With column 13 blank the symbol is expected in column 14, so " CA " is carbon and not calcium.
// The table has to come before the single letter, or " FE " of a HEM would be read as fluorine.
Decision BlankColumnName(const QZPDBLine& line) {
  const std::string_view rest = line.Columns(14, 16);
  if (rest == "UNK" || rest == "UNX") return {};
  const char c14 = line.At(14), c15 = line.At(15), c16 = line.At(16);
  if (c14 == ' ' && c15 == ' ') return SingleOf(c16);
  // A lower-case second letter marks a two-letter symbol, so " Cl1" is chlorine in any residue; an
  // unknown pair gives 0 without a try at the single letter.
  if (QZIsLower(c15)) return {Pair(c14, c15), c15};
  if (const uint32_t element = QZPDBElementBlankColumnTable(line)) return {element, ' '};
  if (const uint32_t element = Single(c14)) return {element, c14};
  return {LetterElement(c15), c15};
}

// The residue sets must be asked before the two-letter lookup at the end: "AC1 " in COA is a
// carbon, but the pair "AC" alone would be actinium.
Decision NameDecision(const QZPDBLine& line, std::string_view residue, const ColumnVerdict& columns) {
  const char c13 = line.At(13), c14 = line.At(14);
  if (c13 == ' ') return BlankColumnName(line);
  if (line.Columns(13, 16) == "UNK ") return {};
  const bool polymer = QZIsPDBAminoAcid(residue) || QZIsPDBNucleotide(residue);
  if (c13 == 'H') {
    // The columns can decide here only for a residue on the ignore list, since otherwise the name
    // is not read. "HG11" in VAL is hydrogen as an amino acid name, while "HG  " in residue " HG"
    // is in none of the sets and can be looked up as mercury.
    const bool hydrogen =
        (columns.decides && columns.decision.element == QZAtomicNum::Hydrogen) || polymer ||
        In(HydrogenNameResidues(), residue) || QZHasPDBColumn13Names(residue);
    if (hydrogen) return {1, c13};
    const uint32_t element = Pair(c13, c14);
    return {element ? element : 1, c13};
  }
  if (c13 == 'D') {
    if (polymer) return {1, c13};
    // DGD is also in Column13Residues, but that test comes too late for a D in column 13, so "DC1
    // " gets its carbon here.
    if (residue == "DGD" && c14 == 'C') return {6, c14};
    if (residue == "DGD" && c14 == 'O') return {8, c14};
    const uint32_t element = Pair(c13, c14);
    return {element ? element : 1, c13};
  }
  // The second character is tried first: "AC1 " gives carbon from its C, while "C12 " finds no
  // element in the 1 and falls back to column 13.
  if (QZHasPDBColumn13Names(residue)) {
    const Decision second = SingleOf(c14);
    return second.element ? second : SingleOf(c13);
  }
  if (In(SpecialResidues(), residue)) {
    if (const uint32_t element = QZPDBElementSpecialTable(line)) return {element, ' '};
    // The preference is the reverse of the branch above: "CN1 " in BPY is carbon, where that
    // branch would give nitrogen.
    const Decision first = SingleOf(c13);
    return first.element ? first : SingleOf(c14);
  }
  if (QZIsDigit(c13)) return SingleOf(c14);
  if (QZIsDigit(c14)) return SingleOf(c13);
  const uint32_t pair = Pair(c13, c14);
  // 60 is neodymium, but "ND1 " starting in column 13 of a HIS is a nitrogen. Other pairs are
  // taken as they stand even in amino acids, so "CA  " there is calcium.
  if (pair == 60 && QZIsPDBAminoAcid(residue)) return {7, c13};
  return pair ? Decision{pair, c14} : SingleOf(c14);
}

}  // namespace

bool QZIsPDBAminoAcid(std::string_view residue) { return In(AminoAcids(), residue); }
bool QZIsPDBNucleotide(std::string_view residue) { return In(Nucleotides(), residue); }
bool QZIgnorePDBElementColumn(std::string_view residue) {
  return In(ElementColumnIgnored(), residue);
}
bool QZHasPDBColumn13Names(std::string_view residue) { return In(Column13Residues(), residue); }

// A 0 hands the name back to the single-letter reading: in residue " CL" the name " CL " gives 17,
// while " C1 " goes on to carbon.
uint32_t QZPDBElementBlankColumnTable(const QZPDBLine& line) {
  const std::string_view residue = line.Columns(18, 20);
  const std::string_view name = line.Columns(13, 16);
  const std::string_view middle = line.Columns(14, 15);
  if (residue == " CL" || residue == "CDY" || residue == "EFZ") return name == " CL " ? 17 : 0;
  if (residue == " MG") return name == " MG " ? 12 : 0;
  if (residue == " NI") return name == " NI " ? 28 : 0;
  if (residue == "3AA") return name == " NP " ? 15 : 0;
  if (residue == "679" || residue == "6CP" || residue == "SN2") return middle == "CL" ? 17 : 0;
  if (residue == "DDH" || residue == "FES" || residue == "HEM") return name == " FE " ? 26 : 0;
  if (residue == "FS4") return middle == "FE" ? 26 : 0;
  // " NC2" has its element in column 15 and gives 6; " N1 " gives 0, and the caller then takes the
  // N.
  if (residue == "NAD" && line.At(14) == 'N') {
    switch (line.At(15)) {
      case 'C': return 6;
      case 'O': return 8;
      case 'P': return 15;
      default: return 0;
    }
  }
  if (residue == "SNG") return name == " SE " ? 34 : 0;
  if (residue == "T1A") return name == " AS " ? 33 : 0;
  if (residue == "UNL") return name == " 01 " ? 8 : 0;
  if (residue == "ZD6") return name == " BR " ? 35 : 0;
  return 0;
}

// The rows catch names that the caller's first-character fallback would misread: without them "CL1
// " in 176 would be carbon and "SE  " in 32S sulfur.
uint32_t QZPDBElementSpecialTable(const QZPDBLine& line) {
  const std::string_view residue = line.Columns(18, 20);
  const std::string_view name = line.Columns(13, 16);
  const std::string_view head = line.Columns(13, 14);
  const char c13 = line.At(13), c14 = line.At(14);
  if (residue == "CNF") {
    if (head == "FE") return 26;
    return c13 == 'O' ? 8 : 0;
  }
  if (residue == "ACO") {
    if (head == "CO") return 27;
    // The P is passed over when a known letter follows: "PC1 " gives 6, but "PA  " gives 0 and the
    // caller reads phosphorus.
    if (c13 != 'P') return 0;
    switch (c14) {
      case 'C': return 6;
      case 'O': return 8;
      case 'N': return 7;
      case 'S': return 16;
      default: return 0;
    }
  }
  // The symbol in "8CL2" starts one column late, so the head is "8C" and the whole name has to be
  // compared.
  if (residue == "AIZ") return head == "CL" || name == "8CL2" ? 17 : 0;
  if (residue == "MON") return head == "CL" || name == "3CL3" ? 17 : 0;
  if (residue == "176" || residue == "177" || residue == "ROM") return head == "CL" ? 17 : 0;
  if (residue == "D05") return head == "CL" || line.Columns(14, 15) == "CL" ? 17 : 0;
  if (residue == "32S") return head == "SE" ? 34 : 0;
  if (residue == "23S") {
    if (head == "SE") return 34;
    switch (c13) {
      case 'C': return 6;
      case 'N': return 7;
      case 'O': return 8;
      default: return 0;
    }
  }
  if (residue == "SAD" || residue == "SAE") {
    // "NSE1" must be caught before the switch on column 14, which has no case for S and would
    // leave the caller with nitrogen.
    if (name == "NSE1" || name == "SEN1" || name == "SE1N") return 34;
    if (c13 != 'N') return 0;
    switch (c14) {
      case 'C': return 6;
      case 'O': return 8;
      case 'P': return 15;
      default: return 0;
    }
  }
  return 0;
}

QZPDBElement QZDecidePDBElement(const QZPDBLine& line) {
  const std::string_view residue = line.Columns(18, 20);
  const ColumnVerdict columns = ElementColumns(line);
  // Where the element columns decide (most residues of files that have them), the name need not
  // be read.
  const Decision decision = columns.decides && !QZIgnorePDBElementColumn(residue)
                                ? columns.decision
                                : NameDecision(line, residue, columns);
  QZPDBElement element;
  element.atomicNumber = decision.element;
  // The letter of any other element, such as the d of " Cd ", must not set a mass number.
  if (decision.element != QZAtomicNum::Hydrogen) return element;
  if (decision.letter == 'D' || decision.letter == 'd') element.massNumber = 2;
  if (decision.letter == 'T' || decision.letter == 't') element.massNumber = 3;
  return element;
}

void QZSetPDBElement(const QZPDBElement& element, QZAtomBase& atom) {
  atom.SetAtomicNum(element.atomicNumber);
  if (element.massNumber != 0) atom.SetIsotope(element.massNumber);
}

void QZAssignPDBElement(const QZPDBLine& line, QZAtomBase& atom) {
  QZSetPDBElement(QZDecidePDBElement(line), atom);
}

}  // namespace QZChem

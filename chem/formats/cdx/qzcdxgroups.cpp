/*
 * Turns the text of an atom label into structure, either as a known group such as OMe, whose
 * SMILES starts at the atom that takes the bond, or as one element with hydrogens and a charge,
 * such as NH3+. The table of groups is constant and the functions keep no other state, so calls do
 * not affect each other. Neither lookup skips blanks or line breaks: a label drawn over several
 * lines matches only once it has been joined and trimmed by the last function here.
 */
#include "chem/formats/cdx/qzcdxgroups.h"

#include <cctype>   // for std::isdigit, std::isupper, std::islower, std::tolower
#include <cstring>  // for std::strlen, std::strcmp

#include "chem/model/qzelements.h"  // for QZChem::QZGetAtomicNumFromSymbol, QZGetElementSymbol

namespace QZChem {

namespace {

// Labels written left of their bond are often reversed (F3C, MeO, O2N); both forms are listed.
constexpr QZCDXLabelGroup kGroups[] = {
    {"Me", "C"},
    {"CH3", "C"},
    {"H3C", "C"},
    {"Et", "CC"},
    {"Pr", "CCC"},
    {"nPr", "CCC"},
    {"n-Pr", "CCC"},
    {"iPr", "C(C)C"},
    {"i-Pr", "C(C)C"},
    {"Bu", "CCCC"},
    {"nBu", "CCCC"},
    {"n-Bu", "CCCC"},
    {"iBu", "CC(C)C"},
    {"i-Bu", "CC(C)C"},
    {"sBu", "C(C)CC"},
    {"s-Bu", "C(C)CC"},
    {"tBu", "C(C)(C)C"},
    {"t-Bu", "C(C)(C)C"},
    {"Cy", "C1CCCCC1"},
    {"Ph", "C1=CC=CC=C1"},
    {"Bn", "CC1=CC=CC=C1"},
    {"Bz", "C(=O)C1=CC=CC=C1"},
    {"Ac", "C(C)=O"},
    {"Piv", "C(=O)C(C)(C)C"},
    {"OAc", "OC(C)=O"},
    {"AcO", "OC(C)=O"},
    {"OMe", "OC"},
    {"MeO", "OC"},
    {"OEt", "OCC"},
    {"EtO", "OCC"},
    {"OPh", "OC1=CC=CC=C1"},
    {"PhO", "OC1=CC=CC=C1"},
    {"OBn", "OCC1=CC=CC=C1"},
    {"BnO", "OCC1=CC=CC=C1"},
    {"OtBu", "OC(C)(C)C"},
    {"tBuO", "OC(C)(C)C"},
    {"SMe", "SC"},
    {"MeS", "SC"},
    {"NMe2", "N(C)C"},
    {"Me2N", "N(C)C"},
    {"NHMe", "NC"},
    {"MeHN", "NC"},
    {"NHAc", "NC(C)=O"},
    {"AcHN", "NC(C)=O"},
    {"AcNH", "NC(C)=O"},
    {"CF3", "C(F)(F)F"},
    {"F3C", "C(F)(F)F"},
    {"CCl3", "C(Cl)(Cl)Cl"},
    {"Cl3C", "C(Cl)(Cl)Cl"},
    {"OCF3", "OC(F)(F)F"},
    {"F3CO", "OC(F)(F)F"},
    {"CN", "C#N"},
    {"NC", "C#N"},
    {"NO2", "[N+](=O)[O-]"},
    {"O2N", "[N+](=O)[O-]"},
    {"CHO", "C=O"},
    {"OHC", "C=O"},
    {"CO2H", "C(=O)O"},
    {"COOH", "C(=O)O"},
    {"HO2C", "C(=O)O"},
    {"HOOC", "C(=O)O"},
    {"CO2Me", "C(=O)OC"},
    {"COOMe", "C(=O)OC"},
    {"MeO2C", "C(=O)OC"},
    {"MeOOC", "C(=O)OC"},
    {"CO2Et", "C(=O)OCC"},
    {"COOEt", "C(=O)OCC"},
    {"EtO2C", "C(=O)OCC"},
    {"EtOOC", "C(=O)OCC"},
    {"CO2tBu", "C(=O)OC(C)(C)C"},
    {"tBuO2C", "C(=O)OC(C)(C)C"},
    {"CONH2", "C(N)=O"},
    {"H2NOC", "C(N)=O"},
    {"SO3H", "S(=O)(=O)O"},
    {"HO3S", "S(=O)(=O)O"},
    {"Ms", "S(C)(=O)=O"},
    {"SO2Me", "S(C)(=O)=O"},
    {"MeO2S", "S(C)(=O)=O"},
    {"OMs", "OS(C)(=O)=O"},
    {"MsO", "OS(C)(=O)=O"},
    {"Ts", "S(=O)(=O)C1=CC=C(C)C=C1"},
    {"Tos", "S(=O)(=O)C1=CC=C(C)C=C1"},
    {"OTs", "OS(=O)(=O)C1=CC=C(C)C=C1"},
    {"TsO", "OS(=O)(=O)C1=CC=C(C)C=C1"},
    {"Tf", "S(=O)(=O)C(F)(F)F"},
    {"OTf", "OS(=O)(=O)C(F)(F)F"},
    {"TfO", "OS(=O)(=O)C(F)(F)F"},
    {"Boc", "C(=O)OC(C)(C)C"},
    {"Cbz", "C(=O)OCC1=CC=CC=C1"},
    {"Fmoc", "C(=O)OCC1C2=CC=CC=C2C2=CC=CC=C12"},
    {"PMB", "CC1=CC=C(OC)C=C1"},
    {"THP", "C1CCCCO1"},
    {"TMS", "[Si](C)(C)C"},
    {"Me3Si", "[Si](C)(C)C"},
    {"TES", "[Si](CC)(CC)CC"},
    {"TBS", "[Si](C)(C)C(C)(C)C"},
    {"TBDMS", "[Si](C)(C)C(C)(C)C"},
    {"TIPS", "[Si](C(C)C)(C(C)C)C(C)C"},
    {"TBDPS", "[Si](C1=CC=CC=C1)(C1=CC=CC=C1)C(C)(C)C"},
    {"Tr", "C(C1=CC=CC=C1)(C1=CC=CC=C1)C1=CC=CC=C1"},
    {"Trt", "C(C1=CC=CC=C1)(C1=CC=CC=C1)C1=CC=CC=C1"},
};

// The length test comes first, so the loop never reads past the end of a.
bool SameIgnoringCase(const char* a, const std::string& b) {
  if (std::strlen(a) != b.size()) return false;
  for (size_t i = 0; i < b.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// "H", "H2": the hydrogens of a formula label at text[at], added to count; at moves past them.
bool ReadHydrogens(const std::string& text, size_t& at, int& count) {
  if (at >= text.size() || text[at] != 'H') return false;
  ++at;
  int number = 0;
  size_t digits = 0;
  // At most two digits are taken, so the number stays below 100; a third digit is left in the text
  // for the caller.
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && digits < 2) {
    number = 10 * number + (text[at++] - '0');
    ++digits;
  }
  // A negative count means none stated so far and starts from 0. Hydrogens on both sides of the
  // element add up: HNH2 gives 1, then 1 + 2 = 3. A bare H counts as one, H0 as none.
  count = (count < 0 ? 0 : count) + (digits == 0 ? 1 : number);
  return true;
}

// "+", "-", "2+", "+2": a charge at text[at]; at moves past it.
bool ReadCharge(const std::string& text, size_t& at, int& charge) {
  int size = 1;
  if (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
    size = text[at++] - '0';
  }
  // On failure a leading digit may already be consumed, so at is only meaningful after true;
  // charge is untouched.
  if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return false;
  const int sign = text[at++] == '+' ? 1 : -1;
  // A digit after the sign is read only if the size is still 1: +2 gives 2, while 2+3 gives 2 and
  // leaves the 3 unread.
  if (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && size == 1) {
    size = text[at++] - '0';
  }
  charge = sign * size;
  return true;
}

}  // namespace

// The exact spelling is tried over the whole table before case is ignored. Labels under three
// characters must match exactly: boc finds Boc, but ME does not find Me. Null means no group has
// this label.
const char* QZFindCDXLabelGroup(const std::string& label) {
  for (const QZCDXLabelGroup& group : kGroups) {
    if (label == group.label) return group.smiles;
  }
  if (label.size() < 3) return nullptr;
  for (const QZCDXLabelGroup& group : kGroups) {
    if (SameIgnoringCase(group.label, label)) return group.smiles;
  }
  return nullptr;
}

// The array has static storage, so the caller must not free it; count is the only mark of its end.
const QZCDXLabelGroup* QZCDXLabelGroups(size_t& count) {
  count = sizeof kGroups / sizeof kGroups[0];
  return kGroups;
}

bool QZParseCDXFormulaLabel(const std::string& label, QZCDXFormula& formula) {
  // Parsing fills a local copy, so formula keeps its old contents whenever the label is refused.
  QZCDXFormula read;
  size_t at = 0;
  const bool leadingCharge = ReadCharge(label, at, read.charge);
  // Undoes a digit that the failed charge attempt may have passed.
  if (!leadingCharge) at = 0;
  ReadHydrogens(label, at, read.hydrogens);
  // The element symbol: an upper-case letter and perhaps a lower-case one, as the table writes it.
  if (at >= label.size() || !std::isupper(static_cast<unsigned char>(label[at]))) return false;
  size_t length = 1;
  // A following lower-case letter always belongs to the symbol; there is no second try with one
  // letter.
  if (at + 1 < label.size() && std::islower(static_cast<unsigned char>(label[at + 1]))) length = 2;
  const std::string symbol = label.substr(at, length);
  read.element = QZGetAtomicNumFromSymbol(symbol.c_str());
  if (read.element == 0 || symbol != QZGetElementSymbol(read.element)) return false;
  at += length;
  // Hydrogens are read before the trailing charge, so the digit in NH2+ is a hydrogen count and
  // the charge is +1.
  ReadHydrogens(label, at, read.hydrogens);
  // A charge is accepted on one side only: after a leading one, a trailing sign stays unread and
  // the length test below refuses the label.
  if (!leadingCharge && at < label.size() && !ReadCharge(label, at, read.charge)) return false;
  if (at != label.size()) return false;
  formula = read;
  return true;
}

std::string QZCDXLabelOnOneLine(const std::string& text) {
  std::string line;
  for (const char c : text) {
    // Breaks vanish without a space in their place, so CO2 above Me becomes CO2Me. Removing them
    // before trimming also exposes blanks that stood next to a break at either end.
    if (c != '\r' && c != '\n') line += c;
  }
  const size_t first = line.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

}  // namespace QZChem

// What the text label of a CDX node names: a group from the table of abbreviations and nicknames
// chemists draw (Me, OAc, CF3, Boc), or a one-element formula (OH, H2N, NH3+).
#ifndef QZ_CHEM_FORMATS_CDX_QZCDXGROUPS_H
#define QZ_CHEM_FORMATS_CDX_QZCDXGROUPS_H

#include <cstddef>  // for size_t
#include <cstdint>  // for uint32_t
#include <string>   // for std::string

namespace QZChem {

// A group of one attachment: its SMILES in Kekule form, the first atom being the one the label's
// bond attaches to.
struct QZCDXLabelGroup {
  const char* label;
  const char* smiles;
};

// The SMILES of the group a label names, or null. Labels match as written; a label of three or
// more characters also matches regardless of case (FMOC, BOC), shorter ones do not, as Co, Ac, Pr
// and Bu name elements or other groups in other cases.
const char* QZFindCDXLabelGroup(const std::string& label);

// The whole table, for its tests.
const QZCDXLabelGroup* QZCDXLabelGroups(size_t& count);

// A label of one element with hydrogens and a charge written around it ("OH", "HN", "H2N",
// "NH3+", "+H3N", "O-"). hydrogens is -1 when the label names none, which leaves the count to the
// typical valence. False when the label is no such formula.
struct QZCDXFormula {
  uint32_t element = 0;
  int hydrogens = -1;
  int charge = 0;
};
bool QZParseCDXFormulaLabel(const std::string& label, QZCDXFormula& formula);

// A label as its lines read on one line: line breaks (a label drawn over two lines, "H\rN") and
// the blanks around it removed.
std::string QZCDXLabelOnOneLine(const std::string& text);

}  // namespace QZChem

#endif

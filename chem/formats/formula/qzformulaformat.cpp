// The row of the molecular formula format (format 10): one line per molecule, written only.
#include <string>  // for std::string

#include "chem/formats/formula/qzformulaflavors.h"  // for QZChem::QZOFlavor::MF
#include "chem/io/qzformatrow.h"                    // for QZChem::QZFormatRow, QZRegisterFormatRow
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolostream
#include "chem/model/qzformula.h"                   // for QZChem::QZMolecularFormulaText
#include "chem/model/qzmolbase.h"                   // for QZChem::QZMolBase

namespace QZChem {

namespace {

// An empty molecule still writes its (empty) line.
bool WriteFormula(qzmolostream& oms, QZMolBase& mol, uint32_t flavor) {
  std::string formula;
  QZMolecularFormulaText(formula, mol, QZHydrogenIsotopes::Shown);
  oms << formula;
  const std::string title = mol.GetTitle();
  if ((flavor & QZOFlavor::MF::Title) && !title.empty()) oms << " " << title;
  oms << QZPlatform::qzendl;
  return oms.IsValid();
}

constexpr QZFormatRow kFormulaRow = [] {
  QZFormatRow row;
  row.name = "formula";
  row.defaultOutput = QZFlavor::PerceiveRings | QZOFlavor::MF::Title;
  // No aromaticity model: the formula has none to apply.
  row.acceptsOutput = QZAcceptsOnlyBits<QZOFlavor::MF::Title>;
  row.conformerReading = QZConformerReading::Refused;
  row.write = WriteFormula;
  row.conformerWriting = QZConformerWriting::ActiveConformer;
  return row;
}();

[[maybe_unused]] const bool kRegistered = QZRegisterFormatRow(kFormulaRow);

}  // namespace

}  // namespace QZChem

// The row of the MacroModel format (format 15). Its reader and writer are still to come; the row
// holds what the streams already do around them.
#include "chem/formats/qzwriteresidues.h"     // for QZChem::QZPrepareResiduesForWriter
#include "chem/io/qzformatrow.h"              // for QZChem::QZFormatRow, QZRegisterFormatRow
#include "chem/io/qztokenizer.h"              // for QZChem::QZMMODTokenizer
#include "chem/perception/qzformalcharges.h"  // for QZChem::QZAssignFormalChargesFromValence

namespace QZChem {

namespace {

// The input bit: formal charges from the valences after a read.
constexpr uint32_t kPerceiveFormalCharges = 0x80;
// The output bit the writer will take: MacroModel atom types assigned before writing.
constexpr uint32_t kAssignAtomTypes = 0x1;

void PerceiveAfterRead(QZMolBase& mol, uint32_t flavor) {
  if (flavor & kPerceiveFormalCharges) QZAssignFormalChargesFromValence(mol);
}

constexpr QZFormatRow kMacroModelRow = [] {
  QZFormatRow row;
  row.name = "macromodel";
  row.acceptsInput = QZAcceptsFormatBits<kPerceiveFormalCharges>;
  row.acceptsOutput = QZAcceptsOnlyBits<kAssignAtomTypes>;
  row.perceive = PerceiveAfterRead;
  row.tokenizer = QZMakeTokenizer<QZMMODTokenizer>;
  // The residue columns are written from the residues.
  row.prepare = QZPrepareResiduesForWriter;
  return row;
}();

[[maybe_unused]] const bool kRegistered = QZRegisterFormatRow(kMacroModelRow);

}  // namespace

}  // namespace QZChem

// The row of the FASTA format (format 12): one sequence per molecule. Its reader and writer are
// still to come; the row holds what the streams already do around them.
#include "chem/formats/qzwriteresidues.h"  // for QZChem::QZPrepareResiduesForWriter
#include "chem/io/qzformatrow.h"           // for QZChem::QZFormatRow, QZRegisterFormatRow

namespace QZChem {

namespace {

// The format bits the reader will take: bracketed custom-residue names (0x1) and bracketed SMILES
// residues (0x2).
constexpr uint32_t kReaderBits = 0x3;

constexpr QZFormatRow kFASTARow = [] {
  QZFormatRow row;
  row.name = "fasta";
  row.acceptsInput = QZAcceptsFormatBits<kReaderBits>;
  row.acceptsOutput = QZAcceptsOnlyBits<0>;
  row.conformerReading = QZConformerReading::OneRecord;
  // The sequence is written from the residues.
  row.prepare = QZPrepareResiduesForWriter;
  row.conformerWriting = QZConformerWriting::ActiveConformer;
  return row;
}();

[[maybe_unused]] const bool kRegistered = QZRegisterFormatRow(kFASTARow);

}  // namespace

}  // namespace QZChem

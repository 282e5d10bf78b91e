// The row of the FASTA format (format 12): one sequence per molecule, read into a peptide and
// written from the residues.
#include "chem/formats/fasta/qzfasta.h"         // for QZChem::QZReadFASTA, QZWriteFASTA
#include "chem/formats/fasta/qzfastaflavors.h"  // for QZChem::QZIFlavor::FASTA
#include "chem/formats/qzwriteresidues.h"       // for QZChem::QZPrepareResiduesForWriter
#include "chem/io/qzformatrow.h"                // for QZChem::QZFormatRow, QZRegisterFormatRow

namespace QZChem {

namespace {

bool ReadFASTA(qzmolistream& ims, QZMolBase& mol, uint32_t flavor) {
  return QZReadFASTA(ims, mol, (flavor & QZIFlavor::FASTA::CustomResidues) != 0,
                     (flavor & QZIFlavor::FASTA::SmilesResidues) != 0);
}

bool WriteFASTA(qzmolostream& oms, QZMolBase& mol, uint32_t) {
  return QZWriteFASTA(oms, mol, "Id");
}

constexpr QZFormatRow kFASTARow = [] {
  QZFormatRow row;
  row.name = "fasta";
  row.defaultInput = QZFlavor::PerceiveRings;
  row.defaultOutput = QZFlavor::PerceiveRings;
  row.acceptsInput = QZAcceptsFormatBits<QZIFlavor::FASTA::ReaderBits>;
  row.read = ReadFASTA;
  row.acceptsOutput = QZAcceptsOnlyBits<0>;
  row.conformerReading = QZConformerReading::OneRecord;
  // The sequence is written from the residues.
  row.prepare = QZPrepareResiduesForWriter;
  row.write = WriteFASTA;
  row.conformerWriting = QZConformerWriting::ActiveConformer;
  return row;
}();

[[maybe_unused]] const bool kRegistered = QZRegisterFormatRow(kFASTARow);

}  // namespace

}  // namespace QZChem

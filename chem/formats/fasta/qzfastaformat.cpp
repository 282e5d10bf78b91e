// The row of the FASTA format (format 12): one sequence per molecule, read into a peptide and
// written from the residues.
#include "chem/formats/fasta/qzfasta.h"    // for QZChem::QZReadFASTA, QZWriteFASTA
#include "chem/formats/qzwriteresidues.h"  // for QZChem::QZPrepareResiduesForWriter
#include "chem/io/qzformatrow.h"           // for QZChem::QZFormatRow, QZRegisterFormatRow

namespace QZChem {

namespace {

// The format bit the reader takes: bracketed custom-residue names (0x1). Bracketed SMILES
// residues (0x2) are not read in this build, so the flavor rule refuses that bit.
constexpr uint32_t kCustomResidues = 0x1;

bool ReadFASTA(qzmolistream& ims, QZMolBase& mol, uint32_t flavor) {
  return QZReadFASTA(ims, mol, (flavor & kCustomResidues) != 0);
}

bool WriteFASTA(qzmolostream& oms, QZMolBase& mol, uint32_t) {
  QZWriteFASTA(oms, mol, "Id");
  return true;
}

constexpr QZFormatRow kFASTARow = [] {
  QZFormatRow row;
  row.name = "fasta";
  row.acceptsInput = QZAcceptsFormatBits<kCustomResidues>;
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

// The row of the binary formats, plain QZB (format 14) and zstd-compressed QZB (25): the stream's
// record handler frames both alike, so one row serves the two ids.
#include "chem/formats/binary/qzbmolstream.h"       // for QZChem::QZReadQZBMolecule
#include "chem/formats/binary/qzbrotorreference.h"  // for QZChem::QZBRotorReferenceForWrite
#include "chem/formats/binary/qzbtokenizer.h"       // for QZChem::QZQZBTokenizer
#include "chem/io/qzformatrow.h"                    // for QZChem::QZFormatRow, QZRegisterFormatRow
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/model/qzmcmolbase.h"                 // for QZChem::QZMCMolBase
#include "foundation/qztypeid.h"                    // for QZSystem::QZTypeId

namespace QZChem {

namespace {

bool ReadQZB(qzmolistream& ims, QZMolBase& mol, uint32_t) { return QZReadQZBMolecule(ims, mol); }

// The readers meet the end of their records without consuming anything, so any byte begins one.
bool BytesAhead(qzmolistream& ims) { return ims.GetStream().Refill(); }

// A multi-conformer molecule carries the reference conformers of its torsion-coded conformers in
// the precision of its conformers for the time of the write.
bool WriteQZB(qzmolostream& oms, QZMolBase& mol, uint32_t) {
  if (!mol.IsDataType(QZSystem::QZTypeId<QZMCMolBase>)) return QZWriteQZBMolecule(oms, mol);
  QZMCMolBase& mc = static_cast<QZMCMolBase&>(mol);
  const QZBRotorReferenceForWrite reference(mc);
  return QZWriteQZBMolecule(oms, mc);
}

constexpr QZFormatRow kQZBRow = [] {
  QZFormatRow row;
  row.name = "qzb";
  // The records carry all there is to say; no aromaticity model is applied to them either.
  row.acceptsInput = QZAcceptsFormatBits<0>;
  row.acceptsOutput = QZAcceptsOnlyBits<0>;
  row.read = ReadQZB;
  row.recordAhead = BytesAhead;
  // Records carry the aromaticity they were written with, compressed or not.
  row.aromaticityAfterRead = false;
  row.conformerReading = QZConformerReading::WholeOrSingleRecords;
  row.readWhole = QZReadQZBMCMolecule;
  row.nextIsWhole = QZNextQZBRecordIsMCMol;
  row.tokenizer = QZMakeTokenizer<QZQZBTokenizer>;
  row.write = WriteQZB;
  row.conformerWriting = QZConformerWriting::WholeMolecule;
  return row;
}();

[[maybe_unused]] const bool kRegistered = QZRegisterFormatRow(kQZBRow);

}  // namespace

}  // namespace QZChem

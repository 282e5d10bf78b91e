// The rows of the binary formats, plain QZB (format 14) and zstd-compressed QZB (25): the stream's
// record handler frames both alike, so they differ only in the aromaticity step after a read.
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
  row.defaultInput = QZFlavor::PerceiveRings;
  row.defaultOutput = QZFlavor::PerceiveRings;
  row.acceptsInput = QZAcceptsFormatBits<0>;
  row.acceptsOutput = QZAcceptsOnlyBits<0>;
  row.read = ReadQZB;
  row.recordAhead = BytesAhead;
  // Plain records carry the aromaticity they were written with.
  row.aromaticityAfterRead = false;
  row.conformerReading = QZConformerReading::WholeOrSingleRecords;
  row.readWhole = QZReadQZBMCMolecule;
  row.nextIsWhole = QZNextQZBRecordIsMCMol;
  row.tokenizer = QZMakeTokenizer<QZQZBTokenizer>;
  row.write = WriteQZB;
  row.holdsReactions = true;
  row.conformerWriting = QZConformerWriting::WholeMolecule;
  return row;
}();

// Compressed records get the aromaticity model of the stream's flavor, as text formats do.
constexpr QZFormatRow kQZZRow = [] {
  QZFormatRow row = kQZBRow;
  row.name = "qzz";
  row.defaultInput = QZFlavor::PerceiveRings;
  row.defaultOutput = QZFlavor::PerceiveRings;
  row.aromaticityAfterRead = true;
  return row;
}();

[[maybe_unused]] const bool kRegistered = [] {
  QZRegisterFormatRow(kQZBRow);
  return QZRegisterFormatRow(kQZZRow);
}();

}  // namespace

}  // namespace QZChem

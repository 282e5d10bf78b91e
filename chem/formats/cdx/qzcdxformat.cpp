// The row of the ChemDraw CDX format (format 18). Its reader and writer are still to come; the row
// holds what the streams already do around them.
#include "chem/formats/qzaromaticitystep.h"             // for QZChem::QZApplyAromaticityStep
#include "chem/io/qzformat.h"                           // for QZChem::QZFlavor
#include "chem/io/qzformatrow.h"                        // for QZChem::QZFormatRow
#include "chem/model/qzringperception.h"                // for QZChem::QZPerceiveRings
#include "chem/perception/qzaromodel.h"                 // for QZChem::QZAroModel
#include "chem/perception/stereo/qzstereoperception.h"  // for QZChem::QZPerceiveStereocenters

namespace QZChem {

namespace {

// The reader's bit, which every input word has; the writer's: 2D coordinates for molecules
// without usable ones.
constexpr uint32_t kReaderBits = 0x1;
constexpr uint32_t kWriterBits = 0x1;

void PerceiveAfterRead(QZMolBase& mol, uint32_t flavor) {
  if (flavor & QZFlavor::PerceiveRings) QZPerceiveRings(mol);
}

bool AcceptsReaderBits(uint32_t formatBits) { return formatBits == kReaderBits; }

uint32_t PrepareForWriter(qzmolostream&, QZMolBase& mol, uint32_t flavor) {
  QZApplyAromaticityStep(mol, flavor, QZAroModel::Quorvane);
  QZPerceiveStereocenters(mol, false);
  return flavor;
}

constexpr QZFormatRow kCDXRow = [] {
  QZFormatRow row;
  row.name = "cdx";
  row.acceptsInput = AcceptsReaderBits;
  row.acceptsOutput = QZAcceptsOnlyBits<kWriterBits>;
  row.perceive = PerceiveAfterRead;
  row.conformerReading = QZConformerReading::OneRecord;
  row.prepare = PrepareForWriter;
  return row;
}();

[[maybe_unused]] const bool kRegistered = QZRegisterFormatRow(kCDXRow);

}  // namespace

}  // namespace QZChem

// The row of the SLN line notation (format 16), which is written only. Its writer is still to come;
// the row holds what the streams already do before it.
#include "chem/formats/qzaromaticitystep.h"  // for QZChem::QZApplyAromaticityStep
#include "chem/io/qzformatrow.h"             // for QZChem::QZFormatRow, QZRegisterFormatRow
#include "chem/perception/qzaromodel.h"      // for QZChem::QZAroModel

namespace QZChem {

namespace {

// SLN names aromatic atoms by the Tripos model.
uint32_t PrepareForWriter(qzmolostream&, QZMolBase& mol, uint32_t flavor) {
  QZApplyAromaticityStep(mol, flavor, QZAroModel::Tripos);
  return flavor;
}

constexpr QZFormatRow kSLNRow = [] {
  QZFormatRow row;
  row.name = "sln";
  row.acceptsInput = QZAcceptsFormatBits<0>;
  row.acceptsOutput = QZAcceptsFormatBits<0>;
  row.conformerReading = QZConformerReading::Refused;
  row.prepare = PrepareForWriter;
  return row;
}();

[[maybe_unused]] const bool kRegistered = QZRegisterFormatRow(kSLNRow);

}  // namespace

}  // namespace QZChem

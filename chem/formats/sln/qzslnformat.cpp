// The row of the SLN line notation (format 16), which is written only.
#include <string>  // for std::string

#include "chem/formats/qzaromaticitystep.h"  // for QZChem::QZApplyAromaticityStep
#include "chem/formats/sln/qzslnwriter.h"    // for QZChem::QZWriteSLN, QZSLNFlag
#include "chem/io/qzformatrow.h"             // for QZChem::QZFormatRow, QZRegisterFormatRow
#include "chem/io/qzmolstream.h"             // for QZChem::qzmolostream
#include "chem/perception/qzaromodel.h"      // for QZChem::QZAroModel
#include "foundation/qzstream.h"             // for QZPlatform::qzendl

namespace QZChem {

namespace {

// SLN names aromatic atoms by the Tripos model.
uint32_t PrepareForWriter(qzmolostream&, QZMolBase& mol, uint32_t flavor) {
  QZApplyAromaticityStep(mol, flavor, QZAroModel::Tripos);
  return flavor;
}

// Input order, plain explicit hydrogens folded, aromatic bonds as ":", the title as name.
bool WriteSLN(qzmolostream& oms, QZMolBase& mol, uint32_t) {
  std::string text;
  QZWriteSLN(text, mol, QZSLNFlag::BondStereoHydrogensAndName);
  oms << text << QZPlatform::qzendl;
  return oms.IsValid();
}

constexpr QZFormatRow kSLNRow = [] {
  QZFormatRow row;
  row.name = "sln";
  row.defaultOutput = QZFlavor::PerceiveRings;
  row.acceptsInput = QZAcceptsFormatBits<0>;
  row.acceptsOutput = QZAcceptsFormatBits<0>;
  row.conformerReading = QZConformerReading::Refused;
  row.prepare = PrepareForWriter;
  row.write = WriteSLN;
  row.conformerWriting = QZConformerWriting::ActiveConformer;
  return row;
}();

[[maybe_unused]] const bool kRegistered = QZRegisterFormatRow(kSLNRow);

}  // namespace

}  // namespace QZChem

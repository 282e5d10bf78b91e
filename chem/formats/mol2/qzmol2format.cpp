// The rows of the MOL2 formats, Tripos MOL2 (format 4) and MOL2 with all hydrogens (7). Their
// reader and writer are still to come; the rows hold what the streams already do around them.
#include "chem/formats/qzaromaticitystep.h"  // for QZChem::QZApplyAromaticityStep
#include "chem/io/qzformatrow.h"             // for QZChem::QZFormatRow, QZRegisterFormatRow
#include "chem/io/qztokenizer.h"             // for QZChem::QZMOL2Tokenizer
#include "chem/perception/qzaromodel.h"      // for QZChem::QZAroModel

namespace QZChem {

namespace {

// The format bits each reader and writer will take: format 4 reads with explicit hydrogens (0x1)
// and substructures (0x2) and writes with 0x1 to 0x80; format 7 reads with 0x1 and writes with 0x1
// to 0x20.
constexpr uint32_t kMOL2ReaderBits = 0x3;
constexpr uint32_t kMOL2WriterBits = 0xFF;
constexpr uint32_t kMOL2HReaderBits = 0x1;
constexpr uint32_t kMOL2HWriterBits = 0x3F;

// Tripos atom types name aromatic atoms by the Tripos model.
uint32_t PrepareForWriter(qzmolostream&, QZMolBase& mol, uint32_t flavor) {
  QZApplyAromaticityStep(mol, flavor, QZAroModel::Tripos);
  return flavor;
}

constexpr QZFormatRow MOL2Row(const char* name, bool (*acceptsInput)(uint32_t),
                              bool (*acceptsOutput)(uint32_t)) {
  QZFormatRow row;
  row.name = name;
  row.acceptsInput = acceptsInput;
  row.acceptsOutput = acceptsOutput;
  row.tokenizer = QZMakeTokenizer<QZMOL2Tokenizer>;
  row.prepare = PrepareForWriter;
  return row;
}

constexpr QZFormatRow kMOL2Row = MOL2Row("mol2", QZAcceptsFormatBits<kMOL2ReaderBits>,
                                         QZAcceptsFormatBits<kMOL2WriterBits>);
constexpr QZFormatRow kMOL2HRow = MOL2Row("mol2h", QZAcceptsFormatBits<kMOL2HReaderBits>,
                                          QZAcceptsFormatBits<kMOL2HWriterBits>);

[[maybe_unused]] const bool kRegistered = [] {
  QZRegisterFormatRow(kMOL2Row);
  return QZRegisterFormatRow(kMOL2HRow);
}();

}  // namespace

}  // namespace QZChem

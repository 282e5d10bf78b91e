// The rows of small-molecule CIF (format 24) and macromolecular mmCIF (26): one read entry and one
// write entry for both, the tokenizer, the perception after reading and the residues before
// writing. The reader queues the further models of a block, which become the conformers of a
// multi-conformer read.
#include "chem/formats/cif/qzcifread.h"          // for QZChem::QZReadCIF
#include "chem/formats/cif/qzcifwrite.h"         // for QZChem::QZWriteCIF
#include "chem/formats/cif/qzmmcifperception.h"  // for QZChem::QZPerceiveMMCIFRead, QZCIFReadBits
#include "chem/formats/qzreadperception.h"      // for QZChem::QZPerceiveAsFlavorAsks
#include "chem/formats/qzwriteresidues.h"       // for QZChem::QZOrderOrPerceiveResidues
#include "chem/io/qzformat.h"                   // for QZChem::QZFormat
#include "chem/io/qzformatrow.h"                // for QZChem::QZFormatRow, QZRegisterFormatRow
#include "chem/io/qzmolstream.h"                // for QZChem::qzmolostream
#include "chem/io/qztokenizer.h"                // for QZChem::QZCIFTokenizer
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZHasResidues

namespace QZChem {

namespace {

// Every small-molecule CIF word has all nine bits the reader will take, an mmCIF word some of
// its seven.
constexpr uint32_t kCIFReaderBits = 0x1FF;
constexpr uint32_t kMMCIFReaderBits = 0x7F;
// The mmCIF writer's bit.
constexpr uint32_t kMMCIFWriterBits = 0x1;

// A CIF block with residues is a macromolecule; a small molecule has its bonds.
void PerceiveCIF(QZMolBase& mol, uint32_t flavor) {
  if (QZHasResidues(mol)) {
    QZPerceiveMMCIFRead(mol, flavor);
    return;
  }
  using namespace QZCIFReadBits;
  QZPerceiveAsFlavorAsks(mol, flavor, {0, Rings, BondOrders, ImplicitHydrogens, FormalCharges, 0});
}

// A macromolecule is written as mmCIF is.
uint32_t PrepareCIF(qzmolostream& oms, QZMolBase& mol, uint32_t flavor) {
  return QZHasResidues(mol) ? oms.GetFlavor(QZFormat::MMCIF) : flavor;
}

uint32_t PrepareMMCIF(qzmolostream&, QZMolBase& mol, uint32_t flavor) {
  QZOrderOrPerceiveResidues(mol);
  return flavor;
}

bool AcceptsCIFReaderBits(uint32_t formatBits) { return formatBits == kCIFReaderBits; }

constexpr QZFormatRow CIFRow(const char* name) {
  QZFormatRow row;
  row.name = name;
  // The reader's result does not matter: a failed block may still have left atoms.
  row.perceiveFailedReads = true;
  row.conformerReading = QZConformerReading::AlwaysJoin;
  row.read = QZReadCIF;
  row.tokenizer = QZMakeTokenizer<QZCIFTokenizer>;
  row.write = QZWriteCIF;
  return row;
}

constexpr QZFormatRow kCIFRow = [] {
  QZFormatRow row = CIFRow("cif");
  row.acceptsInput = AcceptsCIFReaderBits;
  row.acceptsOutput = QZAcceptsFormatBits<0>;
  row.perceive = PerceiveCIF;
  row.prepare = PrepareCIF;
  return row;
}();

constexpr QZFormatRow kMMCIFRow = [] {
  QZFormatRow row = CIFRow("mmcif");
  row.acceptsInput = QZAcceptsFormatBits<kMMCIFReaderBits>;
  row.acceptsOutput = QZAcceptsFormatBits<kMMCIFWriterBits>;
  row.perceive = QZPerceiveMMCIFRead;
  row.prepare = PrepareMMCIF;
  return row;
}();

[[maybe_unused]] const bool kRegistered = [] {
  QZRegisterFormatRow(kCIFRow);
  return QZRegisterFormatRow(kMMCIFRow);
}();

}  // namespace

}  // namespace QZChem

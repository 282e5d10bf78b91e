// The rows of small-molecule CIF (format 24) and macromolecular mmCIF (26). Their reader and
// writer are still to come; the rows hold what the streams already do around them: the tokenizer,
// the perception after reading and the residues before writing. The reader queues the further
// models of a block, which become the conformers of a multi-conformer read.
#include "chem/formats/qzreadperception.h"      // for QZChem::QZPerceiveAsFlavorAsks
#include "chem/formats/qzwriteresidues.h"       // for QZChem::QZOrderOrPerceiveResidues
#include "chem/io/qzformat.h"                   // for QZChem::QZFormat
#include "chem/io/qzformatrow.h"                // for QZChem::QZFormatRow, QZRegisterFormatRow
#include "chem/io/qzmolstream.h"                // for QZChem::qzmolostream
#include "chem/io/qztokenizer.h"                // for QZChem::QZCIFTokenizer
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/perception/qzbondflags.h"        // for QZChem::QZMMCIFSpecialBondFlag
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZHasResidues
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

// The input bits of the perception after a read (both formats); every small-molecule CIF word
// has all nine bits the reader will take, an mmCIF word some of its seven.
constexpr uint32_t kPerceiveFormalCharges = 0x1;  // from the valences
constexpr uint32_t kPerceiveImplicitHydrogens = 0x2;
constexpr uint32_t kPerceiveBondOrders = 0x4;     // from the 3D geometry
constexpr uint32_t kPerceiveRings = 0x8;
constexpr uint32_t kPerceiveConnectivity = 0x10;  // bonds from the coordinates
constexpr uint32_t kPerceiveSecondaryStructure = 0x20;
constexpr uint32_t kCIFReaderBits = 0x1FF;
constexpr uint32_t kMMCIFReaderBits = 0x7F;
// The mmCIF writer's bit.
constexpr uint32_t kMMCIFWriterBits = 0x1;

// A macromolecule: connectivity and secondary structure too, after which the bonds of the
// component dictionary lose the marks that only connectivity perception reads.
void PerceiveMacromolecule(QZMolBase& mol, uint32_t flavor) {
  QZPerceiveAsFlavorAsks(mol, flavor,
                         {kPerceiveConnectivity, kPerceiveRings, kPerceiveBondOrders,
                          kPerceiveImplicitHydrogens, kPerceiveFormalCharges,
                          kPerceiveSecondaryStructure});
  for (QZSystem::QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    bond->DeleteDataByName(QZMMCIFSpecialBondFlag);
  }
  mol.Sweep();
}

// A CIF block with residues is a macromolecule; a small molecule has its bonds.
void PerceiveCIF(QZMolBase& mol, uint32_t flavor) {
  if (QZHasResidues(mol)) {
    PerceiveMacromolecule(mol, flavor);
    return;
  }
  QZPerceiveAsFlavorAsks(mol, flavor,
                         {0, kPerceiveRings, kPerceiveBondOrders, kPerceiveImplicitHydrogens,
                          kPerceiveFormalCharges, 0});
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
  row.tokenizer = QZMakeTokenizer<QZCIFTokenizer>;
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
  row.perceive = PerceiveMacromolecule;
  row.prepare = PrepareMMCIF;
  return row;
}();

[[maybe_unused]] const bool kRegistered = [] {
  QZRegisterFormatRow(kCIFRow);
  return QZRegisterFormatRow(kMMCIFRow);
}();

}  // namespace

}  // namespace QZChem

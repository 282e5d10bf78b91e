// The rows of small-molecule CIF (format 24) and macromolecular mmCIF (26): one read entry and one
// write entry for both, the tokenizer, one perception after reading and the residues before
// writing. The reader queues the further models of a block, which become the conformers of a
// multi-conformer read.
#include <cstddef>  // for size_t

#include "chem/formats/cif/qzcifflavors.h"       // for QZChem::QZIFlavor::CIF, MMCIF
#include "chem/formats/cif/qzcifread.h"          // for QZChem::QZReadCIF
#include "chem/formats/cif/qzciftokenizer.h"     // for QZChem::QZCIFTokenizer
#include "chem/formats/cif/qzcifwrite.h"         // for QZChem::QZWriteCIF
#include "chem/formats/cif/qzmmcifdistinctatomnames.h"  // for QZChem::QZMakeAtomNamesDistinct
#include "chem/formats/cif/qzmmcifperception.h"         // for QZChem::QZPerceiveMMCIFRead
#include "chem/formats/cif/qzmmcifresidueatoms.h"       // for QZChem::QZCollectEditableAtomsByResidue
#include "chem/formats/cif/qzmmcifwrittenresidues.h"    // for QZChem::QZMergeResiduesWrittenAlike
#include "chem/formats/qzdrawnhydrogens.h"      // for QZChem::QZMakeDrawnMoleculeHydrogensExplicit
#include "chem/formats/qzreadperception.h"      // for QZChem::QZPerceiveAsFlavorAsks
#include "chem/formats/qzwriteresidues.h"       // for QZChem::QZOrderOrPerceiveResidues
#include "chem/io/qzformat.h"                   // for QZChem::QZFormat
#include "chem/io/qzformatrow.h"                // for QZChem::QZFormatRow, QZRegisterFormatRow
#include "chem/io/qzmolstream.h"                // for QZChem::qzmolistream, qzmolostream
#include "chem/io/qztokenizer.h"                // for QZChem::QZCIFTokenizer
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZHasResidues
#include "chem/perception/residue/qzresidueperception.h"         // for QZChem::QZPerceiveResidues
#include "chem/perception/residue/qzresidueperceptionrecords.h"  // for QZChem::QZKeepResidue

namespace QZChem {

namespace {

// A CIF block with residues is a macromolecule; a small molecule has its bonds. The reader moves a
// small-molecule CIF stream to mmCIF for good at its first macromolecular or component block: bonds
// from distances and secondary structure then follow the word the read began with, the steps
// between them the word of the format the stream reads now.
void PerceiveCIF(const qzmolistream& ims, QZMolBase& mol, uint32_t flavor) {
  using namespace QZIFlavor::MMCIF;
  const uint32_t format = ims.GetFormat();
  if (format == QZFormat::MMCIF || QZHasResidues(mol)) {
    constexpr uint32_t fromTheStart = Connectivity | SecondaryStructure;
    QZPerceiveMMCIFRead(mol, (flavor & fromTheStart) | (ims.GetFlavor(format) & ~fromTheStart));
    return;
  }
  QZPerceiveAsFlavorAsks(mol, flavor, {0, Rings, BondOrders, ImplicitHydrogens, FormalCharges, 0});
}

size_t AtomsIn(const QZEditableAtomsByResidue& residues) {
  size_t atoms = 0;
  for (const auto& residue : residues) atoms += residue.second.size();
  return atoms;
}

// The residues made as the writer needs them, found in one walk over the atoms that groups them
// by residue, walked again only when a step changed the residues:
// - The atom sites are written residue by residue, so an atom without a residue record would be
//   left out: when only some atoms have records, residues are perceived for all, the records given
//   kept whole.
// - Residues that rows would show alike are merged.
// - Atom names are made distinct inside each residue.
void MakeResiduesWritable(QZMolBase& mol) {
  QZEditableAtomsByResidue residues = QZCollectEditableAtomsByResidue(mol);
  if (AtomsIn(residues) < mol.NumAtoms()) {
    QZPerceiveResidues(mol, QZKeepResidue::All);
    residues = QZCollectEditableAtomsByResidue(mol);
  }
  if (QZMergeResiduesWrittenAlike(mol, residues)) residues = QZCollectEditableAtomsByResidue(mol);
  QZMakeAtomNamesDistinct(residues);
}

// A macromolecule is written as mmCIF is.
uint32_t PrepareCIF(qzmolostream& oms, QZMolBase& mol, uint32_t flavor) {
  if (!QZHasResidues(mol)) return flavor;
  MakeResiduesWritable(mol);
  return oms.GetFlavor(QZFormat::MMCIF);
}

uint32_t PrepareMMCIF(qzmolostream&, QZMolBase& mol, uint32_t flavor) {
  QZMakeDrawnMoleculeHydrogensExplicit(mol);
  QZOrderOrPerceiveResidues(mol);
  MakeResiduesWritable(mol);
  return flavor;
}

// Every small-molecule CIF word has all nine bits the reader takes, an mmCIF word some of its
// seven.
bool AcceptsCIFReaderBits(uint32_t formatBits) { return formatBits == QZIFlavor::CIF::ReaderBits; }

constexpr QZFormatRow CIFRow(const char* name) {
  QZFormatRow row;
  row.name = name;
  // The reader's result does not matter: a failed block may still have left atoms.
  row.perceive = PerceiveCIF;
  row.perceiveFailedReads = true;
  row.conformerReading = QZConformerReading::AlwaysJoin;
  row.read = QZReadCIF;
  row.tokenizer = QZMakeTokenizer<QZCIFTokenizer>;
  row.write = QZWriteCIF;
  row.placesAtoms = true;
  return row;
}

constexpr QZFormatRow kCIFRow = [] {
  QZFormatRow row = CIFRow("cif");
  row.acceptsInput = AcceptsCIFReaderBits;
  row.acceptsOutput = QZAcceptsFormatBits<0>;
  row.defaultInput = QZFlavor::PerceiveRings | QZIFlavor::CIF::ReaderBits;
  row.defaultOutput = QZFlavor::PerceiveRings;
  row.prepare = PrepareCIF;
  return row;
}();

constexpr QZFormatRow kMMCIFRow = [] {
  QZFormatRow row = CIFRow("mmcif");
  row.acceptsInput = QZAcceptsFormatBits<QZIFlavor::MMCIF::ReaderBits>;
  row.acceptsOutput = QZAcceptsFormatBits<QZOFlavor::MMCIF::PerceiveMetadata>;
  // Every perception step, the first alternate location of each residue; metadata as stored.
  row.defaultInput =
      QZFlavor::PerceiveRings | (QZIFlavor::MMCIF::ReaderBits & ~QZIFlavor::MMCIF::AllAltLocs);
  row.defaultOutput = QZFlavor::PerceiveRings;
  row.prepare = PrepareMMCIF;
  return row;
}();

[[maybe_unused]] const bool kRegistered = [] {
  QZRegisterFormatRow(kCIFRow);
  return QZRegisterFormatRow(kMMCIFRow);
}();

}  // namespace

}  // namespace QZChem

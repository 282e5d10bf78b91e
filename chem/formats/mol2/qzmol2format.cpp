// The rows of the MOL2 formats, Tripos MOL2 (format 4) and MOL2 with all hydrogens (7): the
// reader, the Tripos typing, naming and ordering the writer's flavor asks for, and the writer.
#include "chem/formats/mol2/qzmol2flavors.h"   // for QZChem::QZIFlavor::MOL2, QZOFlavor::MOL2
#include "chem/formats/mol2/qzmol2prepare.h"   // for QZChem::QZAssignTriposAtomTypeNames, ...
#include "chem/formats/mol2/qzmol2reader.h"    // for QZChem::QZReadMOL2
#include "chem/formats/mol2/qzmol2tokenizer.h"  // for QZChem::QZMOL2Tokenizer
#include "chem/formats/mol2/qzmol2writer.h"    // for QZChem::QZWriteMOL2
#include "chem/formats/qzaromaticitystep.h"    // for QZChem::QZApplyAromaticityStep
#include "chem/io/qzformatrow.h"               // for QZChem::QZFormatRow, QZRegisterFormatRow
#include "chem/io/qztokenizer.h"               // for QZChem::QZMOL2Tokenizer
#include "chem/perception/qzaromodel.h"        // for QZChem::QZAroModel
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZHasResidues

namespace QZChem {

namespace {

bool ReadMOL2(qzmolistream& ims, QZMolBase& mol, uint32_t flavor) {
  return QZReadMOL2(ims, mol, (flavor & QZIFlavor::MOL2::ExplicitHydrogens) != 0);
}

bool ReadMOL2H(qzmolistream& ims, QZMolBase& mol, uint32_t) {
  return QZReadMOL2(ims, mol, true);
}

// Tripos atom types name aromatic atoms by the Tripos model; the steps run in this order so that
// names and types follow the final atom order.
uint32_t PrepareForWriter(qzmolostream&, QZMolBase& mol, uint32_t flavor) {
  using namespace QZOFlavor::MOL2;
  QZApplyAromaticityStep(mol, flavor, QZAroModel::Tripos);
  if ((flavor & OrderAtoms) && QZHasResidues(mol)) QZOrderAtomsForMOL2(mol);
  if (flavor & AtomTypes) QZAssignTriposAtomTypeNames(mol);  // untyped atoms stay "Du"
  if (flavor & BondTypes) QZAssignTriposBondTypeNames(mol);
  if (flavor & AtomNames) QZAssignUniqueAtomNames(mol);
  return flavor;
}

bool WriteMOL2(qzmolostream& oms, QZMolBase& mol, uint32_t flavor) {
  using namespace QZOFlavor::MOL2;
  return QZWriteMOL2(oms, mol, (flavor & SingleSubstructure) != 0);
}

constexpr QZFormatRow MOL2Row(const char* name, QZFormatReader read,
                              bool (*acceptsInput)(uint32_t), bool (*acceptsOutput)(uint32_t)) {
  QZFormatRow row;
  row.name = name;
  row.acceptsInput = acceptsInput;
  row.acceptsOutput = acceptsOutput;
  row.read = read;
  row.tokenizer = QZMakeTokenizer<QZMOL2Tokenizer>;
  row.prepare = PrepareForWriter;
  row.write = WriteMOL2;
  row.placesAtoms = true;
  // The bond type column is read as a digit up to 4 (5 and above would read as single bonds).
  row.largestBondOrder = 4;
  return row;
}

// Types, names and residue order written by default; format 7 reads the hydrogens as given.
constexpr uint32_t kDefaultWriterBits = QZOFlavor::MOL2::AtomTypes | QZOFlavor::MOL2::BondTypes |
                                        QZOFlavor::MOL2::AtomNames | QZOFlavor::MOL2::OrderAtoms;

constexpr QZFormatRow kMOL2Row = [] {
  QZFormatRow row = MOL2Row("mol2", ReadMOL2, QZAcceptsFormatBits<QZIFlavor::MOL2::ReaderBits>,
                            QZAcceptsFormatBits<QZOFlavor::MOL2::WriterBits>);
  row.defaultInput = QZFlavor::PerceiveRings;
  row.defaultOutput = QZFlavor::PerceiveRings | kDefaultWriterBits;
  return row;
}();
constexpr QZFormatRow kMOL2HRow = [] {
  QZFormatRow row = MOL2Row("mol2h", ReadMOL2H, QZAcceptsFormatBits<QZIFlavor::MOL2::ReaderBitsH>,
                            QZAcceptsFormatBits<QZOFlavor::MOL2::WriterBitsH>);
  row.defaultInput = QZFlavor::PerceiveRings | QZIFlavor::MOL2::ExplicitHydrogens;
  row.defaultOutput = QZFlavor::PerceiveRings | kDefaultWriterBits | QZOFlavor::MOL2::AllHydrogens;
  return row;
}();

[[maybe_unused]] const bool kRegistered = [] {
  QZRegisterFormatRow(kMOL2Row);
  return QZRegisterFormatRow(kMOL2HRow);
}();

}  // namespace

}  // namespace QZChem

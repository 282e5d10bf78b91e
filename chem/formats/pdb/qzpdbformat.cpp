// The row of the PDB format (format 3): the reader with the perception its flavor asks for, and the
// residues, atom order and hydrogen atoms the writer needs.
#include <memory>  // for std::unique_ptr

#include "chem/formats/pdb/qzpdbflavors.h"               // for QZChem::QZIFlavor::PDB, QZOFlavor::PDB
#include "chem/formats/pdb/qzpdbhydrogens.h"             // for QZChem::QZPDBMakeHydrogensExplicit
#include "chem/formats/pdb/qzpdbperception.h"            // for QZChem::QZPerceiveAfterPDBRead
#include "chem/formats/pdb/qzpdbreader.h"                // for QZChem::QZReadPDB
#include "chem/formats/pdb/qzpdbtokenizer.h"             // for QZChem::QZPDBTokenizer
#include "chem/formats/pdb/qzpdbwriter.h"                // for QZChem::QZWritePDB
#include "chem/formats/qzwriteresidues.h"                // for QZChem::QZOrderOrPerceiveResidues
#include "chem/io/qzformat.h"                            // for QZChem::QZFlavor
#include "chem/io/qzformatrow.h"                         // for QZChem::QZFormatRow, QZRegisterFormatRow
#include "chem/io/qztokenizer.h"                         // for QZChem::QZPDBTokenizer
#include "chem/model/qzatombase.h"                       // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"                        // for QZChem::QZMolBase
#include "chem/perception/residue/qzresidue.h"           // for QZChem::QZClearResidues, ...
#include "chem/perception/residue/qzresidueatomorder.h"  // for QZChem::QZOrderAtomsByResidue
#include "foundation/qziterhandle.h"                     // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

// The most atoms a PDB record can number.
constexpr uint32_t kMaxPDBAtoms = 99999;

bool ReadPDB(qzmolistream& ims, QZMolBase& mol, uint32_t flavor) {
  return QZReadPDB(ims, mol, flavor & QZIFlavor::PDB::ReaderBits);
}

// The reader reads on past records without atoms and returns false when no atom came (a header
// without coordinates, the CONECT, MASTER and END records after the last model). That is the end
// of the molecules, not a failed record; a file with no atom at all is reported when the input
// ends (qzmolistream::ReportEndOfInput).
bool NoRecordWithoutAtoms(qzmolistream&) { return false; }

std::unique_ptr<QZTokenizerBase> MakeTokenizer(uint32_t flags) {
  return std::make_unique<QZPDBTokenizer>(flags);
}

// Whether no atom lies in a standard polymer residue: a small molecule (or several), heterogens
// or residues of other names, none of whose bond orders follow from its names. An atom without a
// residue record, beside atoms that have one, lies in none.
bool NoPolymerResidue(const QZMolBase& mol) {
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (!QZAtomHasResidueData(**atom)) continue;
    const QZResidue residue = QZGetAtomResidue(**atom);
    if (!residue.HetAtom && (QZIsPDBAminoAcid(residue.Name) || QZIsPDBNucleotide(residue.Name))) {
      return false;
    }
  }
  return true;
}

// Residues and atom order as the flavor asks; the result is the flavor the writer gets. Implicit
// hydrogens that a reader would not count again, and those of a drawn molecule that it would not
// complete from charges, become atoms first (named and placed as the molecule's other hydrogens),
// so that the file keeps them.
uint32_t PrepareForWriter(qzmolostream&, QZMolBase& mol, uint32_t flavor) {
  using namespace QZOFlavor::PDB;
  const bool drawn = !QZHasResidues(mol);
  QZPDBMakeHydrogensExplicit(mol);
  const bool flat = mol.GetDimension() < 3;
  if ((flavor & QZFlavor::FormatBits) == Default) {
    QZOrderOrPerceiveResidues(mol);
    // The default write states every element and charge in columns 77-80: atom names of
    // molecules from other formats cannot carry them, and the reader keeps stated charges. The
    // bond orders of a small molecule are its chemistry, which its geometry alone may not tell
    // (a guanidinium drawn as a carbenium, the P=O of a phosphate bound to a metal): they are
    // listed as repeated CONECT partners, which the reader (and RDKit) read as orders.
    const uint32_t orders = flat || NoPolymerResidue(mol) ? BondOrders : 0;
    // A drawn molecule in which residue perception found amino acids or nucleotides (glycine
    // from a SMILES) has its charges drawn too: every bond is listed, as a reader keeps the
    // charges of polymer residues whose atoms the records all name, where it would give a
    // residue of an entry the charges of neutral pH (glycine as a zwitterion).
    const uint32_t drawnBonds = drawn ? CONECTAll | BondOrders : 0;
    return (flat ? Default | WriterBitsFlat : Default) | orders | drawnBonds | ChargeColumn;
  }
  if (flavor & PerceiveResidues) {
    QZPerceiveResiduesUnlessPresent(mol, QZAllResidueFields);
  } else if (flavor & ClearResidues) {
    QZClearResidues(mol);
  }
  if (flavor & OrderAtomsByResidue) QZOrderAtomsByResidue(mol);
  if (flavor & WriterBits) return flavor & WriterBits;
  return (flavor & RenameNonCompliant) | (flat ? WriterBitsFlat : WriterBits3D);
}

constexpr QZFormatRow kPDBRow = [] {
  QZFormatRow row;
  row.name = "pdb";
  row.acceptsInput = QZAcceptsAnyFlavor;
  // The writer takes no aromaticity model.
  row.acceptsOutput = QZAcceptsOnlyBits<QZFlavor::FormatBits>;
  row.defaultInput = QZFlavor::PerceiveRings | QZIFlavor::PDB::Default;
  row.defaultOutput = QZFlavor::PerceiveRings | QZOFlavor::PDB::Default;
  row.read = ReadPDB;
  row.recordAhead = NoRecordWithoutAtoms;
  row.perceive = QZPerceiveAfterPDBRead;
  row.tokenizer = MakeTokenizer;
  row.prepare = PrepareForWriter;
  row.write = QZWritePDB;
  row.placesAtoms = true;
  row.atomLimit = kMaxPDBAtoms;
  row.tooManyAtoms = QZWriteResult::TooManyAtomsForPDB;
  row.writerFailed = QZWriteResult::PDBWriterFailed;
  return row;
}();

[[maybe_unused]] const bool kRegistered = QZRegisterFormatRow(kPDBRow);

}  // namespace

}  // namespace QZChem

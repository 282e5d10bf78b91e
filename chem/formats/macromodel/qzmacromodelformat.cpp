// The row of the MacroModel format (format 15): the reader, formal charges after it when asked,
// residues and MacroModel types before the writer, and the writer, which writes hydrogens as atoms.
#include "chem/formats/macromodel/qzmacromodel.h"       // for QZChem::QZReadMacroModel, ...
#include "chem/formats/macromodel/qzmacromodelflavors.h"    // for QZChem::QZIFlavor::MMOD, ...
#include "chem/formats/macromodel/qzmacromodeltokenizer.h"  // for QZChem::QZMMODTokenizer
#include "chem/formats/macromodel/qzmacromodeltypes.h"  // for QZChem::QZAssignMacroModelAtomTypes
#include "chem/formats/qzwriteresidues.h"     // for QZChem::QZPerceiveResiduesUnlessPresent
#include "chem/io/qzformatrow.h"              // for QZChem::QZFormatRow, QZRegisterFormatRow
#include "chem/io/qztokenizer.h"              // for QZChem::QZMMODTokenizer
#include "chem/model/qzatombase.h"            // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"       // for QZChem::QZGraphMolecule
#include "chem/perception/qzexplicithydrogens.h"  // for QZChem::QZAddExplicitHydrogens
#include "chem/perception/qzformalcharges.h"  // for QZChem::QZAssignFormalChargesFromValence
#include "foundation/qziterhandle.h"              // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

bool ReadMacroModel(qzmolistream& ims, QZMolBase& mol, uint32_t) {
  return QZReadMacroModel(ims, mol);
}

// The residue columns are written from the residues; the types are assigned when asked, else
// the types the atoms hold are written.
uint32_t PrepareForWriter(qzmolostream&, QZMolBase& mol, uint32_t flavor) {
  QZPerceiveResiduesUnlessPresent(mol, 0);
  if (flavor & QZOFlavor::MMOD::AssignAtomTypes) QZAssignMacroModelAtomTypes(mol);
  return flavor;
}

bool HasImplicitHydrogens(const QZMolBase& mol) {
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->GetImplicitHCount() != 0) return true;
  }
  return false;
}

// With types assigned, implicit hydrogens are written as atoms (placed in a 3D molecule), typed
// on a copy: the all-atom types are those every reader of the format knows, and no type carries
// the hydrogens of P-H, Se-H, CH4 or a carbanion. Types held by the atoms are written as they are.
bool WriteMacroModel(qzmolostream& oms, QZMolBase& mol, uint32_t flavor) {
  if (!(flavor & QZOFlavor::MMOD::AssignAtomTypes) || !HasImplicitHydrogens(mol)) {
    return QZWriteMacroModel(oms, mol);
  }
  QZGraphMolecule allAtoms(mol);
  QZAddExplicitHydrogens(allAtoms, false, true);
  QZAssignMacroModelAtomTypes(allAtoms);
  return QZWriteMacroModel(oms, allAtoms);
}

void PerceiveAfterRead(const qzmolistream&, QZMolBase& mol, uint32_t flavor) {
  if (flavor & QZIFlavor::MMOD::PerceiveFormalCharges) QZAssignFormalChargesFromValence(mol);
}

constexpr QZFormatRow kMacroModelRow = [] {
  QZFormatRow row;
  row.name = "macromodel";
  row.defaultInput = QZFlavor::PerceiveRings;
  row.defaultOutput = QZFlavor::PerceiveRings | QZOFlavor::MMOD::AssignAtomTypes;
  row.acceptsInput = QZAcceptsFormatBits<QZIFlavor::MMOD::PerceiveFormalCharges>;
  row.acceptsOutput = QZAcceptsOnlyBits<QZOFlavor::MMOD::AssignAtomTypes>;
  row.read = ReadMacroModel;
  row.perceive = PerceiveAfterRead;
  row.tokenizer = QZMakeTokenizer<QZMMODTokenizer>;
  row.prepare = PrepareForWriter;
  row.write = WriteMacroModel;
  row.placesAtoms = true;
  row.atomLimit = QZMacroModelMaxAtoms;
  return row;
}();

[[maybe_unused]] const bool kRegistered = QZRegisterFormatRow(kMacroModelRow);

}  // namespace

}  // namespace QZChem

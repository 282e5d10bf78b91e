// Helpers of the CIF tests: messages recorded at debug level, molecules read from CIF text through
// a molecule stream, atoms by position, and a small molecule of two residues for the writers.
#ifndef QZ_TESTS_CHEM_FORMATS_CIF_QZCIFTESTING_H
#define QZ_TESTS_CHEM_FORMATS_CIF_QZCIFTESTING_H

#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/formats/dispatch/qzreadmolecule.h"  // for QZChem::QZReadMoleculeLoop
#include "chem/io/qzformat.h"                      // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                   // for QZChem::qzmolistream
#include "chem/model/qzatombase.h"                 // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"            // for QZChem::QZGraphMolecule
#include "chem/model/qzmolbase.h"                  // for QZChem::QZMolBase
#include "chem/model/qzmolfactory.h"               // for QZChem::QZNewMolBase
#include "foundation/qzerrorhandler.h"             // for QZSystem::QZErrorHandler
#include "foundation/qzerrorhandlerimpl.h"         // for QZSystem::QZErrorLevel
#include "chem/perception/residue/qzresidue.h"     // for QZChem::QZResidue
#include "foundation/qziterhandle.h"               // for QZSystem::QZIterHandle
#include "tests/foundation/qzerrortesting.h"       // for QZErrorTesting::RecordingHandler

namespace QZCIFTesting {

// Records every message, debug ones included, for its scope.
class DebugRecording {
 public:
  DebugRecording() : scoped_(handler_), level_(QZSystem::QZErrorHandler::GetLevel()) {
    QZSystem::QZErrorHandler::SetLevel(QZSystem::QZErrorLevel::Debug);
  }
  ~DebugRecording() { QZSystem::QZErrorHandler::SetLevel(level_); }
  bool Has(const std::string& part) const { return handler_.Has(part); }
  std::vector<std::string> Texts() const { return handler_.Texts(); }
  // How many messages hold part.
  size_t Count(const std::string& part) const {
    size_t count = 0;
    for (const std::string& text : Texts()) count += text.find(part) != std::string::npos;
    return count;
  }

 private:
  QZErrorTesting::RecordingHandler handler_;
  QZErrorTesting::ScopedHandler scoped_;
  uint32_t level_;
};

// Every molecule the read loop gives for text in format (26 unless given), with flavor as that
// format's word when it is not 0.
inline std::vector<std::unique_ptr<QZChem::QZMolBase>> ReadAll(
    const std::string& text, uint32_t format = QZChem::QZFormat::MMCIF, uint32_t flavor = 0) {
  QZChem::qzmolistream ims;
  ims.SetFormat(format);
  if (flavor != 0) ims.SetFlavor(format, flavor);
  ims.openstring(text);
  std::vector<std::unique_ptr<QZChem::QZMolBase>> mols;
  for (;;) {
    std::unique_ptr<QZChem::QZMolBase> mol(QZChem::QZNewMolBase(1));
    if (!QZChem::QZReadMoleculeLoop(ims, *mol)) break;
    mols.push_back(std::move(mol));
  }
  return mols;
}

inline std::vector<QZChem::QZAtomBase*> Atoms(const QZChem::QZMolBase& mol) {
  std::vector<QZChem::QZAtomBase*> atoms;
  for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    atoms.push_back(*atom);
  }
  return atoms;
}

// Two cysteine sulfurs 2.05 A apart at x, bonded across their residues, which the mmCIF writer
// makes a connection whose nearest image gemmi searches; the first residue is named first.
inline QZChem::QZGraphMolecule LinkedResidues(const std::string& first = "CYS", double x = 1.0) {
  QZChem::QZGraphMolecule mol;
  mol.SetTitle("linked");
  QZChem::QZAtomBase* sulfurs[2];
  for (int i = 0; i < 2; ++i) {
    QZChem::QZAtomBase* atom = mol.NewAtom(16u);
    atom->SetName(" SG ");
    const float xyz[3] = {static_cast<float>(x + 2.05 * i), 2.0f, 3.0f};
    mol.SetCoords(atom, xyz);
    QZChem::QZResidue record;
    record.Name = i == 0 ? first : "CYS";
    record.ResidueNumber = i + 1;
    record.ChainId = "A";
    QZChem::QZSetAtomResidue(*atom, record);
    sulfurs[i] = atom;
  }
  mol.NewBond(sulfurs[0], sulfurs[1], 1);
  return mol;
}

}  // namespace QZCIFTesting

#endif

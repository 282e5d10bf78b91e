// libFuzzer target over the FASTA reader: the first byte chooses which bracketed fields a sequence
// may hold (registered custom residues, SMILES residues), the rest is the file. Every record read
// through the molecule stream is written as FASTA and the text read again; a crash, a hang or a
// sanitizer report is a finding. One custom residue, "BAL", is registered, so that bracketed names
// reach the registry's residues and not only its misses.
#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t, uint32_t
#include <string>   // for std::string

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/formats/fasta/qzcustomresidue.h"     // for QZChem::QZRegisterCustomResidue
#include "chem/formats/fasta/qzfastaflavors.h"      // for QZChem::QZIFlavor::FASTA
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat, QZFlavor
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/model/qzatombase.h"                  // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "chem/smiles/qzsmilesparse.h"              // for QZChem::QZParseSmiles
#include "foundation/qzerrorhandler.h"              // for QZSystem::QZErrorHandler
#include "foundation/qzerrorhandlerimpl.h"          // for QZSystem::QZErrorLevel
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle

namespace {

// Beta-alanine, entered at its nitrogen and left from its carbonyl carbon.
void RegisterBetaAlanine() {
  QZChem::QZGraphMolecule residue;
  if (!QZChem::QZParseSmiles(residue, "NCC[C]=O", false, false)) return;
  QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(residue.GetAtoms());
  QZChem::QZAtomBase* nitrogen = *atom;
  for (int i = 0; i < 3; ++i) ++atom;
  QZChem::QZRegisterCustomResidue("BAL", residue, nitrogen, *atom);
}

void ReadBack(const std::string& text, uint32_t flavor) {
  QZChem::qzmolistream ims;
  ims.openstring(text);
  ims.SetFormat(QZChem::QZFormat::FASTA);
  ims.SetFlavor(QZChem::QZFormat::FASTA, flavor);
  QZChem::QZGraphMolecule again;
  while (QZChem::QZReadMoleculeLoop(ims, again)) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QZSystem::QZErrorHandler::GetImpl().SetErrorsFatal(false);
  QZSystem::QZErrorHandler::SetLevel(QZSystem::QZErrorLevel::Silent);
  RegisterBetaAlanine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint32_t format = QZChem::QZFormat::FASTA;
  const uint32_t flavor = (QZChem::QZGetDefaultFlavor(format) & ~QZChem::QZFlavor::FormatBits) |
                          (data[0] & QZChem::QZIFlavor::FASTA::ReaderBits);
  QZChem::qzmolistream ims;
  ims.openstring(data + 1, size - 1);
  ims.SetFormat(format);
  if (!ims.SetFlavor(format, flavor)) return 0;
  QZChem::QZGraphMolecule mol;
  while (QZChem::QZReadMoleculeLoop(ims, mol)) {
    QZChem::qzmolostream oms;
    oms.openstring();
    oms.SetFormat(format);
    QZChem::QZWriteMoleculeByFormat(oms, mol);
    ReadBack(oms.GetString(), flavor);
  }
  return 0;
}

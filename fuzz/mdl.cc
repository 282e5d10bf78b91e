// libFuzzer target over the MDL reader and writer: the first byte chooses the format (molfile, SD
// or RD file) and the MDL input flavor bits, the rest is the file. Every record is read through the
// molecule stream, walked as a consumer would (atoms, bonds, SD items, stereo groups), given wedge
// and hash marks chosen from its atom stereo when it is 2D, and written as an SD record; a crash,
// a hang or a sanitizer report is a finding.
#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string

#include "chem/formats/dispatch/qzreadmolecule.h"  // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/formats/mdl/qzmdlflavors.h"  // for QZChem::QZIFlavor::MDL
#include "chem/formats/mdl/qzmdlwedgeperception.h"  // for QZChem::QZMDLPerceiveBondStereo
#include "chem/formats/mdl/qzmdlparity.h"          // for QZChem::QZGetMDLChiralFlag
#include "chem/io/qzformat.h"                      // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                   // for QZChem::qzmolistream
#include "chem/model/qzatombase.h"                 // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                 // for QZChem::QZBondBase
#include "chem/model/qzgroup.h"                    // for QZChem::QZGroupBase
#include "chem/model/qzmolbase.h"                  // for QZChem::QZMolBase
#include "chem/model/qzmolfactory.h"               // for QZChem::QZNewMolBase
#include "chem/model/qzsddata.h"                   // for QZChem::QZGetSDDataPairs
#include "foundation/qzerrorhandler.h"             // for QZSystem::QZErrorHandler
#include "foundation/qzerrorhandlerimpl.h"         // for QZSystem::QZErrorLevel
#include "foundation/qziterhandle.h"               // for QZSystem::QZIterHandle

using QZSystem::QZIterHandle;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // As in the Python module, reported problems must not end the process, and printing them would
  // drown the fuzzer's output.
  QZSystem::QZErrorHandler::GetImpl().SetErrorsFatal(false);
  QZSystem::QZErrorHandler::SetLevel(QZSystem::QZErrorLevel::Silent);
  return 0;
}

namespace {

// Touches what a reader leaves on the molecule, so that a dangling atom or a bad count shows.
size_t Walk(const QZChem::QZMolBase& mol) {
  size_t seen = QZChem::QZGetMDLChiralFlag(mol) ? 1 : 0;
  for (QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    seen += atom->GetAtomicNum() + atom->GetImplicitHCount() + atom->GetIsotope();
  }
  for (QZIterHandle<QZChem::QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    seen += bond->GetOrder() + bond->GetBgn()->GetIdx() + bond->GetEnd()->GetIdx();
  }
  for (QZIterHandle<QZChem::QZSDDataPair> pair(QZChem::QZGetSDDataPairs(mol)); pair; ++pair) {
    seen += pair->key.size() + pair->value.size();
  }
  for (QZIterHandle<QZChem::QZGroupBase> group(mol.GetGroups()); group; ++group) {
    seen += group->NumAtoms();
  }
  return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const uint32_t kFormats[] = {QZChem::QZFormat::MDL, QZChem::QZFormat::SDF,
                                      QZChem::QZFormat::RDF};
  const uint32_t format = kFormats[(data[0] >> 4) % 3];
  QZChem::qzmolistream in;
  using namespace QZChem::QZIFlavor::MDL;
  const uint32_t bits = data[0] & (FixWedges | NoV3000StereoGroup | KeepEmpty | V2000StereoGroup);
  if (!in.SetFormat(format) || !in.SetFlavor(format, QZChem::QZFlavor::PerceiveRings | bits)) {
    return 0;
  }
  if (!in.openstring(data + 1, size - 1)) return 0;
  std::unique_ptr<QZChem::QZMolBase> mol(QZChem::QZNewMolBase(1));
  volatile size_t seen = 0;
  QZChem::qzmolostream out;
  if (!out.SetFormat(QZChem::QZFormat::SDF) || !out.openstring()) return 0;
  while (QZChem::QZReadMoleculeLoop(in, *mol)) {
    seen = seen + Walk(*mol);
    if (mol->GetDimension() == 2) QZChem::QZMDLPerceiveBondStereo(*mol);
    QZChem::QZWriteMoleculeByFormat(out, *mol);
  }
  seen = seen + out.GetString().size();
  return 0;
}

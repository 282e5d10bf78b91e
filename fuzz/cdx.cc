// libFuzzer target over the CDX reader, its record splitter and title scan, and the writer: the
// first byte's low bit chooses whether abbreviations are expanded, the rest is the file. Every
// document is read through the molecule stream, walked as a consumer would, written as CDX and
// read back; the input is also cut into records whose titles are scanned. A crash, a hang, a
// sanitizer report or a huge allocation is a finding.
#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string

#include "chem/formats/cdx/qzcdxrecord.h"           // for QZChem::QZCDXTokenizer
#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/model/qzatombase.h"                  // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                  // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"                   // for QZChem::QZMolBase
#include "chem/model/qzmolfactory.h"                // for QZChem::QZNewMolBase
#include "foundation/qzerrorhandler.h"              // for QZSystem::QZErrorHandler
#include "foundation/qzerrorhandlerimpl.h"          // for QZSystem::QZErrorLevel
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle
#include "foundation/qzsstream.h"                   // for QZPlatform::qzisstream

using QZSystem::QZIterHandle;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QZSystem::QZErrorHandler::GetImpl().SetErrorsFatal(false);
  QZSystem::QZErrorHandler::SetLevel(QZSystem::QZErrorLevel::Silent);
  return 0;
}

namespace {

// Touches what the reader leaves on the molecule, so that a dangling atom or a bad count shows.
size_t Walk(const QZChem::QZMolBase& mol) {
  size_t seen = 0;
  for (QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    float xyz[3];
    mol.GetCoords(*atom, xyz);
    seen += atom->GetAtomicNum() + atom->GetImplicitHCount() + atom->GetIsotope() +
            (xyz[0] > 0.0f);
  }
  for (QZIterHandle<QZChem::QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    seen += bond->GetOrder() + bond->GetBgn()->GetIdx() + bond->GetEnd()->GetIdx();
  }
  return seen;
}

// Reads every document of data; writes each one to out when out is given.
size_t ReadAll(const std::string& data, uint32_t flavor, QZChem::qzmolostream* out) {
  QZChem::qzmolistream in;
  if (!in.SetFormat(QZChem::QZFormat::CDX) || !in.SetFlavor(QZChem::QZFormat::CDX, flavor) ||
      !in.openstring(data)) {
    return 0;
  }
  std::unique_ptr<QZChem::QZMolBase> mol(QZChem::QZNewMolBase(1));
  size_t seen = 0;
  while (QZChem::QZReadMoleculeLoop(in, *mol)) {
    seen += Walk(*mol);
    if (out) QZChem::QZWriteMoleculeByFormat(*out, *mol);
  }
  return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint32_t flavor = 0x4000u | (data[0] & 0x1u);
  const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  volatile size_t seen = 0;
  QZChem::qzmolostream out;
  if (!out.SetFormat(QZChem::QZFormat::CDX) || !out.openstring()) return 0;
  seen = seen + ReadAll(input, flavor, &out);
  seen = seen + ReadAll(out.GetString(), flavor, nullptr);

  QZPlatform::qzisstream records;
  if (records.OpenString(input)) {
    QZChem::QZCDXTokenizer tokenizer;
    while (std::unique_ptr<std::string> record = tokenizer.ReadRecord(records)) {
      seen = seen + tokenizer.GetTitle(*record).size();
    }
  }
  return 0;
}

// libFuzzer target over write-then-read-back: the first byte is the input format's id (any format
// the format table reads; other ids are passed over), the second its flavor bits, the rest is
// the file. Every molecule read
// is written in each format that can be written and read back (the formats of the writer
// round-trip tool, Maestro files included) and read back; a write reported Done whose read back
// differs from the molecule written, as far as the format keeps it, stops the run with both
// summaries, as does a crash, a hang or a sanitizer report.
#include <unistd.h>  // for getpid

#include <algorithm>  // for std::remove_if
#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t, uint32_t
#include <cstdio>   // for std::fprintf, std::remove
#include <cstdlib>  // for std::abort
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/formats/dispatch/qzreadmolecule.h"  // for QZChem::QZReadMoleculeLoop
#include "chem/formats/smiles/qzsmilesline.h"      // for QZChem::QZIFlavor::SMILES
#include "chem/io/qzformat.h"                      // for QZChem::QZFormat, QZIsReadableFormat
#include "chem/io/qzmolstream.h"                   // for QZChem::qzmolistream
#include "chem/model/qzgraphmolecule.h"            // for QZChem::QZGraphMolecule
#include "foundation/qzerrorhandler.h"             // for QZSystem::QZErrorHandler
#include "foundation/qzerrorhandlerimpl.h"         // for QZSystem::QZErrorLevel
#include "tests/tools/qzwritecomparison.h"         // for QZWriteComparison::Summary
#include "tests/tools/qzwritereadback.h"           // for QZWriteReadBack::WriteOne, ...

// maeparser leaks the table of a Maestro block whose value does not parse (the same hook as the
// Maestro tests and the round-trip tool); LeakSanitizer passes over allocations inside it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libmaeparser.so\n"; }

namespace {

namespace QZFormat = QZChem::QZFormat;
namespace QZIFlavor = QZChem::QZIFlavor;

// Molecules per input: enough for a second record, few enough to stay fast.
constexpr int kMaxMolecules = 3;

// The formats written and compared: those the round-trip tool reads back.
std::vector<uint32_t> ComparedFormats() {
  std::vector<uint32_t> formats;
  for (uint32_t format : QZWriteReadBack::WritableFormats()) {
    const bool readable = format == QZWriteComparison::kMaestro || QZChem::QZIsReadableFormat(format);
    if (readable && QZWriteComparison::KeepsOf(format)) {
      formats.push_back(format);
    }
  }
  return formats;
}

const std::vector<uint32_t>& WrittenFormats() {
  static const std::vector<uint32_t> formats = ComparedFormats();
  return formats;
}

// The compared property a difference names: "charges", "graph", "stereo", ...
std::string PropertyOf(const std::string& difference) {
  if (difference.rfind("wrote ", 0) != 0) return "";
  return difference.substr(6, difference.find(' ', 6) - 6);
}

// The first difference of two summaries; but a reader perceives charges from the bonds, so a read
// back that also differs in its bonds is reported by those, the cause.
std::string DifferenceOf(const std::vector<std::string>& wrote,
                         const std::vector<std::string>& read) {
  const std::string first = QZWriteComparison::FirstDifference(wrote, read);
  if (PropertyOf(first) != "charges") return first;
  auto withoutCharges = [](std::vector<std::string> lines) {
    auto charges = [](const std::string& line) { return line.rfind("charges ", 0) == 0; };
    lines.erase(std::remove_if(lines.begin(), lines.end(), charges), lines.end());
    return lines;
  };
  const std::string bonds =
      QZWriteComparison::FirstDifference(withoutCharges(wrote), withoutCharges(read));
  const std::string property = PropertyOf(bonds);
  return property == "connectivity" || property == "bonds" || property == "graph" ? bonds : first;
}

// The Maestro writer writes a named file: one per process.
const std::string& Scratch() {
  static const std::string path = "/tmp/qz_fuzz_roundtrip_" + std::to_string(::getpid()) + ".mae";
  return path;
}

void CheckRoundTrip(const QZChem::QZGraphMolecule& mol, uint32_t format) {
  const QZWriteReadBack::Written written = QZWriteReadBack::WriteOne(mol, format, Scratch());
  if (!written.done) return;
  const std::unique_ptr<QZChem::QZGraphMolecule> back =
      QZWriteReadBack::ReadBack(written, format, Scratch());
  // A loss the writer warned of, of a property the format cannot hold, is no fault.
  const QZWriteComparison::Keeps keeps = QZWriteComparison::WithoutWarnedLosses(
      *QZWriteComparison::KeepsOf(format, mol), written.message);
  const std::string difference =
      back ? DifferenceOf(QZWriteComparison::Summary(mol, keeps),
                          QZWriteComparison::Summary(*back, keeps))
           : "nothing read back";
  if (difference.empty()) return;
  std::fprintf(stderr, "format %u: written Done but read back differs: %s\nwritten:\n%s\n",
               format, difference.c_str(), written.bytes.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QZSystem::QZErrorHandler::GetImpl().SetErrorsFatal(false);
  QZSystem::QZErrorHandler::SetLevel(QZSystem::QZErrorLevel::Silent);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint32_t format = data[0];
  if (format == 0 || format >= QZFormat::MAXFORMAT || !QZChem::QZIsReadableFormat(format)) return 0;
  QZChem::qzmolistream ims;
  ims.openstring(data + 2, size - 2);
  ims.SetFormat(format);
  uint32_t flavor = data[1];
  // SMILES read without the Kekule step keeps the written bond classes as orders, a form for
  // callers that assign orders themselves; the writers take molecules with their orders assigned.
  if (format == QZFormat::SMI) flavor &= ~QZIFlavor::SMILES::SkipKekulization;
  ims.SetFlavor(format, flavor);
  QZChem::QZGraphMolecule mol;
  for (int i = 0; i < kMaxMolecules && QZChem::QZReadMoleculeLoop(ims, mol); ++i) {
    for (uint32_t written : WrittenFormats()) CheckRoundTrip(mol, written);
  }
  std::remove(Scratch().c_str());
  return 0;
}

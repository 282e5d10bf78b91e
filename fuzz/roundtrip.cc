// libFuzzer target over write-then-read-back: the first byte is the input format's id (any format
// the format table reads; other ids are passed over), the second its flavor bits, the rest is
// the file. Every molecule read
// is written in each format that can be written and read back (the formats of the writer
// round-trip tool, Maestro files included) and read back; a write reported Done whose read back
// differs from the molecule written, as far as the format keeps it, stops the run with both
// summaries, as does a crash, a hang or a sanitizer report.
#include <unistd.h>  // for getpid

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
#include "chem/model/qzatombase.h"                 // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"            // for QZChem::QZGraphMolecule
#include "foundation/qzerrorhandler.h"             // for QZSystem::QZErrorHandler
#include "foundation/qzerrorhandlerimpl.h"         // for QZSystem::QZErrorLevel
#include "foundation/qziterhandle.h"               // for QZSystem::QZIterHandle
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

// The compared property a difference names ("charges", "graph", "stereo", ...) and its two sides.
struct Sides {
  std::string property;
  std::string wrote;
  std::string read;
};

Sides SidesOf(const std::string& difference) {
  const size_t bar = difference.find(" | read ");
  if (difference.rfind("wrote ", 0) != 0 || bar == std::string::npos) return {};
  const std::string wrote = difference.substr(6, bar - 6);
  const std::string read = difference.substr(bar + 8);
  const size_t space = wrote.find(' ');
  return {wrote.substr(0, space), wrote.substr(space + 1), read.substr(read.find(' ') + 1)};
}

std::string Without(std::string text, const std::string& characters) {
  std::string kept;
  for (char c : text) {
    if (characters.find(c) == std::string::npos) kept += c;
  }
  return kept;
}

// What the formats cannot hold, which would stop every run at once. PDB keeps no hydrogen
// counts: where a residue states no charge, the reader perceives hydrogens and charges again from
// the atoms and bonds, and so charges an atom that a read without that perception left neutral
// (the writer refuses the bare atoms; a lone NH3 reads back as ammonium). No
// PDB record says that an atom has no bonds, so distances join it. MacroModel and MOL2, whose atom
// stereo is the coordinates', may give a centre of almost no volume either hand once its
// coordinates are rounded to the record's decimals.
bool IsKnownFault(uint32_t format, const QZChem::QZGraphMolecule& mol,
                  const std::string& difference) {
  const Sides sides = SidesOf(difference);
  if (format == QZFormat::PDB) {
    if (sides.property == "charges") return true;
    if (sides.property != "connectivity") return false;
    for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
      if (atom->GetDegree() == 0) return true;
    }
    return false;
  }
  const bool handOnly =
      sides.property == "stereo" && Without(sides.wrote, "@") == Without(sides.read, "@");
  return (format == QZFormat::MOL2 || format == QZFormat::MOL2H || format == QZFormat::MMOD) &&
         handOnly;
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
      back ? QZWriteComparison::FirstDifference(QZWriteComparison::Summary(mol, keeps),
                                                QZWriteComparison::Summary(*back, keeps))
           : "nothing read back";
  if (difference.empty() || IsKnownFault(format, mol, difference)) return;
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

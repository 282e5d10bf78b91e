/*
 * Reads up to a given number of molecules from a file into separately owned objects. ReadFile
 * installs a recording error handler, then picks the reader by the file name's ending alone, not
 * by content.
 */
#include "tests/tools/qzfilemolecules.h"

#include <cstring>    // for std::strlen
#include <exception>  // for std::exception

#include "chem/formats/dispatch/qzreadmolecule.h"  // for QZChem::QZReadMoleculeLoop
#include "chem/io/qzmolstream.h"                   // for QZChem::qzmolistream
#include "maestro/qzmaestroreader.h"               // for QZMaestro::QZMaestroReader
#include "tests/foundation/qzerrortesting.h"       // for QZErrorTesting::RecordingHandler

namespace QZFileMolecules {

bool IsMaestroName(const std::string& path) {
  for (const char* end : {".mae", ".maegz", ".mae.gz"}) {
    const size_t n = std::strlen(end);
    // The strict size test keeps the subtraction from wrapping and rejects a bare ".mae"; "a.mae"
    // (5 > 4) passes.
    if (path.size() > n && path.compare(path.size() - n, n, end) == 0) return true;
  }
  return false;
}

Molecules ReadMaestro(const std::string& path, size_t most) {
  Molecules molecules;
  try {
    // Constructed inside the try, so an exception here returns an empty list.
    QZMaestro::QZMaestroReader reader(path);
    while (molecules.size() < most) {
      auto mol = std::make_unique<QZChem::QZGraphMolecule>();
      if (!reader.Read(*mol)) break;
      molecules.push_back(std::move(mol));
    }
  } catch (const std::exception&) {
    // The entries before the one that failed are kept.
  }
  return molecules;
}

Molecules ReadFile(const std::string& path, size_t most) {
  // Declared before installed, so destroyed after it.
  QZErrorTesting::RecordingHandler quiet;
  QZErrorTesting::ScopedHandler installed(quiet);
  if (IsMaestroName(path)) return ReadMaestro(path, most);
  Molecules molecules;
  QZChem::qzmolistream ims;
  // An unopened file gives the same empty list as one without molecules.
  if (!ims.open(path.c_str())) return molecules;
  while (molecules.size() < most) {
    auto mol = std::make_unique<QZChem::QZGraphMolecule>();
    if (!QZChem::QZReadMoleculeLoop(ims, *mol)) break;
    molecules.push_back(std::move(mol));
  }
  return molecules;
}

}  // namespace QZFileMolecules

// Test helper: one molecule written to a string in a format, with the warnings the write gave,
// for the tests of what a writer says when the format cannot hold part of the molecule.
#ifndef QZ_TESTS_CHEM_FORMATS_QZWRITEWARNINGS_H
#define QZ_TESTS_CHEM_FORMATS_QZWRITEWARNINGS_H

#include <algorithm>  // for std::count_if
#include <cstdint>    // for uint32_t
#include <string>     // for std::string
#include <vector>     // for std::vector

#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMolecule
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolostream
#include "chem/model/qzmcmolbase.h"                 // for QZChem::QZMCMolBase
#include "tests/foundation/qzerrortesting.h"        // for QZErrorTesting::RecordingHandler

namespace QZWriteWarnings {

struct Write {
  uint32_t result = QZChem::QZWriteResult::NotWritable;  // of QZWriteMolecule
  std::string text;
  std::vector<std::string> warnings;

  // How many warnings hold part.
  long Count(const std::string& part) const {
    return std::count_if(warnings.begin(), warnings.end(), [&part](const std::string& warning) {
      return warning.find(part) != std::string::npos;
    });
  }
};

inline Write WriteRecorded(QZChem::QZMCMolBase& mol, uint32_t format) {
  Write write;
  QZChem::qzmolostream out;
  if (!out.SetFormat(format) || !out.openstring()) return write;
  QZErrorTesting::RecordingHandler handler;
  {
    QZErrorTesting::ScopedHandler scope(handler);
    write.result = QZChem::QZWriteMolecule(out, mol);
  }
  write.text = out.GetString();
  write.warnings = handler.Texts();
  return write;
}

}  // namespace QZWriteWarnings

#endif

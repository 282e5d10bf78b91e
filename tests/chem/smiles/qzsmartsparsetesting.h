// Test helpers for the SMARTS parser: a parse into a fresh query with its warnings recorded, and
// the query's atoms and bonds in creation order.
#ifndef QZ_TESTS_CHEM_SMILES_QZSMARTSPARSETESTING_H
#define QZ_TESTS_CHEM_SMILES_QZSMARTSPARSETESTING_H

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/model/qzatombase.h"            // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"            // for QZChem::QZBondBase
#include "chem/model/qzmolfactory.h"          // for QZChem::QZNewQMolBase
#include "chem/model/qzqmolbase.h"            // for QZChem::QZQMolBase
#include "chem/smiles/qzsmartsparse.h"        // for QZChem::QZParseSmarts
#include "tests/foundation/qzerrortesting.h"  // for QZErrorTesting::RecordingHandler

namespace QZSmartsParseTesting {

struct SmartsResult {
  bool ok;
  std::vector<std::string> warnings;  // the texts handed to the error handler, in order
};

// Parses into query (which may already hold atoms) with the handler recording.
inline SmartsResult ParseInto(QZChem::QZQMolBase& query, const char* text, unsigned flags = 0) {
  QZErrorTesting::RecordingHandler handler;
  SmartsResult result{false, {}};
  {
    QZErrorTesting::ScopedHandler scope(handler);
    result.ok = QZChem::QZParseSmarts(query, text, flags);
  }
  for (const QZErrorTesting::Message& message : handler.Messages()) {
    result.warnings.push_back(message.text);
  }
  return result;
}

inline std::unique_ptr<QZChem::QZQMolBase> NewQuery() {
  return std::unique_ptr<QZChem::QZQMolBase>(QZChem::QZNewQMolBase(1));
}

// The three report lines for a failure at column caret of text.
inline std::vector<std::string> Report(const std::string& text, size_t caret) {
  return {"Unable to parse SMARTS", text, std::string(caret, ' ') + "^"};
}

}  // namespace QZSmartsParseTesting

#endif

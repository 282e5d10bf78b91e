// Test helpers for the SMILES writer: a write with its warnings recorded, and a parse of the
// text followed by a write.
#ifndef QZ_TESTS_CHEM_SMILES_QZSMILESWRITETESTING_H
#define QZ_TESTS_CHEM_SMILES_QZSMILESWRITETESTING_H

#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzgraphmolecule.h"         // for QZChem::QZGraphMolecule
#include "chem/smiles/qzsmileswriter.h"         // for QZChem::QZCreateSmilesString
#include "tests/chem/smiles/qzsmilestesting.h"  // for QZSmilesTesting::Parse
#include "tests/foundation/qzerrortesting.h"    // for QZErrorTesting::RecordingHandler

namespace QZSmilesWriteTesting {

struct WriteResult {
  bool ok;
  std::string text;
  std::vector<std::string> warnings;  // the texts handed to the error handler, in order
};

inline WriteResult Write(const QZChem::QZMolBase& mol, uint32_t flavor,
                         QZChem::QZSmilesAtomPair* pairs = nullptr) {
  QZErrorTesting::RecordingHandler handler;
  WriteResult result{false, "not written", {}};
  {
    QZErrorTesting::ScopedHandler scope(handler);
    result.ok = QZChem::QZCreateSmilesString(result.text, mol, flavor, pairs);
  }
  for (const QZErrorTesting::Message& message : handler.Messages()) {
    result.warnings.push_back(message.text);
  }
  return result;
}

// The text written for the molecule read from smiles (read with the extension switched on);
// "parse failed" when the input is refused.
inline std::string Rewrite(const char* smiles, uint32_t flavor) {
  QZChem::QZGraphMolecule mol;
  if (!QZSmilesTesting::Parse(mol, smiles, QZSmilesTesting::Extended()).ok) return "parse failed";
  return Write(mol, flavor).text;
}

// One case of a table: the text written for the molecule read from smiles under flavor.
struct TextRow {
  const char* smiles;
  uint32_t flavor;
  const char* expected;
};

// Each row's text; with fixedPoint also that the text written again from what the parser reads
// stays the same (not so for input-order Kekule texts, whose double bonds move with the order).
inline void CheckRows(const std::vector<TextRow>& rows, bool fixedPoint = false) {
  for (const TextRow& row : rows) {
    SCOPED_TRACE(std::string(row.smiles) + " flavour " + std::to_string(row.flavor));
    const std::string text = Rewrite(row.smiles, row.flavor);
    EXPECT_EQ(text, row.expected);
    if (fixedPoint) {
      EXPECT_EQ(Rewrite(text.c_str(), row.flavor), text);
    }
  }
}

}  // namespace QZSmilesWriteTesting

#endif

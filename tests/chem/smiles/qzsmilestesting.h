// Test helpers for the SMILES parser: a parse with its warnings recorded, the option sets the
// tests use, and the molecule's atoms and bonds in creation order.
#ifndef QZ_TESTS_CHEM_SMILES_QZSMILESTESTING_H
#define QZ_TESTS_CHEM_SMILES_QZSMILESTESTING_H

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/model/qzatombase.h"            // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"            // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"             // for QZChem::QZMolBase
#include "chem/smiles/qzsmilesparse.h"        // for QZChem::QZParseSmiles, ...
#include "foundation/qziterhandle.h"          // for QZSystem::QZIterHandle
#include "tests/foundation/qzerrortesting.h"  // for QZErrorTesting::RecordingHandler

namespace QZSmilesTesting {

struct ParseResult {
  bool ok;
  std::vector<std::string> warnings;  // the texts handed to the error handler, in order
};

inline ParseResult Parse(QZChem::QZMolBase& mol, const char* text,
                         const QZChem::QZSmilesParseOptions& opts = {}) {
  QZErrorTesting::RecordingHandler handler;
  ParseResult result{false, {}};
  {
    QZErrorTesting::ScopedHandler scope(handler);
    result.ok = QZChem::QZParseSmiles(mol, text, opts);
  }
  for (const QZErrorTesting::Message& message : handler.Messages()) {
    result.warnings.push_back(message.text);
  }
  return result;
}

inline QZChem::QZSmilesParseOptions Strict() {
  QZChem::QZSmilesParseOptions opts;
  opts.strict = 1;
  return opts;
}

inline QZChem::QZSmilesParseOptions SkipKekule() {
  QZChem::QZSmilesParseOptions opts;
  opts.skipKekulization = 1;
  return opts;
}

inline QZChem::QZSmilesParseOptions Quiet() {
  QZChem::QZSmilesParseOptions opts;
  opts.quiet = 1;
  return opts;
}

inline QZChem::QZSmilesParseOptions Extended() {
  QZChem::QZSmilesParseOptions opts;
  opts.cxExtension = 1;
  return opts;
}

inline std::vector<QZChem::QZAtomBase*> Atoms(const QZChem::QZMolBase& mol) {
  std::vector<QZChem::QZAtomBase*> atoms;
  for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    atoms.push_back(*atom);
  }
  return atoms;
}

inline std::vector<QZChem::QZBondBase*> Bonds(const QZChem::QZMolBase& mol) {
  std::vector<QZChem::QZBondBase*> bonds;
  for (QZSystem::QZIterHandle<QZChem::QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    bonds.push_back(*bond);
  }
  return bonds;
}

inline std::vector<QZChem::QZAtomBase*> Neighbours(const QZChem::QZAtomBase& atom) {
  std::vector<QZChem::QZAtomBase*> neighbours;
  for (QZSystem::QZIterHandle<QZChem::QZAtomBase> nbr(atom.GetAtoms()); nbr; ++nbr) {
    neighbours.push_back(*nbr);
  }
  return neighbours;
}

}  // namespace QZSmilesTesting

#endif

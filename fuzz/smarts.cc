// libFuzzer target over the SMARTS parser: the first byte chooses the flag bits (ring pass,
// optimiser), the rest is the pattern text. Whatever parsed is then used as a search would use it:
// copied, every tree asked about the atoms and the bond of a two-atom molecule, and the anchored
// search run on each atom. A crash, a hang or a sanitizer report is a finding; parse failures are
// the expected answer to most inputs.
#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string

#include "chem/model/qzexpr.h"              // for QZChem::QZExprBase
#include "chem/model/qzgraphmolecule.h"     // for QZChem::QZGraphMolecule
#include "chem/model/qzmolfactory.h"        // for QZChem::QZNewQMolBase
#include "chem/model/qzqatom.h"             // for QZChem::QZQAtomBase
#include "chem/model/qzqbond.h"             // for QZChem::QZQBondBase
#include "chem/model/qzqmolbase.h"          // for QZChem::QZQMolBase
#include "chem/search/qzsubsearch.h"        // for QZChem::QZSubSearch
#include "chem/smiles/qzsmartsparse.h"      // for QZChem::QZParseSmarts
#include "chem/smiles/qzsmilesparse.h"      // for QZChem::QZParseSmiles
#include "foundation/qzerrorhandler.h"      // for QZSystem::QZErrorHandler
#include "foundation/qzerrorhandlerimpl.h"  // for QZSystem::QZErrorLevel
#include "foundation/qziterhandle.h"        // for QZSystem::QZIterHandle

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZQAtomBase;
using QZChem::QZQBondBase;
using QZChem::QZQMolBase;
using QZSystem::QZIterHandle;

namespace {

// Two atoms keep the anchored search small whatever the pattern: with more target atoms, nested
// recursive patterns make the plain backtracking exponential in their depth, which is a property
// of the search rather than a finding about the parser.
const QZChem::QZGraphMolecule& Target() {
  static const QZChem::QZGraphMolecule* target = [] {
    auto* mol = new QZChem::QZGraphMolecule;
    QZChem::QZParseSmiles(*mol, std::string("C=O"), false, false);
    return mol;
  }();
  return *target;
}

void AskEveryTree(const QZQMolBase& query, const QZChem::QZGraphMolecule& target) {
  for (QZIterHandle<QZQAtomBase> atom(query.GetQAtoms()); atom; ++atom) {
    const QZChem::QZExprBase* expr = atom->GetExpr();
    if (!expr) continue;
    for (QZIterHandle<QZAtomBase> targetAtom(target.GetAtoms()); targetAtom; ++targetAtom) {
      expr->IsEquivalent(*targetAtom);
    }
  }
  for (QZIterHandle<QZQBondBase> bond(query.GetQBonds()); bond; ++bond) {
    const QZChem::QZExprBase* expr = bond->GetExpr();
    if (!expr) continue;
    for (QZIterHandle<QZBondBase> targetBond(target.GetBonds()); targetBond; ++targetBond) {
      expr->IsEquivalent(*targetBond);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The parser reports bad patterns as warnings; printing them would drown the fuzzer's output.
  QZSystem::QZErrorHandler::GetImpl().SetErrorsFatal(false);
  QZSystem::QZErrorHandler::SetLevel(QZSystem::QZErrorLevel::Silent);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return -1;  // kept out of the corpus
  const unsigned flags = data[0] & 3u;
  // The parser reads a C string: the copy ends with a NUL, and an embedded NUL ends the pattern.
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::unique_ptr<QZQMolBase> query(QZChem::QZNewQMolBase(1));
  QZChem::QZParseSmarts(*query, text.c_str(), flags);
  const std::unique_ptr<QZQMolBase> copy(query->CreateQMolCopy());
  query.reset();
  const QZChem::QZGraphMolecule& target = Target();
  AskEveryTree(*copy, target);
  const QZChem::QZSubSearch search(*copy);
  for (QZIterHandle<QZAtomBase> atom(target.GetAtoms()); atom; ++atom) search.AtomMatch(**atom);
  return 0;
}

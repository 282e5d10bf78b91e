// libFuzzer target over the SMARTS parser and the substructure search: the first byte chooses the
// flag bits (ring pass, optimiser), the rest is the pattern text. Whatever parsed is then used as
// a search would use it: copied, every tree asked about the atoms and bonds of real molecules, and
// a search made from the copy and from the text run on them in every mode, anchored on each atom
// too. A crash, a hang or a sanitizer report is a finding; parse failures are the expected answer
// to most inputs.
#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/match/qzmatch.h"              // for QZChem::QZMatchBase
#include "chem/match/qzmatchscope.h"         // for QZChem::QZSetMatchStepBudget
#include "chem/match/qzsubsearch.h"          // for QZChem::QZSubSearch
#include "chem/model/qzexpr.h"               // for QZChem::QZExprBase
#include "chem/model/qzgraphmolecule.h"      // for QZChem::QZGraphMolecule
#include "chem/model/qzmolfactory.h"         // for QZChem::QZNewQMolBase
#include "chem/model/qzqatom.h"              // for QZChem::QZQAtomBase
#include "chem/model/qzqbond.h"              // for QZChem::QZQBondBase
#include "chem/model/qzqmolbase.h"           // for QZChem::QZQMolBase
#include "chem/smiles/qzsmartsparse.h"       // for QZChem::QZParseSmarts
#include "chem/smiles/qzsmilesparse.h"       // for QZChem::QZParseSmiles
#include "foundation/qzerrorhandler.h"       // for QZSystem::QZErrorHandler
#include "foundation/qzerrorhandlerimpl.h"   // for QZSystem::QZErrorLevel
#include "foundation/qziterhandle.h"         // for QZSystem::QZIterHandle

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZQAtomBase;
using QZChem::QZQBondBase;
using QZChem::QZQMolBase;
using QZSystem::QZIterHandle;

namespace {

// Drug-like molecules with charges, stereo, fused and bridged rings, a cage and two components.
// The search memoises recursive leaves per atom and stops at its step budget, kept small here so
// that one input stays well inside the fuzzer's timeout even under the sanitizers.
constexpr const char* TargetSmiles[] = {
    "CC(=O)Oc1ccccc1C(=O)O",
    "Cn1cnc2c1c(=O)n(C)c(=O)n2C",
    "C[C@]12CC[C@H]3[C@@H](CC=C4C[C@@H](O)CC[C@@]34C)[C@@H]1CC[C@@H]2O",
    "N[C@@H](Cc1c[nH]c2ccccc12)C(=O)N[C@@H](CS)C(=O)[O-].[Na+]",
    "C12C3C4C1C5C2C3C45",
    "C/C=C/c1ccc(cc1)[N+](=O)[O-]",
    "O=C1NC(=O)C2(CC2)N1C1CC1Cl",
    "[2H]C([2H])([2H])Sc1nc2ccccc2s1",
};
constexpr uint64_t FuzzStepBudget = 200'000;

const std::vector<std::unique_ptr<QZChem::QZGraphMolecule>>& Targets() {
  static const auto* targets = [] {
    auto* mols = new std::vector<std::unique_ptr<QZChem::QZGraphMolecule>>;
    for (const char* smiles : TargetSmiles) {
      mols->push_back(std::make_unique<QZChem::QZGraphMolecule>());
      QZChem::QZParseSmiles(*mols->back(), std::string(smiles), false, false);
    }
    return mols;
  }();
  return *targets;
}

void Search(const QZChem::QZSubSearch& search, const QZChem::QZGraphMolecule& target) {
  for (const bool unique : {false, true}) {
    QZIterHandle<QZChem::QZMatchBase> match(search.Match(target, unique));
    for (; match; ++match) {
      const std::unique_ptr<QZChem::QZMatchBase> copy(match->CreateCopy());
      for (QZIterHandle<QZAtomBase> atom(copy->GetTargetAtoms()); atom; ++atom) atom->GetIdx();
    }
  }
  search.SingleMatch(target);
  for (QZIterHandle<QZAtomBase> atom(target.GetAtoms()); atom; ++atom) search.AtomMatch(**atom);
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
  QZChem::QZSetMatchStepBudget(FuzzStepBudget);
  Targets();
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
  QZChem::QZSubSearch fromQuery(*copy);
  fromQuery.SetMaxMatches(64);
  QZChem::QZSubSearch fromText(text.c_str());
  fromText.SetMaxMatches(64);
  const QZChem::QZSubSearch copied(fromText);
  for (const auto& target : Targets()) {
    AskEveryTree(*copy, *target);
    Search(fromQuery, *target);
    Search(copied, *target);
  }
  return 0;
}

#include "chem/depict/qzringautomorphisms.h"

#include <memory>         // for std::unique_ptr
#include <string>         // for std::string
#include <unordered_map>  // for std::unordered_map

#include "chem/depict/qzringtemplateimage.h"  // for QZChem::QZAtomOrderPositions
#include "chem/match/qzmatch.h"               // for QZChem::QZMatchBase, QZChem::QZAtomMatchPair
#include "chem/match/qzsubsearch.h"           // for QZChem::QZSubSearch
#include "chem/model/qzatombase.h"            // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"            // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"             // for QZChem::QZMolBase
#include "chem/model/qzmolfactory.h"          // for QZChem::QZNewQMolBase, QZQMolType
#include "chem/model/qzqmolbase.h"            // for QZChem::QZQMolBase
#include "chem/query/qzexprbuilder.h"  // for QZChem::QZAtomExprOption, QZChem::QZBondExprOption
#include "foundation/qziterhandle.h"        // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

// Positions (and key words) kept per thread before the memo starts afresh: a few megabytes, far
// more than the ring systems of a drug-like set need, and a bound for a stream of unusual ones.
constexpr size_t kKeptAutomorphismPositions = size_t{1} << 20;

struct AutomorphismMemo {
  std::unordered_map<std::string, std::vector<QZRingAutomorphism>> lists;
  size_t positions = 0;                    // in all lists
  std::vector<QZRingAutomorphism> unkept;  // the last list too large to keep
};

thread_local AutomorphismMemo automorphismMemo;

void AppendWord(std::string& key, uint32_t value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

// Everything the search looks at, by position: each atom's element, degree and neighbours in its
// bond order, and the bonds in the molecule's order with their order when it is tested. The
// search walks these lists, so the same key gives the same matches in the same order.
std::string AutomorphismKey(const QZMolBase& ringSystem, uint32_t bondOptions,
                            const std::vector<uint32_t>& position) {
  std::vector<uint32_t> bondRank(ringSystem.GetMaxBondIdx(), 0);
  uint32_t next = 0;
  for (QZIterHandle<QZBondBase> bond(ringSystem.GetBonds()); bond; ++bond) {
    bondRank[bond->GetIdx()] = next++;
  }
  const bool orders = (bondOptions & QZBondExprOption::BondOrder) != 0;
  std::string key;
  AppendWord(key, bondOptions);
  AppendWord(key, ringSystem.NumAtoms());
  AppendWord(key, ringSystem.NumBonds());
  for (QZIterHandle<QZAtomBase> atom(ringSystem.GetAtoms()); atom; ++atom) {
    AppendWord(key, atom->GetAtomicNum());
    AppendWord(key, atom->GetExplicitDegree());
    for (QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
      AppendWord(key, position[bond->GetNbr(atom.operator->())->GetIdx()]);
      AppendWord(key, bondRank[bond->GetIdx()]);
    }
  }
  for (QZIterHandle<QZBondBase> bond(ringSystem.GetBonds()); bond; ++bond) {
    AppendWord(key, position[bond->GetBgnIdx()]);
    AppendWord(key, position[bond->GetEndIdx()]);
    AppendWord(key, orders ? bond->GetOrder() : 0);
  }
  return key;
}

std::vector<QZRingAutomorphism> SearchAutomorphisms(const QZMolBase& ringSystem,
                                                    uint32_t bondOptions,
                                                    const std::vector<uint32_t>& position) {
  std::unique_ptr<QZQMolBase> query(QZNewQMolBase(ringSystem, QZQMolType::Query));
  query->BuildExpressions(QZAtomExprOption::AtomicNumber | QZAtomExprOption::ExplicitDegree,
                          bondOptions);
  const QZSubSearch search(*query);
  // The search matches with its own copy of the query.
  const std::vector<uint32_t> patternPosition = QZAtomOrderPositions(search.GetPattern());
  std::vector<QZRingAutomorphism> found;
  for (QZIterHandle<QZMatchBase> match(search.Match(ringSystem, false)); match; ++match) {
    QZRingAutomorphism& automorphism = found.emplace_back(ringSystem.NumAtoms(), 0);
    for (QZIterHandle<QZAtomMatchPair> pair(match->GetAtoms()); pair; ++pair) {
      automorphism[position[pair->target->GetIdx()]] = patternPosition[pair->pattern->GetIdx()];
    }
  }
  return found;
}

}  // namespace

const std::vector<QZRingAutomorphism>& QZFindRingAutomorphisms(const QZMolBase& ringSystem,
                                                               uint32_t bondOptions) {
  const std::vector<uint32_t> position = QZAtomOrderPositions(ringSystem);
  std::string key = AutomorphismKey(ringSystem, bondOptions, position);
  const auto kept = automorphismMemo.lists.find(key);
  if (kept != automorphismMemo.lists.end()) return kept->second;
  std::vector<QZRingAutomorphism> found = SearchAutomorphisms(ringSystem, bondOptions, position);
  // The key is counted with the lists: it is the larger part for a ring system with few symmetries.
  const size_t positions = found.size() * ringSystem.NumAtoms() + key.size() / sizeof(uint32_t);
  if (positions > kKeptAutomorphismPositions / 4) {
    automorphismMemo.unkept = std::move(found);
    return automorphismMemo.unkept;
  }
  if (automorphismMemo.positions + positions > kKeptAutomorphismPositions) {
    automorphismMemo.lists.clear();
    automorphismMemo.positions = 0;
  }
  automorphismMemo.positions += positions;
  return automorphismMemo.lists.emplace(std::move(key), std::move(found)).first->second;
}

}  // namespace QZChem

// Both sides are counted by one tally over the graph, so that a kind means the same thing in the
// molecule and in the pattern; only where element and aromaticity come from differs (the atom
// itself, or what the pattern atom's expression fixes). A recursive SMARTS leaf holds only on an
// atom of a molecule that contains its sub-pattern, so the sub-pattern's needs are the pattern's
// too wherever the leaf must hold.
#include "chem/search/screencreators/qzscreenfeaturecounts.h"

#include <algorithm>  // for std::max, std::min
#include <iterator>   // for std::size

#include "chem/model/qzatombase.h"         // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"         // for QZChem::QZBondBase
#include "chem/model/qzexpr.h"             // for QZChem::QZOperatorExpr
#include "chem/model/qzmolbase.h"          // for QZChem::QZMolBase
#include "chem/model/qzqatom.h"            // for QZChem::QZQAtomBase
#include "chem/model/qzqbond.h"            // for QZChem::QZQBondBase
#include "chem/model/qzqmolbase.h"         // for QZChem::QZQMolBase
#include "chem/model/qzringperception.h"   // for QZChem::QZFindRingBonds
#include "chem/query/qzexpranalysis.h"     // for QZChem::QZExprDeterminesElement
#include "chem/query/qzexpratom.h"         // for QZChem::QZElementExpr
#include "chem/query/qzexprrecurs.h"       // for QZChem::QZRecursExpr
#include "foundation/qziterhandle.h"       // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

// Atom kinds: one block per element slot (0 for every element, else the atomic number), one entry
// per feature; the bond kinds follow them.
constexpr uint32_t ElementSlots = 119;
enum AtomFeature : uint32_t {
  AnyAtom,
  RingAtom,
  AromaticAtom,
  Degree2,
  Degree3,
  Degree4,
  RingDegree3,
  RingDegree4,
  Features
};
constexpr uint32_t MaxCountedDegree = 4;
constexpr uint32_t AtomKinds = ElementSlots * Features;
enum BondKind : uint32_t { AnyBond = AtomKinds, RingBond, AromaticBond, BondKindsEnd };
// Atoms of a class of elements that the tables' patterns ask for by a list or by exclusions: the
// halogens, and the elements other than the eight common ones.
enum ElementClassKind : uint32_t { HalogenAtom = BondKindsEnd, UncommonElementAtom, KindCount };
constexpr int CommonElements[] = {6, 7, 8, 9, 16, 17, 35, 53};

bool IsCommonElement(uint32_t element) {
  for (const int common : CommonElements) {
    if (element == static_cast<uint32_t>(common)) return true;
  }
  return false;
}

// Whether the tree is an AND of terms among which the negations of bare element leaves exclude
// every common element: it then holds on uncommon elements only. Other terms only narrow it.
bool ExcludesCommonElements(const QZExprBase* expr) {
  uint32_t excluded = 0;  // bit k: CommonElements[k]
  std::vector<const QZExprBase*> pending{expr};
  while (!pending.empty()) {
    const QZExprBase* node = pending.back();
    pending.pop_back();
    if (!node || (node->GetKind() != QZExprKind::And && node->GetKind() != QZExprKind::Not)) {
      continue;
    }
    const auto* op = static_cast<const QZOperatorExpr*>(node);
    if (node->GetKind() == QZExprKind::And) {
      pending.push_back(op->GetLeft());
      pending.push_back(op->GetRight());
    } else if (op->GetLeft() && op->GetLeft()->GetKind() == QZExprKind::Element) {
      const int element = static_cast<const QZElementExpr*>(op->GetLeft())->GetAtomicNum();
      for (uint32_t k = 0; k < std::size(CommonElements); ++k) {
        if (CommonElements[k] == element) excluded |= 1u << k;
      }
    }
  }
  return excluded == (1u << std::size(CommonElements)) - 1;
}

struct AtomFacts {
  uint32_t element;  // 0 when unknown
  uint32_t ringBonds;
  bool aromatic;
  uint32_t degree;
};

void TallyAtom(std::vector<uint32_t>& counts, const AtomFacts& facts) {
  const uint32_t slot = facts.element < ElementSlots ? facts.element : 0;
  for (const uint32_t block : {0u, slot}) {
    uint32_t* kinds = &counts[block * Features];
    ++kinds[AnyAtom];
    if (facts.ringBonds != 0) ++kinds[RingAtom];
    if (facts.aromatic) ++kinds[AromaticAtom];
    for (uint32_t d = 2; d <= facts.degree && d <= MaxCountedDegree; ++d) ++kinds[Degree2 + d - 2];
    for (uint32_t d = 3; d <= facts.ringBonds && d <= MaxCountedDegree; ++d) {
      ++kinds[RingDegree3 + d - 3];
    }
    if (slot == 0) break;
  }
}

// What the graph alone decides, by atom and bond index: bonds and ring bonds per atom, ring bonds.
// A pattern atom on ring bonds to r neighbours needs an atom with r ring bonds, as a fused or
// bridged pattern needs atoms where rings meet.
struct GraphFacts {
  std::vector<uint32_t> degree;
  std::vector<uint32_t> ringBonds;
  std::vector<uint8_t> ringBond;
};

// The bonds ReadGraph counts: both atoms set and within the atom index bound.
bool IsCountedBond(const QZAtomBase* begin, const QZAtomBase* end, uint32_t atoms) {
  return begin && end && begin->GetIdx() < atoms && end->GetIdx() < atoms;
}

// False when two counted bonds join the same pair of atoms or one joins an atom to itself: a
// pattern may then map both bonds onto one, and its degrees and cycles say nothing about the
// molecule. Only a pattern's needs ask, so a molecule's counts skip the bond lookups.
bool IsSimpleGraph(const QZMolBase& graph) {
  const uint32_t atoms = graph.GetMaxAtomIdx();
  for (QZIterHandle<QZBondBase> bond(graph.GetBonds()); bond; ++bond) {
    const QZAtomBase* begin = bond->GetBgn();
    const QZAtomBase* end = bond->GetEnd();
    if (!IsCountedBond(begin, end, atoms)) continue;
    if (begin == end || begin->GetBond(end) != *bond) return false;
  }
  return true;
}

void ReadGraph(const QZMolBase& graph, GraphFacts& facts) {
  const uint32_t atoms = graph.GetMaxAtomIdx();
  facts.degree.assign(atoms, 0);
  facts.ringBonds.assign(atoms, 0);
  facts.ringBond = QZFindRingBonds(graph);
  for (QZIterHandle<QZBondBase> bond(graph.GetBonds()); bond; ++bond) {
    const QZAtomBase* begin = bond->GetBgn();
    const QZAtomBase* end = bond->GetEnd();
    if (!IsCountedBond(begin, end, atoms)) continue;
    ++facts.degree[begin->GetIdx()];
    ++facts.degree[end->GetIdx()];
    if (bond->GetIdx() < facts.ringBond.size() && facts.ringBond[bond->GetIdx()]) {
      ++facts.ringBonds[begin->GetIdx()];
      ++facts.ringBonds[end->GetIdx()];
    }
  }
}

void TallyBond(std::vector<uint32_t>& counts, const GraphFacts& facts, const QZBondBase& bond,
               bool aromatic) {
  ++counts[AnyBond];
  if (bond.GetIdx() < facts.ringBond.size() && facts.ringBond[bond.GetIdx()]) ++counts[RingBond];
  if (aromatic) ++counts[AromaticBond];
}

bool FixesAromatic(const QZExprBase* expr) {
  bool aromatic = false;
  return QZExprDeterminesAromaticity(expr, aromatic).IsTrue() && aromatic;
}

// Past this depth of operators and nested sub-patterns a leaf adds no needs: fewer needs only
// rule out fewer molecules, and a hostile pattern cannot run the walk deep.
constexpr uint32_t MaxNeedsDepth = 64;

std::vector<uint32_t> LeastCounts(const QZQMolBase& pattern, uint32_t depth);

// Each kind taken at its larger (both must hold) or smaller (either may) count.
void Combine(std::vector<uint32_t>& into, const std::vector<uint32_t>& other, bool both) {
  if (into.empty() || other.empty()) {
    if (both && into.empty()) into = other;
    if (!both) into.clear();
    return;
  }
  for (uint32_t kind = 0; kind < KindCount; ++kind) {
    into[kind] = both ? std::max(into[kind], other[kind]) : std::min(into[kind], other[kind]);
  }
}

// The counts every molecule holds on which the expression can be true, from the sub-patterns of
// its recursive leaves; empty when they tell nothing.
std::vector<uint32_t> ExpressionNeeds(const QZExprBase* expr, uint32_t depth) {
  if (!expr || depth > MaxNeedsDepth) return {};
  const uint32_t kind = expr->GetKind();
  if (kind == QZExprKind::Recurs) {
    return LeastCounts(static_cast<const QZRecursExpr*>(expr)->GetSearch().GetPattern(),
                       depth + 1);
  }
  if (kind != QZExprKind::And && kind != QZExprKind::Or) return {};
  const auto* op = static_cast<const QZOperatorExpr*>(expr);
  std::vector<uint32_t> counts = ExpressionNeeds(op->GetLeft(), depth + 1);
  Combine(counts, ExpressionNeeds(op->GetRight(), depth + 1), kind == QZExprKind::And);
  return counts;
}

// What the pattern's graph shows, raised by what its atoms' recursive leaves need; empty when
// two of its bonds join the same atoms.
std::vector<uint32_t> LeastCounts(const QZQMolBase& pattern, uint32_t depth) {
  if (!IsSimpleGraph(pattern)) return {};
  GraphFacts facts;
  ReadGraph(pattern, facts);
  std::vector<uint32_t> counts(KindCount, 0);
  for (QZIterHandle<QZQAtomBase> atom(pattern.GetQAtoms()); atom; ++atom) {
    const uint32_t index = atom->GetIdx();
    if (index >= facts.degree.size()) continue;
    int element = 0;
    if (!QZExprDeterminesElement(atom->GetExpr(), element).IsTrue() || element < 0) element = 0;
    TallyAtom(counts, {static_cast<uint32_t>(element), facts.ringBonds[index],
                       FixesAromatic(atom->GetExpr()), facts.degree[index]});
    if (QZExprDeterminesHalogen(atom->GetExpr()).IsTrue()) ++counts[HalogenAtom];
    if (ExcludesCommonElements(atom->GetExpr())) ++counts[UncommonElementAtom];
  }
  for (QZIterHandle<QZQBondBase> bond(pattern.GetQBonds()); bond; ++bond) {
    TallyBond(counts, facts, **bond, FixesAromatic(bond->GetExpr()));
  }
  for (QZIterHandle<QZQAtomBase> atom(pattern.GetQAtoms()); atom; ++atom) {
    Combine(counts, ExpressionNeeds(atom->GetExpr(), depth), true);
  }
  return counts;
}

}  // namespace

QZScreenFeatureCounts::QZScreenFeatureCounts(const QZMolBase& molecule) : counts_(KindCount, 0) {
  GraphFacts facts;
  ReadGraph(molecule, facts);
  for (QZIterHandle<QZAtomBase> atom(molecule.GetAtoms()); atom; ++atom) {
    const uint32_t index = atom->GetIdx();
    if (index >= facts.degree.size()) continue;
    TallyAtom(counts_, {atom->GetAtomicNum(), facts.ringBonds[index], atom->IsAromatic(),
                        facts.degree[index]});
    if (atom->IsHalogen()) ++counts_[HalogenAtom];
    if (!IsCommonElement(atom->GetAtomicNum())) ++counts_[UncommonElementAtom];
  }
  for (QZIterHandle<QZBondBase> bond(molecule.GetBonds()); bond; ++bond) {
    TallyBond(counts_, facts, **bond, bond->IsAromatic());
  }
}

QZScreenPatternNeeds::QZScreenPatternNeeds(const QZQMolBase& pattern) {
  const std::vector<uint32_t> counts = LeastCounts(pattern, 0);
  for (uint32_t kind = 0; kind < counts.size(); ++kind) {
    if (counts[kind] != 0) needs_.emplace_back(kind, counts[kind]);
  }
}

bool QZScreenPatternNeeds::MayHold(const QZScreenFeatureCounts& molecule) const {
  for (const auto& [kind, least] : needs_) {
    if (molecule.Count(kind) < least) return false;
  }
  return true;
}

}  // namespace QZChem

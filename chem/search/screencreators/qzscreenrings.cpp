// Rings come from matching generic cycles rather than from a smallest set of rings, so that a
// query ring always has a target ring of the same size to land on: the screens compare counts of
// every cycle of a size, and a smallest set of the target may leave out the very ring a query
// holds.
#include "chem/search/screencreators/qzscreenrings.h"

#include <algorithm>  // for std::min, std::min_element, std::max_element
#include <array>      // for std::array
#include <memory>     // for std::unique_ptr, std::make_unique
#include <mutex>      // for std::once_flag, std::call_once
#include <optional>   // for std::optional
#include <string>     // for std::string
#include <utility>    // for std::move

#include "chem/match/qzmatch.h"                               // for QZChem::QZMatchBase
#include "chem/match/qzmatchscope.h"                          // for QZChem::QZMatchScope
#include "chem/match/qzsubsearch.h"                           // for QZChem::QZSubSearch
#include "chem/model/qzatombase.h"                            // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                            // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"                             // for QZChem::QZMolBase
#include "chem/model/qzqmolbase.h"                            // for QZChem::QZQMolBase
#include "chem/model/qzringofsize.h"                          // for QZChem::QZAtomGetRingOfSize, QZRingSizeMemo
#include "chem/perception/qzatomfunctors.h"                   // for QZChem::QZAtomIsInRing
#include "chem/perception/qzcounters.h"                       // for QZChem::QZCountAtoms
#include "chem/perception/qzgridshape.h"                      // for QZChem::QZIsGridShapedMolecule
#include "chem/query/qzexpranalysis.h"  // for QZChem::QZExprDeterminesAromaticity
#include "chem/search/screenbase/qzscreentype.h"              // for QZChem::QZIsMDLScreenType
#include "chem/search/screencreators/qzhighdegreeringatom.h"  // for QZChem::QZHighDegreeRingAtom
#include "chem/search/screencreators/qzscreencyclewalk.h"     // for QZChem::QZScreenHasCycleOfSize
#include "chem/search/screencreators/qzscreenfragmentcounters.h"  // for QZChem::QZScreenLargestRingSystemSize
#include "chem/search/screencreators/qzscreenmoleculememo.h"  // for QZChem::QZScreenMoleculeMemo
#include "chem/search/screencreators/qzscreenpathgraph.h"     // for QZChem::QZScreenPathGraph
#include "chem/search/screencreators/qzscreenpattern.h"       // for QZChem::QZScreenPattern
#include "chem/search/screencreators/qzscreenqueryfixes.h"    // for QZChem::QZScreenQueryAtomExpr
#include "foundation/qzbitvector.h"                           // for QZSystem::QZBitVector
#include "foundation/qziterhandle.h"                          // for QZSystem::QZIterHandle
#include "foundation/qztypeid.h"                              // for QZSystem::QZTypeId

namespace QZChem {

namespace {

using QZSystem::QZBitVector;
using QZSystem::QZIterHandle;
using RingList = std::vector<QZAtomBondSet>;

constexpr uint32_t RingPatternCount = QZScreenMaxRingSize - QZScreenMinRingSize + 1;

bool HasRingPattern(uint32_t size) {
  return size >= QZScreenMinRingSize && size <= QZScreenMaxRingSize;
}

std::unique_ptr<QZSubSearch> BuildRingPattern(uint32_t size) {
  std::string smarts = "*1";
  for (uint32_t atom = 1; atom < size; ++atom) smarts += "~*";
  smarts += "~1";
  auto pattern = std::make_unique<QZSubSearch>(smarts.c_str());
  pattern->SetMaxMatches(QZScreenRingMatchLimit);
  return pattern;
}

// A molecule's rings of a size are first listed by a walk of their own (qzscreencyclewalk.h),
// which gives up, leaving them to the pattern, on cages whose ring atoms hold chords, on ring
// systems too rich to walk within these limits, and on as many rings as the pattern lists at
// most. A query's graph goes to the pattern, which reads its expressions.
constexpr QZScreenCycleWalkLimits WalkLimits{QZScreenRingMatchLimit, 250'000};

// The ring patterns ask for ring atoms and ring bonds, so a ring's atoms all lie in one ring
// system (of the ring flags): a size above the largest system's atom count needs no search. The
// search runs inside a scope of its own so that its spent budget can be read afterwards; the scope
// bears the search's own name, which a warning about the budget quotes. On a grid-shaped molecule
// every ring search is skipped with a warning (QZShouldSkipRingSubsearch), so its lists stay
// incomplete: a pattern they would rule out must still run and warn. Fills every field of found.
void SearchRings(const QZMolBase& mol, uint32_t size, QZScreenMoleculeMemo::Rings& found) {
  found.known = true;
  found.rings.clear();
  // A size without pattern is never listed, whatever rings of it the molecule has.
  found.complete = HasRingPattern(size) && !QZIsGridShapedMolecule(mol);
  found.everyCycle = found.complete;
  if (!HasRingPattern(size) || QZScreenLargestRingSystemSize(mol) < size) return;
  if (found.complete && !mol.IsDataType(QZSystem::QZTypeId<QZQMolBase>) &&
      QZScreenWalkCyclesOfSize(mol, size, WalkLimits, found.rings)) {
    return;
  }
  const QZSubSearch* pattern = QZScreenRingPattern(size);
  const QZMatchScope scope(mol, "QZSubSearch::Match()");
  for (QZIterHandle<QZMatchBase> match(pattern->Match(mol, true)); match; ++match) {
    QZIterHandle<QZAtomBase> atoms(match->GetTargetAtoms());
    QZIterHandle<QZBondBase> bonds(match->GetTargetBonds());
    found.rings.emplace_back(*atoms.Get(), *bonds.Get());
  }
  found.complete =
      found.complete && found.rings.size() < QZScreenRingMatchLimit && !scope.Exhausted();
  found.everyCycle = false;
}

// Whether a complete list holds exactly the rings that the exact search over the ring flags finds
// (chem/model/qzringofsize.h): every atom and bond of each ring carries the flag and, unless the
// list holds every cycle, no bond joins two of its atoms besides its own, so that its atoms hold
// no other ring of the size that the list, keeping one ring per atom set, would leave out.
bool ListsTheFlaggedRings(const QZMolBase& mol, const QZScreenMoleculeMemo::Rings& list) {
  if (!list.known || !list.complete) return false;
  std::vector<uint8_t> onRing(mol.GetMaxAtomIdx(), 0);
  for (const QZAtomBondSet& ring : list.rings) {
    for (const QZBondBase* bond : ring.Bonds()) {
      if (!bond->IsInRing()) return false;
    }
    for (const QZAtomBase* atom : ring.Atoms()) onRing[atom->GetIdx()] = 1;
    bool chordless = true;
    for (const QZAtomBase* atom : ring.Atoms()) {
      uint32_t ringNeighbours = 0;
      for (QZIterHandle<QZAtomBase> neighbour(atom->GetAtoms()); neighbour; ++neighbour) {
        ringNeighbours += onRing[neighbour->GetIdx()];
      }
      chordless = chordless && atom->IsInRing() && (list.everyCycle || ringNeighbours == 2);
    }
    for (const QZAtomBase* atom : ring.Atoms()) onRing[atom->GetIdx()] = 0;
    if (!chordless) return false;
  }
  return true;
}

// Hands the atoms of a complete list that the ring flags' search would find alike to the ring-size
// memo of an open target share, so that a ring-size primitive of the screen's patterns reads them
// instead of searching again atom by atom.
void TellRingSizeMemo(const QZMolBase& mol, uint32_t size,
                      const QZScreenMoleculeMemo::Rings& list) {
  if (!ListsTheFlaggedRings(mol, list)) return;
  std::vector<uint8_t> onRing(mol.GetMaxAtomIdx(), 0);
  for (const QZAtomBondSet& ring : list.rings) {
    for (const QZAtomBase* atom : ring.Atoms()) onRing[atom->GetIdx()] = 1;
  }
  QZRingSizeMemo::Learn(mol, size, onRing);
}

// What an open memo of the molecule knows, searched on first use so that a screen searches each
// size once; null without a memo.
const QZScreenMoleculeMemo::Rings* FindMemoRings(const QZMolBase& mol, uint32_t size) {
  QZScreenMoleculeMemo::Rings* memo = QZScreenMoleculeMemo::FindRings(mol, size);
  if (memo && !memo->known) {
    SearchRings(mol, size, *memo);
    TellRingSizeMemo(mol, size, *memo);
  }
  return memo;
}

// The memo's rings when the search listed every ring; null otherwise.
const QZScreenMoleculeMemo::Rings* FindCompleteMemoRings(const QZMolBase& mol, uint32_t size) {
  // A grid's lists are never complete, and a search run only to learn that would warn.
  if (QZIsGridShapedMolecule(mol)) return nullptr;
  const QZScreenMoleculeMemo::Rings* memo = FindMemoRings(mol, size);
  return memo && memo->complete ? memo : nullptr;
}

bool AllAtomsAromatic(const QZAtomBondSet& ring) {
  for (const QZAtomBase* atom : ring.Atoms()) {
    if (!atom->IsAromatic()) return false;
  }
  return true;
}

// Orders 1 and 2 taking turns, in ring order.
bool BondOrdersAlternate(const QZAtomBondSet& ring) {
  uint32_t previous = 0;
  for (const QZBondBase* bond : ring.Bonds()) {
    const uint32_t order = bond->GetOrder();
    if (order != 1 && order != 2) return false;
    if (previous != 0 && previous + order != 3) return false;
    previous = order;
  }
  return true;
}

bool LooksAromaticToMDL(const QZAtomBondSet& ring) {
  if (BondOrdersAlternate(ring)) return true;
  uint32_t aromatic = 0;
  uint32_t singleLike = 0;
  uint32_t doubleLike = 0;
  for (const QZBondBase* bond : ring.Bonds()) {
    const bool isAromatic = bond->IsAromatic();
    aromatic += isAromatic;
    singleLike += isAromatic || bond->GetOrder() == 1;
    doubleLike += isAromatic || bond->GetOrder() == 2;
  }
  return aromatic >= 1 && doubleLike >= 1 && singleLike >= 3;
}

bool FixedAromatic(const QZExprBase* expr, bool maybeCounts) {
  bool aromatic = false;
  const QZTriState& answer = QZExprDeterminesAromaticity(expr, aromatic);
  return aromatic && (answer.IsTrue() || (maybeCounts && answer == QZTriMaybe));
}

bool QueryRingFixedAromatic(const QZAtomBondSet& ring, uint32_t size, int screenType) {
  if (QZIsMoleculeScreenType(screenType) || QZIsSMARTSScreenType(screenType)) {
    for (const QZAtomBase* atom : ring.Atoms()) {
      if (!FixedAromatic(QZScreenQueryAtomExpr(*atom), false)) return false;
    }
    return true;
  }
  if (!QZIsMDLScreenType(screenType)) return false;
  const uint32_t bonds = ring.NumBonds();
  uint32_t fixed = 0;
  uint32_t possible = 0;
  for (const QZBondBase* bond : ring.Bonds()) {
    const QZExprBase* expr = QZScreenQueryBondExpr(*bond);
    if (FixedAromatic(expr, false)) {
      ++fixed;
    } else if (size == 6 && FixedAromatic(expr, true)) {
      ++possible;
    }
  }
  return fixed + possible == bonds || bonds == fixed + 1;
}

uint32_t CountAtomsWithRingBondsAbove(const QZMolBase& mol, uint32_t least) {
  uint32_t count = 0;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->IsInRing() && QZScreenCountRingBonds(**atom) > least) ++count;
  }
  return count;
}

void MarkRing(const std::vector<QZAtomBase*>& ring, QZBitVector& atoms, QZBitVector& bonds) {
  for (size_t i = 0; i < ring.size(); ++i) {
    atoms.SetBit(ring[i]->GetIdx());
    if (const QZBondBase* bond = ring[i]->GetBond(ring[(i + 1) % ring.size()])) {
      bonds.SetBit(bond->GetIdx());
    }
  }
}

// Both masks cleared and sized to the index bounds.
void ClearMarks(const QZMolBase& mol, QZBitVector& atoms, QZBitVector& bonds) {
  atoms.Resize(0);
  atoms.Resize(mol.GetMaxAtomIdx());
  bonds.Resize(0);
  bonds.Resize(mol.GetMaxBondIdx());
}

// The search behind QZScreenMarkRingsOfSize, which a screen's memo spares its repeats.
bool MarkRingsOfSize(const QZMolBase& mol, uint32_t size, QZBitVector& atoms, QZBitVector& bonds) {
  ClearMarks(mol, atoms, bonds);
  std::vector<QZAtomBase*> ring;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (!atom->IsInRing() || atoms.IsBitSet(atom->GetIdx())) continue;
    if (QZAtomGetRingOfSize(*atom, size, ring)) MarkRing(ring, atoms, bonds);
  }
  // One ring per unmarked atom leaves out the bonds of rings whose atoms all lie on rings found
  // earlier (the bridge of a cage); without them a ring system would fall apart in two.
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    if (!bond->IsInRing() || bonds.IsBitSet(bond->GetIdx())) continue;
    if (atoms.IsBitSet(bond->GetBgnIdx()) && atoms.IsBitSet(bond->GetEndIdx()) &&
        QZBondIsInRingSize(*bond, size)) {
      bonds.SetBit(bond->GetIdx());
    }
  }
  return atoms.FirstBit() != QZBitVector::NoBit;
}

// The same marks from a list of every ring of the size that the search above would find alike.
bool MarkListedRings(const QZMolBase& mol, const RingList& rings, QZBitVector& atoms,
                     QZBitVector& bonds) {
  ClearMarks(mol, atoms, bonds);
  for (const QZAtomBondSet& ring : rings) {
    for (const QZAtomBase* atom : ring.Atoms()) atoms.SetBit(atom->GetIdx());
    for (const QZBondBase* bond : ring.Bonds()) bonds.SetBit(bond->GetIdx());
  }
  return !rings.empty();
}

}  // namespace

const QZSubSearch* QZScreenRingPattern(uint32_t size) {
  // Each built when first asked for: the cycle walk lists a molecule's rings, so a pattern is
  // parsed only for query graphs and for the molecules the walk gives up on.
  static std::array<std::once_flag, RingPatternCount> built;
  static std::array<std::unique_ptr<QZSubSearch>, RingPatternCount> patterns;
  if (!HasRingPattern(size)) return nullptr;
  const uint32_t slot = size - QZScreenMinRingSize;
  std::call_once(built[slot], [size, slot] { patterns[slot] = BuildRingPattern(size); });
  return patterns[slot].get();
}

RingList QZScreenRingsOfSize(const QZMolBase& mol, uint32_t size) {
  if (const QZScreenMoleculeMemo::Rings* memo = FindMemoRings(mol, size)) return memo->rings;
  QZScreenMoleculeMemo::Rings found;
  SearchRings(mol, size, found);
  return std::move(found.rings);
}

const std::vector<QZAtomBondSet>* QZScreenKeptRingsOfSize(const QZMolBase& mol, uint32_t size) {
  const QZScreenMoleculeMemo::Rings* memo = FindMemoRings(mol, size);
  return memo ? &memo->rings : nullptr;
}

uint32_t QZScreenCountRingFlaggedAtoms(const QZMolBase& mol) {
  const QZScreenPathGraph* graph = QZScreenMoleculeMemo::FindPathGraph(mol);
  if (!graph) return QZCountAtoms(mol, QZAtomIsInRing());
  uint32_t count = 0;
  for (const QZScreenPathGraph::Atom& atom : graph->Atoms()) count += atom.atom && atom.inRing;
  return count;
}

const std::vector<QZAtomBondSet>* QZScreenCompleteRingsOfSize(const QZMolBase& mol,
                                                             uint32_t size) {
  const QZScreenMoleculeMemo::Rings* memo = FindCompleteMemoRings(mol, size);
  return memo ? &memo->rings : nullptr;
}

const std::vector<QZAtomBondSet>* QZScreenEveryCycleOfSize(const QZMolBase& mol, uint32_t size) {
  const QZScreenMoleculeMemo::Rings* memo = FindCompleteMemoRings(mol, size);
  return memo && memo->everyCycle ? &memo->rings : nullptr;
}

bool QZScreenRingIsAromatic(const QZAtomBondSet& ring, uint32_t size, int screenType) {
  const bool mdlSixRing = size == 6 && QZIsMDLScreenType(screenType);
  return AllAtomsAromatic(ring) || (mdlSixRing && LooksAromaticToMDL(ring));
}

RingList QZScreenQueryAromaticRingsOfSize(const QZQMolBase& query, uint32_t size,
                                          int screenType) {
  RingList aromatic;
  for (QZAtomBondSet& ring : QZScreenRingsOfSize(query, size)) {
    if (QueryRingFixedAromatic(ring, size, screenType)) aromatic.push_back(std::move(ring));
  }
  return aromatic;
}

bool QZScreenMarkRingsOfSize(const QZMolBase& mol, uint32_t size, QZBitVector& atoms,
                             QZBitVector& bonds) {
  QZScreenMoleculeMemo::RingMarks* memo = QZScreenMoleculeMemo::FindRingMarks(mol, size);
  if (memo && memo->known) {
    atoms = memo->atoms;
    bonds = memo->bonds;
    return memo->any;
  }
  const QZScreenMoleculeMemo::Rings* rings = QZScreenMoleculeMemo::FindRings(mol, size);
  const bool listed = rings && ListsTheFlaggedRings(mol, *rings);
  const bool any = listed ? MarkListedRings(mol, rings->rings, atoms, bonds)
                          : MarkRingsOfSize(mol, size, atoms, bonds);
  if (memo) *memo = {true, any, atoms, bonds};
  return any;
}

bool QZScreenHasRingOfSize(const QZMolBase& mol, uint32_t size, QZBitVector& atoms) {
  QZBitVector bonds;
  return QZScreenMarkRingsOfSize(mol, size, atoms, bonds);
}

uint32_t QZScreenLabelRingSystems(const QZMolBase& mol, uint32_t size,
                                  std::vector<uint32_t>& atomLabels,
                                  std::vector<uint32_t>& bondLabels) {
  atomLabels.assign(mol.GetMaxAtomIdx(), 0);
  bondLabels.assign(mol.GetMaxBondIdx(), 0);
  QZBitVector atomBits;
  QZBitVector bondBits;
  if (!QZScreenMarkRingsOfSize(mol, size, atomBits, bondBits)) return 0;
  uint32_t systems = 0;
  std::vector<QZAtomBase*> stack;
  for (QZIterHandle<QZAtomBase> start(mol.GetAtoms()); start; ++start) {
    if (!atomBits.IsBitSet(start->GetIdx()) || atomLabels[start->GetIdx()] != 0) continue;
    ++systems;
    stack.push_back(*start);
    while (!stack.empty()) {
      QZAtomBase* atom = stack.back();
      stack.pop_back();
      if (atomLabels[atom->GetIdx()] != 0) continue;
      atomLabels[atom->GetIdx()] = systems;
      for (QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
        QZAtomBase* neighbour = bond->GetNbr(atom);
        if (neighbour && bondBits.IsBitSet(bond->GetIdx()) &&
            atomBits.IsBitSet(neighbour->GetIdx())) {
          stack.push_back(neighbour);
        }
      }
    }
  }
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    if (!bond->IsInRing()) continue;
    const uint32_t label = atomLabels[bond->GetBgnIdx()];
    if (label == atomLabels[bond->GetEndIdx()]) bondLabels[bond->GetIdx()] = label;
  }
  return systems;
}

uint32_t QZScreenCountRingBonds(const QZAtomBase& atom) {
  uint32_t count = 0;
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) count += bond->IsInRing();
  return count;
}

uint32_t QZScreenCountHighRingDegreeAtoms(const QZMolBase& mol) {
  return CountAtomsWithRingBondsAbove(mol, 3);
}

uint32_t QZScreenCountRingFusionAtoms(const QZMolBase& mol) {
  return CountAtomsWithRingBondsAbove(mol, 2);
}

namespace {

// The six bicyclic skeletons, in the order they are tried.
using BridgedSkeletonList = QZScreenPattern[6];

const BridgedSkeletonList& BridgedSkeletons() {
  static const BridgedSkeletonList skeletons = {
      QZScreenPattern("*1~*~*~2~*~*~*~1~*~2"),
      QZScreenPattern("*1~*2~*~*(~*~2)~*~*1"),
      QZScreenPattern("*1~*~*~2*~*~1~*~2"),
      QZScreenPattern("*1~*~*~2~*~*~*~1~*~*~2"),
      QZScreenPattern("*1~*~*~2~*~*~*(~*~1)~*~2"),
      QZScreenPattern("*1~*~*~*~~2*~*~*~*(~*~1)~*~2"),
  };
  return skeletons;
}

template <class Structure>
bool HasBridgedRingSystem(const Structure& structure,
                          bool (QZScreenPatternBase::*matches)(const Structure&) const) {
  if (QZCountAtoms(structure, QZHighDegreeRingAtom()) != 0) return true;
  for (const QZScreenPattern& skeleton : BridgedSkeletons()) {
    if ((skeleton.*matches)(structure)) return true;
  }
  return false;
}

}  // namespace

bool QZScreenHasBridgedRingSystem(const QZMolBase& mol) {
  return HasBridgedRingSystem(mol, &QZScreenPatternBase::MatchesMolecule);
}

bool QZScreenQueryHasBridgedRingSystem(const QZQMolBase& query) {
  return HasBridgedRingSystem(query, &QZScreenPatternBase::MatchesQuery);
}

bool QZScreenHasRingOfSizes(const QZMolBase& mol, uint32_t systems,
                            const std::vector<uint32_t>& labels,
                            const std::vector<uint32_t>& sizes) {
  // No label can exceed the number of atom indexes, whatever count the caller passes.
  systems = std::min<uint32_t>(systems, static_cast<uint32_t>(labels.size()));
  if (systems == 0 || sizes.empty()) return false;
  const uint32_t smallest = *std::min_element(sizes.begin(), sizes.end());
  if (QZScreenCountRingFlaggedAtoms(mol) < smallest) return false;
  std::vector<uint32_t> systemSizes(systems + 1, 0);
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const uint32_t index = atom->GetIdx();
    if (index < labels.size() && labels[index] != 0 && labels[index] <= systems) {
      ++systemSizes[labels[index]];
    }
  }
  const uint32_t largest = *std::max_element(systemSizes.begin(), systemSizes.end());
  if (largest < smallest) return false;
  // A molecule's cycles are walked as its ring lists are (SearchRings), and a size the walk cannot
  // settle within its steps goes to the pattern; a query's pattern reads its expressions, and a
  // grid's must run to warn.
  const bool walked =
      !mol.IsDataType(QZSystem::QZTypeId<QZQMolBase>) && !QZIsGridShapedMolecule(mol);
  for (const uint32_t size : sizes) {
    if (size > largest || !HasRingPattern(size)) continue;
    if (walked) {
      if (const std::optional<bool> has = QZScreenHasCycleOfSize(mol, size, WalkLimits.maxSteps)) {
        if (*has) return true;
        continue;
      }
    }
    if (QZScreenRingPattern(size)->SingleMatch(mol)) return true;
  }
  return false;
}

}  // namespace QZChem

// Skeleton isomorphism: atom classes refined from element and degree prune the candidates, then a
// depth-first search over bit masks places the pattern atoms in index order.
#include "chem/perception/residue/qzskeletonmatch.h"

#include <algorithm>  // for std::sort
#include <array>      // for std::array
#include <bitset>     // for std::bitset

#include "chem/perception/residue/qzskeletongraph.h"  // for QZChem::QZSkeletonGraph

namespace QZChem {

namespace {

constexpr uint32_t MaxAtoms = QZSkeletonGraph::MaxAtoms;
// Enough rounds to tell apart the atoms of every dictionary entry that differ within a few bonds;
// classes only prune, so fewer rounds would cost time, never a match.
constexpr uint32_t RefinementRounds = 6;

uint64_t Mix(uint64_t value) {
  value += 0x9E3779B97F4A7C15ull;
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
  return value ^ (value >> 31);
}

uint32_t Degree(uint64_t row) { return static_cast<uint32_t>(std::bitset<64>(row).count()); }

uint32_t LowestBit(uint64_t mask) { return static_cast<uint32_t>(__builtin_ctzll(mask)); }

// A label per atom that any isomorphism keeps: element and degree, refined by the sorted labels of
// the neighbours.
std::vector<uint64_t> AtomClasses(const QZSkeletonGraph& graph) {
  const uint32_t n = graph.NumAtoms();
  std::vector<uint64_t> classes(n);
  for (uint32_t i = 0; i < n; ++i) {
    classes[i] = Mix((uint64_t{graph.elements[i]} << 8) | Degree(graph.adjacency[i]));
  }
  std::vector<uint64_t> next(n);
  std::vector<uint64_t> around;
  for (uint32_t round = 0; round < RefinementRounds; ++round) {
    for (uint32_t i = 0; i < n; ++i) {
      around.clear();
      for (uint64_t rest = graph.adjacency[i]; rest; rest &= rest - 1) {
        around.push_back(classes[LowestBit(rest)]);
      }
      std::sort(around.begin(), around.end());
      uint64_t label = Mix(classes[i]);
      for (uint64_t neighbour : around) label = Mix(label ^ neighbour);
      next[i] = label;
    }
    classes.swap(next);
  }
  return classes;
}

bool SameClassMultiset(std::vector<uint64_t> a, std::vector<uint64_t> b) {
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return a == b;
}

}  // namespace

bool QZMatchSkeleton(const QZSkeletonGraph& pattern, const QZSkeletonGraph& target,
                     std::vector<uint32_t>& mapping) {
  const uint32_t n = pattern.NumAtoms();
  if (n == 0 || n > MaxAtoms || target.NumAtoms() != n ||
      pattern.NumBonds() != target.NumBonds()) {
    return false;
  }
  const std::vector<uint64_t> patternClasses = AtomClasses(pattern);
  const std::vector<uint64_t> targetClasses = AtomClasses(target);
  if (!SameClassMultiset(patternClasses, targetClasses)) return false;

  // Per pattern atom: the target atoms of its class, and its neighbours placed before it.
  std::array<uint64_t, MaxAtoms> sameClass{};
  std::array<uint64_t, MaxAtoms> earlierNeighbours{};
  for (uint32_t i = 0; i < n; ++i) {
    for (uint32_t t = 0; t < n; ++t) {
      if (targetClasses[t] == patternClasses[i]) sameClass[i] |= uint64_t{1} << t;
    }
    earlierNeighbours[i] = pattern.adjacency[i] & ((uint64_t{1} << i) - 1);
  }

  std::array<uint32_t, MaxAtoms> placed{};
  std::array<uint64_t, MaxAtoms> untried{};
  uint64_t used = 0;
  // The target atoms left for pattern atom i: a neighbour of where its first earlier neighbour
  // went, or any atom of its class for an atom that starts a new piece.
  auto candidates = [&](uint32_t i) {
    uint64_t mask = sameClass[i] & ~used;
    if (earlierNeighbours[i]) mask &= target.adjacency[placed[LowestBit(earlierNeighbours[i])]];
    return mask;
  };
  // Target atom t fits pattern atom i when its bonds to the atoms placed so far are exactly the
  // images of i's bonds to earlier pattern atoms.
  auto fits = [&](uint32_t i, uint32_t t) {
    uint64_t images = 0;
    for (uint64_t rest = earlierNeighbours[i]; rest; rest &= rest - 1) {
      images |= uint64_t{1} << placed[LowestBit(rest)];
    }
    return (target.adjacency[t] & used) == images;
  };

  uint32_t level = 0;
  untried[0] = candidates(0);
  for (;;) {
    if (untried[level] == 0) {
      if (level == 0) return false;
      --level;
      used &= ~(uint64_t{1} << placed[level]);
      continue;
    }
    const uint32_t t = LowestBit(untried[level]);
    untried[level] &= untried[level] - 1;
    if (!fits(level, t)) continue;
    placed[level] = t;
    used |= uint64_t{1} << t;
    if (++level == n) break;
    untried[level] = candidates(level);
  }
  mapping.assign(placed.begin(), placed.begin() + n);
  return true;
}

}  // namespace QZChem

// The order of the tests fixes which of a creator's bits each one sets, so a stored screen depends
// on it: no test is inserted, removed or moved. Bond orders are compared with the stored order, so
// an aromatic bond serves a listed single or double bond only when it is stored as that order.
#include "chem/search/screencreators/qzscreennitrogenpaths.h"

#include <cstdint>  // for uint32_t
#include <utility>  // for std::move

namespace QZChem {

namespace {

constexpr int C = 6;
constexpr int N = 7;
constexpr int O = 8;
constexpr bool InRing = true;
constexpr bool AnyAtoms = false;

QZScreenPathTest Path(std::vector<int> list) { return {0, std::move(list), false}; }
QZScreenPathTest Branch(uint32_t centre, std::vector<int> pairs, bool inRing) {
  return {centre, std::move(pairs), inRing};
}

}  // namespace

const std::vector<QZScreenPathTest>& QZScreenNitrogenPathTests() {
  static const std::vector<QZScreenPathTest> tests = {
      Path({N, 1, C, 1, C}),                    // N-C-C
      Path({N, 1, C, 2, C}),                    // N-C=C
      Path({N, 1, C, 1, N}),                    // N-C-N
      Path({N, 1, C, 2, N}),                    // N-C=N
      Path({C, 1, N, 1, N}),                    // C-N-N
      Path({C, 1, N, 2, N}),                    // C-N=N
      Branch(C, {1, C, 1, C, 1, N}, AnyAtoms),  // C(-C)(-C)-N
      Branch(C, {2, C, 1, C, 1, N}, AnyAtoms),  // C(=C)(-C)-N
      Branch(C, {0, C, 0, C, 2, N}, AnyAtoms),  // C(~C)(~C)=N
      Branch(N, {1, C, 1, C, 1, C}, AnyAtoms),  // N(-C)(-C)-C
      Branch(C, {0, C, 0, C, 0, N}, InRing),    // C(~C)(~C)~N (in ring)
      Branch(C, {0, C, 0, N, 0, N}, InRing),    // C(~C)(~N)~N (in ring)
      Branch(N, {0, C, 0, C, 0, C}, InRing),    // N(~C)(~C)~C (in ring)
  };
  return tests;
}

const std::vector<QZScreenPathTest>& QZScreenNitrogenOxygenPathTests() {
  static const std::vector<QZScreenPathTest> tests = {
      Path({N, 1, C, 1, O}),                    // N-C-O
      Path({N, 1, C, 2, O}),                    // N-C=O
      Path({N, 2, C, 2, O}),                    // N=C=O
      Path({O, 2, N, 1, O}),                    // O=N-O
      Path({O, 1, N, 1, C}),                    // O-N-C
      Path({O, 2, N, 1, C}),                    // O=N-C
      Branch(C, {1, N, 2, O, 1, O}, AnyAtoms),  // C(-N)(=O)-O
      Branch(C, {1, C, 2, O, 1, N}, AnyAtoms),  // C(-C)(=O)-N
      Branch(N, {1, C, 2, O, 1, O}, AnyAtoms),  // N(-C)(=O)-O
      Branch(C, {1, N, 1, N, 2, O}, AnyAtoms),  // C(-N)(-N)=O
  };
  return tests;
}

}  // namespace QZChem

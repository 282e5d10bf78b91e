// The order of the tests fixes which of a creator's bits each one sets, so a stored screen depends
// on it: no test is inserted, removed or moved. Bond orders are compared with the stored order, so
// an aromatic bond serves a listed single or double bond only when it is stored as that order.
#include "chem/search/screencreators/qzscreennitrogenpaths.h"

#include <cstdint>  // for uint32_t

#include "chem/search/screencreators/qzscreentablenames.h"  // for QZChem::QZScreenTableNames

namespace QZChem {

using namespace QZScreenTableNames;

const std::vector<QZScreenPathTest>& QZScreenNitrogenPathTests() {
  static const std::vector<QZScreenPathTest> tests = {
      QZScreenPath({N, 1, C, 1, C}),                    // N-C-C
      QZScreenPath({N, 1, C, 2, C}),                    // N-C=C
      QZScreenPath({N, 1, C, 1, N}),                    // N-C-N
      QZScreenPath({N, 1, C, 2, N}),                    // N-C=N
      QZScreenPath({C, 1, N, 1, N}),                    // C-N-N
      QZScreenPath({C, 1, N, 2, N}),                    // C-N=N
      QZScreenBranch(C, {1, C, 1, C, 1, N}, AnyAtoms),  // C(-C)(-C)-N
      QZScreenBranch(C, {2, C, 1, C, 1, N}, AnyAtoms),  // C(=C)(-C)-N
      QZScreenBranch(C, {0, C, 0, C, 2, N}, AnyAtoms),  // C(~C)(~C)=N
      QZScreenBranch(N, {1, C, 1, C, 1, C}, AnyAtoms),  // N(-C)(-C)-C
      QZScreenBranch(C, {0, C, 0, C, 0, N}, InRing),    // C(~C)(~C)~N (in ring)
      QZScreenBranch(C, {0, C, 0, N, 0, N}, InRing),    // C(~C)(~N)~N (in ring)
      QZScreenBranch(N, {0, C, 0, C, 0, C}, InRing),    // N(~C)(~C)~C (in ring)
  };
  return tests;
}

const std::vector<QZScreenPathTest>& QZScreenNitrogenOxygenPathTests() {
  static const std::vector<QZScreenPathTest> tests = {
      QZScreenPath({N, 1, C, 1, O}),                    // N-C-O
      QZScreenPath({N, 1, C, 2, O}),                    // N-C=O
      QZScreenPath({N, 2, C, 2, O}),                    // N=C=O
      QZScreenPath({O, 2, N, 1, O}),                    // O=N-O
      QZScreenPath({O, 1, N, 1, C}),                    // O-N-C
      QZScreenPath({O, 2, N, 1, C}),                    // O=N-C
      QZScreenBranch(C, {1, N, 2, O, 1, O}, AnyAtoms),  // C(-N)(=O)-O
      QZScreenBranch(C, {1, C, 2, O, 1, N}, AnyAtoms),  // C(-C)(=O)-N
      QZScreenBranch(N, {1, C, 2, O, 1, O}, AnyAtoms),  // N(-C)(=O)-O
      QZScreenBranch(C, {1, N, 1, N, 2, O}, AnyAtoms),  // C(-N)(-N)=O
  };
  return tests;
}

}  // namespace QZChem

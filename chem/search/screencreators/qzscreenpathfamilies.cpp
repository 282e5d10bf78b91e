// The order of each family's tests fixes which of the creator's bits each one sets, so a stored
// screen depends on it: tests are appended to no family and never reordered, nor inserted in or
// removed from the MDL and SMARTS creators' own lists.
#include "chem/search/screencreators/qzscreenpathfamilies.h"

#include <cstddef>           // for size_t
#include <initializer_list>  // for std::initializer_list

#include "chem/search/screenbase/qzscreenbits.h"           // for QZChem::QZScreenSetBitIf
#include "chem/search/screencreators/qzscreenpattern.h"     // for QZChem::QZScreenRunPatterns
#include "chem/search/screencreators/qzscreenside.h"        // for QZChem::QZScreenSide
#include "chem/search/screencreators/qzscreentablenames.h"  // for QZChem::QZScreenTableNames

namespace QZChem {

namespace {

using namespace QZScreenTableNames;

std::vector<QZScreenPathTest> Picked(const std::vector<QZScreenPathTest>& tests,
                                     std::initializer_list<size_t> picks) {
  std::vector<QZScreenPathTest> picked;
  for (const size_t k : picks) picked.push_back(tests[k]);
  return picked;
}

const std::vector<QZScreenPathTest>& CarbonTests() {
  static const std::vector<QZScreenPathTest> tests = {
      QZScreenBranch(C, {2, C, 1, C, 1, C}, AnyAtoms),  // C(=C)(-C)-C
      // a carbon with four ring-carbon neighbours
      QZScreenBranch(C, {0, C, 0, C, 0, C, 0, C}, InRing),
  };
  return tests;
}

// The Molecule creator's nitrogen family: the MDL and SMARTS creators' tests but N-C-C and
// N(-C)(-C)-C, in their order.
const std::vector<QZScreenPathTest>& NitrogenTests() {
  static const std::vector<QZScreenPathTest> tests =
      Picked(QZScreenNitrogenPathTests(), {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12});
  return tests;
}

const std::vector<QZScreenPathTest>& OxygenTests() {
  static const std::vector<QZScreenPathTest> tests = {
      QZScreenPath({O, 1, C, 1, C}),                    // O-C-C
      QZScreenPath({O, 1, C, 2, C}),                    // O-C=C
      QZScreenPath({O, 1, C, 1, O}),                    // O-C-O
      QZScreenPath({O, 1, C, 2, O}),                    // O-C=O
      QZScreenPath({O, 2, C, 1, C, 2, C}),              // O=C-C=C
      QZScreenPath({O, 1, C, 1, C, 1, O}),              // O-C-C-O
      QZScreenPath({O, 2, C, 1, C, 2, O}),              // O=C-C=O
      QZScreenPath({O, 2, C, 0, C, 0, C, 0, C, 2, O}),  // O=C~C~C~C=O
      QZScreenBranch(C, {1, C, 1, C, 1, O}, AnyAtoms),  // C(-C)(-C)-O
      QZScreenBranch(C, {1, C, 1, C, 2, O}, AnyAtoms),  // C(-C)(-C)=O
      QZScreenBranch(C, {2, C, 1, C, 1, O}, AnyAtoms),  // C(=C)(-C)-O
      QZScreenBranch(C, {1, C, 2, O, 1, O}, AnyAtoms),  // C(-C)(=O)-O
      QZScreenBranch(C, {0, C, 0, C, 0, O}, InRing),    // C(~C)(~C)~O
  };
  return tests;
}

const std::vector<QZScreenPathTest>& SulfurTests() {
  static const std::vector<QZScreenPathTest> tests = {
      QZScreenPath({S, 0, C, 0, S}),                    // S~C~S
      QZScreenBranch(C, {1, C, 1, C, 1, S}, AnyAtoms),  // C(-C)(-C)-S
  };
  return tests;
}

// And its nitrogen-oxygen family: N-C-O, N-C=O, O-N-C, C(-C)(=O)-N and C(-N)(-N)=O of theirs.
const std::vector<QZScreenPathTest>& NitrogenOxygenTests() {
  static const std::vector<QZScreenPathTest> tests =
      Picked(QZScreenNitrogenOxygenPathTests(), {0, 1, 4, 7, 9});
  return tests;
}

bool Holds(const QZScreenSide& side, const QZScreenPathTest& test) {
  if (test.branchCentre == 0) return side.HasElementPath(test.list);
  return side.HasElementBondPath(test.branchCentre, test.list, test.inRing);
}

}  // namespace

const std::vector<QZScreenPathTest>& QZScreenPathFamilyTests(QZScreenPathFamily family) {
  switch (family) {
    case QZScreenPathFamily::Carbon:
      return CarbonTests();
    case QZScreenPathFamily::Nitrogen:
      return NitrogenTests();
    case QZScreenPathFamily::Oxygen:
      return OxygenTests();
    case QZScreenPathFamily::Sulfur:
      return SulfurTests();
    case QZScreenPathFamily::NitrogenOxygen:
      return NitrogenOxygenTests();
  }
  static const std::vector<QZScreenPathTest> none;
  return none;
}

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

void QZScreenSetPathTestBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                             const std::vector<QZScreenPathTest>& tests,
                             const std::vector<int32_t>& bits,
                             const QZScreenPatternList& patterns) {
  for (size_t k = 0; k < tests.size() && k < bits.size(); ++k) {
    if (bits[k] == QZScreenNoBit) continue;
    QZScreenSetBitIf(screen, static_cast<uint32_t>(bits[k]), Holds(side, tests[k]));
  }
  QZScreenRunPatterns(patterns, screen, side.Graph());
}

}  // namespace QZChem

/*
 * Maps one-byte tag codes to record names and back through one constant array in which a name's
 * position fixes its code. Code to name is a direct index, while name to code scans the same array
 * in order, so both directions follow from a single list. Code 1 lies outside the run, and each
 * function tests for it separately.
 */
#include "foundation/qzrecordnames.h"

#include <string_view>  // for std::string_view

namespace QZSystem {

namespace {

constexpr uint8_t kFirstNamedRun = 10;
constexpr uint8_t kLastCode = 56;

// Codes 10 to 56 in order; code 1 stands alone.
constexpr const char* kRunNames[] = {
    "QZMolBase", "QZMCMolBase", "QZAtomPOD", "QZBondPOD", "QZConfPOD", "QZConfSDData",
    "QZMCMolCartConf", "QZMolAtomNames", "QZMolAtomTypes", "QZMolCT", "QZMolFloatCoord",
    "QZMolPartialCharge", "QZMolRadii", "QZMolResidue", "QZMolSDData", "QZMolTitle", "QZConfTitle",
    "MDLParity", "QZBondStereo", "QZMolComment", "QZConfEnergy", "QZBase", "QZMolDimension",
    "QZConfDimension", "zQZMCMolBase", "QZMolAtomIntType", "QZMolBondIntType", "QZMolRotor",
    "QZConfTorsion", "QZMCMolRotorCart", "QZMolEnergy", "QZStyleList", "QZStyleMap",
    "QZStyleAtomID", "QZStyleConfs", "QZStyleID", "QZMCMolCartConfHalfFloat",
    "QZMCMolCartConfDouble", "QZConfTorsionHalfFloat", "QZConfTorsionDouble",
    "QZConfTorsionCompressed", "QZConfTorsionHalfFloatCompressed", "QZConfTorsionDoubleCompressed",
    "QZContainer", "QZGroup", "zstdQZMCMolBase", "QZPrimarySubSearchScreen"};
static_assert(sizeof(kRunNames) / sizeof(kRunNames[0]) == kLastCode - kFirstNamedRun + 1,
              "one name for each code from 10 to 56");

}  // namespace

const char* QZBWellKnownTag(uint8_t code) {
  if (code == 1) return "QZBasePOD";
  // Must come before the lookup: a code below 10 would give a negative index, one above 56 an
  // index past the end.
  if (code < kFirstNamedRun || code > kLastCode) return nullptr;
  // Code 12 gives index 2, "QZAtomPOD"; code 56 gives index 46, the last name.
  return kRunNames[code - kFirstNamedRun];
}

uint8_t QZBTagCodeFromName(const char* name, size_t length) {
  // A null name yields 0 whatever the length, before a view is built on it.
  if (!name) return 0;
  const std::string_view wanted(name, length);
  if (wanted == "QZBasePOD") return 1;
  for (uint8_t code = kFirstNamedRun; code <= kLastCode; ++code) {
    if (wanted == kRunNames[code - kFirstNamedRun]) return code;
  }
  return 0;
}

}  // namespace QZSystem

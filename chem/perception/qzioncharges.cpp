// Bare-ion charges: one rule per element, indexed by atomic number, and the residue names that
// files use to state the oxidation state of a metal ion.
#include "chem/perception/qzioncharges.h"

#include <array>             // for std::array
#include <cmath>             // for std::isnan
#include <cstdint>           // for int8_t, uint8_t, uint32_t
#include <initializer_list>  // for std::initializer_list
#include <limits>            // for std::numeric_limits

#include "chem/model/qzatombase.h"                    // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"               // for QZChem::QZAtomicNum
#include "chem/model/qzelements.h"                    // for QZChem::QZNumElements
#include "chem/perception/residue/qzresiduetables.h"  // for QZChem::QZGetAtomResidueIndex, ...

namespace QZChem {

namespace {

enum class BareIonKind : uint8_t {
  PartialCharge,  // the truncated partial charge read from the file
  None,           // elements whose charges come only from their bonds
  Fixed,          // always the element's charge
  Vanadium,       // "  V" is V(III), every other name V(V)
  ResidueName,    // the partial charge, else the oxidation state that the residue name gives
  Mercury,        // Hg(II) only when the partial charge says 2, else Hg(I)
};

struct BareIonRule {
  BareIonKind kind = BareIonKind::PartialCharge;
  int8_t charge = 0;  // for Fixed
};

using namespace QZAtomicNum;

constexpr std::array<BareIonRule, QZNumElements> MakeBareIonRules() {
  std::array<BareIonRule, QZNumElements> rules{};
  const auto set = [&rules](BareIonRule rule, std::initializer_list<uint8_t> elements) {
    for (uint8_t atomicNum : elements) rules[atomicNum] = rule;
  };
  set({BareIonKind::None}, {5, 6, 7, 8, 15, 16});
  set({BareIonKind::Fixed, -1}, {9, 17, 35, 53});
  set({BareIonKind::Fixed, 1}, {1, 3, 11, 19, 37, 47, 55, 81, 87, 113});
  set({BareIonKind::Fixed, 2}, {4, 12, 20, 30, 38, 46, 48, 56, 82, 88, 114});
  set({BareIonKind::Fixed, 3}, {13, 24, 31, 44, 45, 49, 51, 57, 58, 59, 62, 64, 65, 66, 68, 71,
                                83, 95, 96, 98, 115});
  set({BareIonKind::Fixed, 4}, {22, 40, 90, 94});
  set({BareIonKind::Fixed, 6}, {74});
  set({BareIonKind::Fixed, 7}, {75});
  set({BareIonKind::Vanadium}, {Vanadium});
  set({BareIonKind::ResidueName}, {25, 26, 27, 28, 29, 39, 42, 63, 70, 76, 77, 78, 79});
  set({BareIonKind::Mercury}, {Mercury});
  return rules;
}

constexpr std::array<BareIonRule, QZNumElements> BareIonRules = MakeBareIonRules();

struct NamedCharge {
  const char* residueName;  // null for an unused entry
  int8_t charge;
};

// Up to two residue names with their charges, and the charge of any other name.
struct MetalResidueCharges {
  uint8_t atomicNum;
  NamedCharge named[2];
  int8_t otherCharge;
};

constexpr MetalResidueCharges MetalResidueTable[] = {
    {25, {{" MN", 2}, {"MN3", 3}}, 2},  // Mn
    {26, {{" FE", 3}, {nullptr, 0}}, 2},  // Fe
    {27, {{" CO", 2}, {"CO3", 3}}, 2},  // Co
    {28, {{" NI", 2}, {"3NI", 3}}, 2},  // Ni
    {29, {{"CU1", 1}, {" CU", 2}}, 1},  // Cu
    {39, {{" Y1", 2}, {nullptr, 0}}, 3},  // Y
    {42, {{"4MO", 4}, {"6MO", 6}}, 4},  // Mo
    {63, {{" EU", 2}, {"EU3", 3}}, 2},  // Eu
    {70, {{" YB", 3}, {"YB2", 2}}, 3},  // Yb
    {76, {{"OS4", 4}, {" OS", 3}}, 4},  // Os
    {77, {{"IR3", 3}, {" IR", 4}}, 3},  // Ir
    {78, {{" PT", 2}, {"PT4", 4}}, 2},  // Pt
    {79, {{" AU", 1}, {nullptr, 0}}, 3},  // Au
};

// Names compare through their residue indices; every name above has an index of its own.
int ChargeFromResidueName(const QZAtomBase& atom) {
  const uint32_t atomicNum = atom.GetAtomicNum();
  const uint32_t residueIndex = QZGetAtomResidueIndex(atom);
  for (const MetalResidueCharges& metal : MetalResidueTable) {
    if (metal.atomicNum != atomicNum) continue;
    for (const NamedCharge& named : metal.named) {
      if (named.residueName && QZResidueNameToIndex(named.residueName) == residueIndex) {
        return named.charge;
      }
    }
    return metal.otherCharge;
  }
  return 0;
}

}  // namespace

int QZTruncateCharge(double charge) {
  if (std::isnan(charge)) return 0;
  constexpr int Lowest = std::numeric_limits<int>::min();
  constexpr int Highest = std::numeric_limits<int>::max();
  if (charge <= static_cast<double>(Lowest)) return Lowest;
  if (charge >= static_cast<double>(Highest)) return Highest;
  return static_cast<int>(charge);
}

int QZGetBareIonCharge(const QZAtomBase& atom) {
  const uint32_t atomicNum = atom.GetAtomicNum();
  const BareIonRule rule = atomicNum < QZNumElements ? BareIonRules[atomicNum] : BareIonRule{};
  const int partial = QZTruncateCharge(atom.GetPartialCharge());
  switch (rule.kind) {
    case BareIonKind::PartialCharge:
      return partial;
    case BareIonKind::None:
      return 0;
    case BareIonKind::Fixed:
      return rule.charge;
    case BareIonKind::Vanadium:
      return QZGetAtomResidueIndex(atom) == QZResidueNameToIndex("  V") ? 3 : 5;
    case BareIonKind::ResidueName:
      return partial != 0 ? partial : ChargeFromResidueName(atom);
    case BareIonKind::Mercury:
      return partial == 2 ? 2 : 1;
  }
  return 0;
}

}  // namespace QZChem

// QZReadMOL2: the parse, then the charges, bond orders and hydrogens that the Tripos types imply.
#include <algorithm>  // for std::stable_partition
#include <cstdint>    // for UINT32_MAX
#include <cstring>    // for std::strcmp
#include <string>     // for std::string
#include <vector>     // for std::vector

#include "chem/formats/mol2/qzmol2reader.h"
#include "chem/formats/mol2/qztripostypes.h"   // for QZChem::QZTriposTypeIndexFromName, ...
#include "chem/formats/qzdrawingdimension.h"   // for QZChem::QZSetDimensionOfReadCoordinates
#include "chem/model/qzatombase.h"             // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"        // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"             // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"              // for QZChem::QZMolBase
#include "chem/perception/qzformalcharges.h"   // for QZChem::QZAssignFormalChargesFromValence
#include "chem/perception/qzkekulize.h"        // for QZChem::QZKekulize
#include "foundation/qziterhandle.h"           // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

constexpr uint32_t kAromaticIntType = 5;

// The integer bond types of the atom's bonds added up.
uint32_t IntTypeSum(const QZAtomBase& atom) {
  uint32_t sum = 0;
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) sum += bond->GetIntType();
  return sum;
}

bool AllBondsAromatic(const QZAtomBase& atom) {
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    if (bond->GetIntType() != kAromaticIntType) return false;
  }
  return true;
}

bool HasHydrogen(const QZMolBase& mol) {
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->IsHydrogen()) return true;
  }
  return false;
}

void ResolveTerminalAromaticBonds(QZMolBase& mol) {
  // The bonds are collected first: resolving changes the types the walk tests.
  std::vector<QZBondBase*> bonds;
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) bonds.push_back(*bond);
  for (QZBondBase* bond : bonds) {
    if (bond->GetIntType() != kAromaticIntType) continue;
    if (bond->GetBgn()->GetDegree() == 1) {
      QZResolveMOL2TerminalAromaticBonds(*bond->GetEnd());
    } else if (bond->GetEnd()->GetDegree() == 1) {
      QZResolveMOL2TerminalAromaticBonds(*bond->GetBgn());
    }
  }
}

void AssignCharge(QZAtomBase& atom, bool explicitH) {
  namespace T = QZTriposType;
  const uint32_t degree = atom.GetExplicitDegree();
  switch (QZTriposTypeIndexFromName(atom.GetType())) {
    case T::C1:
    case T::C2:
    case T::C3:
    case T::CAr:
      // Three bonds of valence 3 leave a carbanion when every hydrogen is an atom.
      if (explicitH && degree == 3 && IntTypeSum(atom) == 3) atom.SetFormalCharge(-1);
      break;
    case T::CCat:
      if (degree != 3 || IntTypeSum(atom) != 4) atom.SetFormalCharge(1);
      break;
    case T::N4:
      // The type is the ammonium cation whatever hydrogens the record shows.
      atom.SetFormalCharge(1);
      break;
    case T::NAr:
      // Three neighbours are ambiguous: Open Babel and others type pyrrole-type nitrogens N.ar
      // too, so those are decided by the Kekule form (KekulizeChargingAromaticNitrogens).
      if (degree >= 4) atom.SetFormalCharge(1);
      break;
    case T::NPl3:
      if (degree == 2) {
        if (explicitH && AllBondsAromatic(atom)) atom.SetFormalCharge(-1);
      } else if (degree >= 3) {
        const bool neutralAmidine = degree == 3 && IntTypeSum(atom) == 5;
        if (!neutralAmidine && atom.GetPartialCharge() >= 1.0) atom.SetFormalCharge(1);
      }
      break;
    default:
      break;
  }
}

// The first single "ar" bond of the carbon whose other atom passes test.
template <class Test>
QZBondBase* FirstAromaticSingleBond(const QZAtomBase& carbon, Test test) {
  for (QZIterHandle<QZBondBase> bond(carbon.GetBonds()); bond; ++bond) {
    if (bond->GetOrder() == 1 && bond->GetIntType() == kAromaticIntType &&
        test(*bond->GetNbr(&carbon))) {
      return *bond;
    }
  }
  return nullptr;
}

bool IsCandidateCarbon(const QZAtomBase& atom, int charge) {
  return atom.IsCarbon() && atom.GetValence() == 3 && atom.GetFormalCharge() == charge &&
         atom.GetDegree() != 1;
}

bool IsNeutralThreeConnectedNAr(const QZAtomBase& atom) {
  return atom.GetExplicitDegree() == 3 && atom.GetFormalCharge() == 0 &&
         QZTriposTypeIndexFromName(atom.GetType()) == QZTriposType::NAr;
}

constexpr uint32_t kNoSystem = UINT32_MAX;

// The ring systems (atoms joined by type-5 bonds) that hold an atom the Kekule form left without
// its double bond, numbered from 0 by atom index; kNoSystem for every other atom.
std::vector<uint32_t> FailedAromaticSystems(const QZMolBase& mol, uint32_t& count) {
  std::vector<uint32_t> system(mol.GetMaxAtomIdx(), kNoSystem);
  std::vector<const QZAtomBase*> stack;
  count = 0;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (system[atom->GetIdx()] != kNoSystem || !QZAtomLacksKekuleDoubleBond(**atom)) continue;
    system[atom->GetIdx()] = count;
    stack.push_back(*atom);
    while (!stack.empty()) {
      const QZAtomBase* at = stack.back();
      stack.pop_back();
      for (QZIterHandle<QZBondBase> bond(at->GetBonds()); bond; ++bond) {
        const QZAtomBase* nbr = bond->GetNbr(at);
        if (bond->GetIntType() != kAromaticIntType || system[nbr->GetIdx()] != kNoSystem) continue;
        system[nbr->GetIdx()] = count;
        stack.push_back(nbr);
      }
    }
    ++count;
  }
  return system;
}

// The atoms without their double bond in each failed system.
std::vector<uint32_t> CountLackingBySystem(const QZMolBase& mol,
                                           const std::vector<uint32_t>& system, uint32_t count) {
  std::vector<uint32_t> lacking(count, 0);
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const uint32_t id = system[atom->GetIdx()];
    if (id != kNoSystem && QZAtomLacksKekuleDoubleBond(**atom)) ++lacking[id];
  }
  return lacking;
}

// The trials per ring system; a real system needs one charged nitrogen for each odd count, and the
// bound keeps hostile input (thousands of nitrogens in one system) from a quadratic cost.
constexpr size_t kMaxTrialsPerSystem = 16;

// A three-connected N.ar is neutral (pyrrole, indole, N-alkyl imidazole) unless its ring system
// has no Kekule form with the nitrogen's lone pair in the ring: then it is a pyridinium-type
// cation. In rounds of one Kekule pass each, every failed system tries its next such nitrogen,
// which keeps +1 only when that leaves its system fewer atoms without their double bond; so a
// system with two of them (imidazolium) charges one, and the systems are settled side by side.
void KekulizeChargingAromaticNitrogens(QZMolBase& mol) {
  if (QZKekulize(mol)) return;
  uint32_t count = 0;
  const std::vector<uint32_t> system = FailedAromaticSystems(mol, count);
  std::vector<std::vector<QZAtomBase*>> candidates(count);
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const uint32_t id = system[atom->GetIdx()];
    if (id != kNoSystem && IsNeutralThreeConnectedNAr(**atom)) candidates[id].push_back(*atom);
  }
  std::vector<uint32_t> lacking = CountLackingBySystem(mol, system, count);
  bool undone = false;
  for (size_t round = 0; round < kMaxTrialsPerSystem; ++round) {
    std::vector<QZAtomBase*> tried(count, nullptr);
    bool any = false;
    for (uint32_t id = 0; id < count; ++id) {
      if (lacking[id] == 0 || round >= candidates[id].size()) continue;
      tried[id] = candidates[id][round];
      tried[id]->SetFormalCharge(1);
      any = true;
    }
    if (!any) break;
    QZKekulize(mol);
    const std::vector<uint32_t> now = CountLackingBySystem(mol, system, count);
    undone = false;
    for (uint32_t id = 0; id < count; ++id) {
      if (!tried[id]) continue;
      if (now[id] < lacking[id]) {
        lacking[id] = now[id];
      } else {
        tried[id]->SetFormalCharge(0);
        undone = true;
      }
    }
  }
  // A trial undone last left its bond orders behind.
  if (undone) QZKekulize(mol);
}

// A bond of type "du" (a dummy link; dative bonds to metals are written so) joins two atoms without
// an order. The typing steps count the bonds and valences of real bonds and the Kekule form has no
// place for it, so it is taken out before them and put back, with order 0, after.
struct DummyBond {
  QZAtomBase* begin;
  QZAtomBase* end;
  std::string type;
};

std::vector<DummyBond> TakeOutDummyBonds(QZMolBase& mol) {
  std::vector<QZBondBase*> dummies;
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    if (bond->GetIntType() == 0) dummies.push_back(*bond);
  }
  std::vector<DummyBond> taken;
  taken.reserve(dummies.size());
  for (QZBondBase* bond : dummies) {
    taken.push_back({bond->GetBgn(), bond->GetEnd(), bond->GetType()});
    mol.DeleteBond(bond);
  }
  return taken;
}

void PutBackDummyBonds(QZMolBase& mol, const std::vector<DummyBond>& taken) {
  for (const DummyBond& dummy : taken) {
    QZBondBase* bond = mol.NewBond(dummy.begin, dummy.end, 0);
    bond->SetType(dummy.type);
  }
}

}  // namespace

void QZResolveMOL2TerminalAromaticBonds(QZAtomBase& atom) {
  uint32_t doubles = 0;
  switch (atom.GetAtomicNum()) {
    case QZAtomicNum::Carbon:
      doubles = std::strcmp(atom.GetType(), "C.cat") == 0 ? 0 : 1;
      break;
    case QZAtomicNum::Nitrogen:
    case QZAtomicNum::Sulfur:
      doubles = 2;
      break;
    case QZAtomicNum::Phosphorus:
      doubles = 1;
      break;
    case QZAtomicNum::Chlorine:
      doubles = 3;
      break;
    default:
      return;
  }
  // A neighbour whose record states a negative charge (a carboxylate's [O-]) takes a single bond:
  // its "ar" bonds come after the others.
  std::vector<QZBondBase*> bonds;
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    if (bond->GetIntType() == kAromaticIntType) bonds.push_back(*bond);
  }
  std::stable_partition(bonds.begin(), bonds.end(), [&atom](const QZBondBase* bond) {
    return bond->GetNbr(&atom)->GetFormalCharge() >= 0;
  });
  for (QZBondBase* bond : bonds) {
    if (doubles > 0) {
      bond->SetIntType(2);
      --doubles;
    } else {
      bond->SetIntType(1);
    }
  }
}

void QZAssignMOL2TypeCharges(QZMolBase& mol, bool explicitH) {
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) AssignCharge(**atom, explicitH);
}

void QZMoveMOL2CationCharges(QZMolBase& mol) {
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (!IsCandidateCarbon(**atom, 1)) continue;
    QZBondBase* bond = FirstAromaticSingleBond(**atom, [](const QZAtomBase& nbr) {
      return nbr.IsNitrogen() && nbr.GetValence() == 3 && nbr.GetFormalCharge() == 0 &&
             nbr.GetTotalHCount() == 2;
    });
    if (!bond) continue;
    atom->SetFormalCharge(0);
    bond->GetNbr(*atom)->SetFormalCharge(1);
    bond->SetOrder(2);
  }
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (!IsCandidateCarbon(**atom, 0)) continue;
    QZBondBase* bond = FirstAromaticSingleBond(**atom, [](const QZAtomBase& nbr) {
      return (nbr.IsOxygen() || nbr.IsSulfur()) && nbr.GetValence() == 2 &&
             nbr.GetFormalCharge() == 0;
    });
    if (!bond) continue;
    bond->GetNbr(*atom)->SetFormalCharge(1);
    bond->SetOrder(2);
  }
}

void QZDeriveMOL2Chemistry(QZMolBase& mol, bool explicitH, bool chargesStated) {
  if (!explicitH) explicitH = HasHydrogen(mol);
  const std::vector<DummyBond> dummies = TakeOutDummyBonds(mol);
  ResolveTerminalAromaticBonds(mol);
  // Charges the file states are all its charges; the types and valences only stand in where it
  // states none.
  if (chargesStated) {
    QZKekulize(mol);
  } else {
    QZAssignMOL2TypeCharges(mol, explicitH);
    KekulizeChargingAromaticNitrogens(mol);
  }
  if (explicitH) {
    if (!chargesStated) QZMoveMOL2CationCharges(mol);
  } else {
    for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
      const int hydrogens = QZGetTriposImplicitHCount(**atom);
      if (hydrogens > 0) atom->SetImplicitHCount(static_cast<uint32_t>(hydrogens));
    }
  }
  if (!chargesStated) QZAssignFormalChargesFromValence(mol);
  PutBackDummyBonds(mol, dummies);
}

bool QZReadMOL2(qzmolistream& ims, QZMolBase& mol, bool explicitH) {
  QZMOL2RecordFacts facts;
  if (!QZParseMOL2Record(ims, mol, facts)) {
    mol.Clear();
    return false;
  }
  QZDeriveMOL2Chemistry(mol, explicitH, facts.chargesStated);
  // A record without atoms stays 3D.
  mol.SetDimension(3);
  if (mol.NumAtoms() != 0) QZSetDimensionOfReadCoordinates(mol);
  return true;
}

}  // namespace QZChem

// After the token scan: the structural checks that name what is left open, and the finishing
// stage (attachment atoms, reaction roles, aromatic ring bonds, implicit hydrogens, stereo).
#include <cstddef>  // for size_t
#include <cstdint>  // for uint32_t, uint8_t
#include <cstring>  // for strnlen
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"        // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"        // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"         // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"         // for QZChem::QZPerceived
#include "chem/model/qzringperception.h"  // for QZChem::QZPerceiveRings
#include "chem/smiles/qzsmilesparser.h"   // for QZChem::QZSmilesParser
#include "foundation/qzerrorhandler.h"    // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"      // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZErrorHandler;
using QZSystem::QZIterHandle;

namespace {

constexpr uint32_t ReactantRole = 1;
// Atoms whose bond sum (in half-units) passes this get no implicit hydrogens.
constexpr uint32_t MaxHalfBondSum = 11;

// Implicit hydrogens of an organic-subset atom from its bond sum in half-units (3 per aromatic
// bond, twice the class otherwise): the target valence of the element less the bonds. Aromatic
// carbon counts its aromatic bonds as taking one ring double bond.
uint32_t ImplicitHydrogens(uint32_t atomicNumber, bool aromatic, uint32_t halfSum,
                           uint32_t bondCount) {
  uint32_t bonds = halfSum / 2;
  uint32_t target = 0;
  switch (atomicNumber) {
    case 5:
      target = 3;
      break;
    case 6:
      target = 4;
      if (aromatic) {
        if (halfSum == 0) {
          bonds = 1;
        } else if (halfSum == 2 || halfSum == 3) {
          bonds = 2;
        } else if (halfSum == 4) {
          bonds = bondCount == 1 ? 2 : 3;
        } else if (halfSum == 5) {
          bonds = 3;
        }
      }
      break;
    case 7:
    case 15:
    case 33:
      if (!aromatic) {
        target = bonds < 4 ? 3 : 5;
      } else if (halfSum == 0 || halfSum == 2 || halfSum == 3) {
        target = 2;
      } else if (halfSum == 4) {
        target = 3;
      } else {
        return 0;
      }
      break;
    case 8:
      target = aromatic ? 0 : 2;
      break;
    case 9:
    case 17:
    case 35:
    case 53:
      target = 1;
      break;
    case 16:
    case 34:
    case 52:
      if (aromatic) return 0;
      target = bonds < 3 ? 2 : bonds < 5 ? 4 : 6;
      break;
    default:
      return 0;
  }
  return bonds < target ? target - bonds : 0;
}

}  // namespace

const char* QZSmilesParser::CheckStructure() {
  const char* message = nullptr;
  if (openRings_ != 0) {
    message = "Unclosed ring.";
    // A dummy atom carrying the ring number as isotope takes the open end.
    for (uint32_t number = 0; number < RingSlots; ++number) {
      QZBondBase* bond = ringBonds_[number];
      if (!bond) continue;
      ringBonds_[number] = nullptr;
      QZAtomBase* dummy = mol_->NewAtom(0);
      if (!dummy || !bond->SetEnd(dummy)) {
        mol_->DeleteBond(bond);
        continue;
      }
      if (number != 0) dummy->SetIsotope(number);
      if (bond->GetIntType() == 0) bond->SetIntType(QZBondOrder::Single);
    }
    openRings_ = 0;
    return message;
  }
  if (options_->strict && !previous_) {
    if (text_[0] == '\0') return "Empty string is not allowed in strict mode";
    if (text_[0] == ' ') return "Leading space is not allowed in strict mode";
    return "Strict mode without previous atom.";
  }
  if (pendingClass_ != 0) return "Bond without end atom.";
  if (!branches_.empty()) return "Unclosed branch.";
  if (reaction_ && role_ != ProductRole) return "Incorrect reaction role.";
  return nullptr;
}

void QZSmilesParser::Finish(bool scanned) {
  AddAttachmentAtoms();
  AssignReactionRoles();
  FlagAromaticRingBonds();
  AssignImplicitHydrogens();
  if (unsupportedExtension_) {
    QZErrorHandler::Warning("Problem parsing ambiguous or unsupported CXSMILES-like TITLE: %s",
                            mol_->GetTitle());
  }
  ApplyTetrahedralStereo();
  CheckStereoGroups(scanned);
  if (!ApplyCisTrans() && scanned) {
    QZErrorHandler::Warning("Problem parsing SMILES:");
    QZErrorHandler::Warning("Inconsistent cis/trans bond stereo.");
    if (strnlen(text_, EchoLimit) < EchoLimit) QZErrorHandler::Warning("%s", text_);
  }
  mol_->SetPerceived(QZPerceived::AtomStereo | QZPerceived::BondStereo, true);
}

void QZSmilesParser::AddAttachmentAtoms() {
  for (const AttachmentPoint& point : attachments_) {
    QZAtomBase* dummy = mol_->NewAtom(0);
    if (!dummy) continue;
    if (point.number != 0) dummy->SetMapIdx(point.number);
    if (QZBondBase* bond = mol_->NewBond(point.atom, dummy, 0)) {
      bond->SetIntType(point.bondClass != 0 ? point.bondClass : QZBondOrder::Single);
    }
  }
  attachments_.clear();
}

void QZSmilesParser::AssignReactionRoles() {
  if (!reaction_) return;
  mol_->SetRxn(true);
  // The atoms before the first '>' are the reactants; they were made without a role.
  for (QZIterHandle<QZAtomBase> atom(mol_->GetAtoms()); atom; ++atom) {
    if (atom->GetRxnRole() != 0) break;
    atom->SetRxnRole(ReactantRole);
  }
}

void QZSmilesParser::FlagAromaticRingBonds() {
  QZPerceiveRings(*mol_);
  for (QZIterHandle<QZBondBase> bond(mol_->GetBonds()); bond; ++bond) {
    if (bond->GetIntType() == QZBondOrder::Aromatic && bond->IsInRing()) bond->SetAromatic(true);
  }
}

void QZSmilesParser::AssignImplicitHydrogens() {
  const uint32_t maxIdx = mol_->GetMaxAtomIdx();
  std::vector<uint8_t> inBrackets(maxIdx, 0);
  for (const QZAtomBase* atom : bracketAtoms_) {
    if (atom->GetIdx() < maxIdx) inBrackets[atom->GetIdx()] = 1;
  }
  for (QZIterHandle<QZAtomBase> atom(mol_->GetAtoms()); atom; ++atom) {
    const uint32_t idx = atom->GetIdx();
    if (idx < baseAtomIdx_ || idx >= maxIdx || inBrackets[idx]) continue;
    uint32_t halfSum = 0;
    uint32_t bondCount = 0;
    for (QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
      const uint32_t bondClass = bond->GetIntType();
      halfSum += bondClass == QZBondOrder::Aromatic ? 3 : 2 * bondClass;
      ++bondCount;
      if (halfSum > MaxHalfBondSum) break;
    }
    if (halfSum > MaxHalfBondSum) continue;
    const uint32_t count =
        ImplicitHydrogens(atom->GetAtomicNum(), atom->IsAromatic(), halfSum, bondCount);
    if (count != 0) atom->SetImplicitHCount(count);
  }
}

}  // namespace QZChem

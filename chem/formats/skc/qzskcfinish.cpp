/*
 * Turns what a sketch states only by drawing into stereo marks and reaction roles. The sketch
 * reader calls these steps last, once its bonds have both ends, and the arrow's points go through
 * the same conversion as 2D atom positions so that distances between them can be compared.
 */
#include "chem/formats/skc/qzskcfinish.h"

#include <cstdint>  // for uint8_t, uint32_t

#include "chem/formats/mdl/qzmdlmarkstereo.h"           // for QZChem::QZMDLStereoFromBondStereo
#include "chem/formats/mdl/qzmdlparity.h"               // for QZChem::QZMDLBondMark
#include "chem/model/qzatombase.h"                      // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                      // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"                       // for QZChem::QZMolBase
#include "chem/model/qzringperception.h"                // for QZChem::QZPerceiveRings
#include "chem/stereo/qzstereoperception.h"             // for QZChem::QZ3DToBondStereo
#include "foundation/qziterhandle.h"                    // for QZSystem::QZIterHandle
#include "foundation/qzscratch.h"                       // for QZSystem::QZScratchArray
#include "foundation/qztags.h"                          // for QZSystem::QZTagRegistry

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

// The bond stereo codes of the sketch.
constexpr uint32_t kWedgeCode = 1;
constexpr uint32_t kEitherCode = 3;
constexpr uint32_t kHashCode = 6;

constexpr uint32_t kReactant = 1;
constexpr uint32_t kProduct = 3;

// 1/240 as the float the conversion has always used.
constexpr float kInchPerUnit = 0.004166667f;

}  // namespace

// Sketch x 1680 gives about 7 - 6 = 1, and sketch y 720 about 4 - 3 = 1; y is subtracted because
// it runs downwards in the sketch.
float QZSKCToX(float sketchX) { return sketchX * kInchPerUnit - 6.0f; }
float QZSKCToY(float sketchY) { return 4.0f - sketchY * kInchPerUnit; }

void QZPerceiveSKCBondStereo(QZMolBase& mol) {
  // Indexed by bond index, hence sized by the maximum index and not by the number of bonds.
  QZSystem::QZScratchArray<uint8_t> perceive(mol.GetMaxBondIdx());
  for (size_t i = 0; i < perceive.Size(); ++i) perceive[i] = 0;
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    const uint32_t code = bond->GetIntType();
    if (code == kWedgeCode) {
      bond->SetUIntData(QZSystem::QZTagRegistry::BondStereoTag, QZMDLBondMark::Wedge);
    } else if (code == kHashCode) {
      bond->SetUIntData(QZSystem::QZTagRegistry::BondStereoTag, QZMDLBondMark::Hash);
    }
    // A double bond with code 0 is flagged for cis/trans perception; one with code 3 keeps 0, so
    // its drawn geometry is not taken as a configuration.
    if (code != kEitherCode && bond->GetOrder() == 2) perceive[bond->GetIdx()] = 1;
  }
  QZPerceiveRings(mol);
  // Reads the wedge and hash marks set in the loop above, so it cannot run before it.
  QZMDLStereoFromBondStereo(mol, false);
  QZ3DToBondStereo(mol, perceive.Data());
}

bool QZSplitSKCReaction(QZMolBase& mol, QZSKCPoint tail, QZSKCPoint head) {
  const float tailX = QZSKCToX(tail.x);
  const float tailY = QZSKCToY(tail.y);
  const float headX = QZSKCToX(head.x);
  const float headY = QZSKCToY(head.y);
  // Not cleared, since the loop below fills the entry of each atom and only those entries are
  // read.
  QZSystem::QZScratchArray<uint8_t> roles(mol.GetMaxAtomIdx());
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    float xyz[3] = {0.0f, 0.0f, 0.0f};
    mol.GetCoords(*atom, xyz);
    // Squared distances in the drawing plane are enough for a comparison; z plays no part.
    const float toTail = (xyz[0] - tailX) * (xyz[0] - tailX) + (xyz[1] - tailY) * (xyz[1] - tailY);
    const float toHead = (xyz[0] - headX) * (xyz[0] - headX) + (xyz[1] - headY) * (xyz[1] - headY);
    // With the tail at x = 0 and the head at x = 4 on one line, an atom at 1 (1 against 9) is a
    // reactant and one at 3 a product; a tie at 2 goes to the reactants.
    roles[atom->GetIdx()] = toHead >= toTail ? kReactant : kProduct;
  }
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    // Roles stay in the scratch array until all bonds pass, so a refusal here leaves the molecule
    // as it was.
    if (roles[bond->GetBgnIdx()] != roles[bond->GetEndIdx()]) return false;
  }
  mol.SetRxn(true);
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    atom->SetRxnRole(roles[atom->GetIdx()]);
  }
  return true;
}

}  // namespace QZChem

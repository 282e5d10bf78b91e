#include "chem/formats/cdx/qzcdxfinish.h"

#include <algorithm>  // for std::max
#include <cstdint>    // for uint32_t
#include <iterator>  // for std::next

#include "chem/formats/cdx/qzcdxreadcontext.h"   // for QZChem::QZCDXReadContext
#include "chem/formats/cdx/qzcdxtags.h"          // for QZChem::QZCDXCIPTagName
#include "chem/formats/cdx/qzflip2d.h"           // for QZChem::QZFlip2DYCoords
#include "chem/formats/mdl/qzmdlmarkstereo.h"    // for QZChem::QZMDLStereoFromBondStereo
#include "chem/formats/mdl/qztypicalvalence.h"   // for QZChem::QZGetTypicalImplicitHCount
#include "chem/model/qzatombase.h"               // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"               // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"                // for QZChem::QZMolBase
#include "chem/model/qzrepeatedbonds.h"          // for QZChem::QZMergeRepeatedBonds
#include "chem/model/qzringperception.h"         // for QZChem::QZPerceiveRings
#include "chem/perception/qzcipranking.h"        // for QZChem::QZSetAtomStereoFromCIP
#include "chem/perception/qzkekulize.h"          // for QZChem::QZKekulize
#include "chem/stereo/qzstereoperception.h"      // for QZChem::QZ3DToBondStereo
#include "foundation/qziterhandle.h"             // for QZSystem::QZIterHandle
#include "foundation/qztags.h"                   // for QZSystem::QZGetTag

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

// Bonds that no Bond_Begin or Bond_End completed, and the atoms that stood for something else
// (abbreviation nodes, connection points, nested fragments not used): the bonds to them now end
// at the atoms they stood for.
void DropIncompleteParts(QZCDXReadContext& context) {
  QZMolBase& mol = context.mol;
  for (const auto& entry : context.bonds) {
    QZBondBase* bond = entry.second;
    if (!bond->GetBgn() || !bond->GetEnd()) mol.DeleteBond(bond);
  }
  for (QZAtomBase* atom : context.replaced) {
    if (!atom->IsDeleted()) mol.DeleteAtom(atom);
  }
  // The atoms deleted here are gone after the sweep; the sets must not keep their addresses.
  for (auto atom = context.typicalHydrogens.begin(); atom != context.typicalHydrogens.end();) {
    atom = (*atom)->IsDeleted() ? context.typicalHydrogens.erase(atom) : std::next(atom);
  }
  for (auto atom = context.pointNeighbours.begin(); atom != context.pointNeighbours.end();) {
    atom = atom->first->IsDeleted() ? context.pointNeighbours.erase(atom) : std::next(atom);
  }
}

// The Kekule step knows no bond of order 0: dative and ionic bonds took part as single bonds.
// The set is only asked about the bonds still there, never read itself, as some of its bonds are
// gone after the sweep.
void SetZeroOrders(QZCDXReadContext& context) {
  if (context.zeroOrderBonds.empty()) return;
  for (QZIterHandle<QZBondBase> bond(context.mol.GetBonds()); bond; ++bond) {
    if (context.zeroOrderBonds.count(*bond) != 0) bond->SetOrder(0);
  }
}

// Some drawing programs count a connection point of an abbreviation as one of the hydrogens they
// state for its neighbour (Me as CH4 beside the point): a stated count that the attached atom's
// typical valence cannot hold loses one hydrogen per point.
void TrimHydrogensOfConnectionPoints(QZCDXReadContext& context) {
  const uint32_t tag = QZSystem::QZGetTag(QZCDXNumHydrogensTagName());
  for (const auto& entry : context.pointNeighbours) {
    QZAtomBase* atom = entry.first;
    if (context.typicalHydrogens.count(atom) != 0) continue;
    const uint32_t stated = atom->GetImplicitHCount();
    const uint32_t typical = QZGetTypicalImplicitHCount(*atom);
    if (stated <= typical) continue;
    const uint32_t trimmed = std::max(typical, stated > entry.second ? stated - entry.second : 0u);
    atom->SetImplicitHCount(trimmed);
    if (atom->HasData(tag)) {
      atom->SetTypedData<unsigned short>(tag, static_cast<unsigned short>(trimmed));
    }
  }
}

// Nodes without Atom_NumHydrogens carry the hydrogens the typical valence implies.
void SetTypicalHydrogens(QZCDXReadContext& context) {
  for (QZIterHandle<QZAtomBase> atom(context.mol.GetAtoms()); atom; ++atom) {
    if (context.typicalHydrogens.count(*atom) == 0) continue;
    const uint32_t count = QZGetTypicalImplicitHCount(**atom);
    if (count != 0) atom->SetImplicitHCount(count);
  }
}

// Atom stereo from the CIP labels the nodes carried; true when some atom carried one.
bool ApplyCIPLabels(QZMolBase& mol) {
  const uint32_t tag = QZSystem::QZGetTag(QZCDXCIPTagName());
  bool labelled = false;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (!atom->HasData(tag)) continue;
    const uint32_t code = atom->GetUIntData(tag);
    if (code != 0) {
      QZSetAtomStereoFromCIP(mol, **atom, code);
      labelled = true;
    }
    atom->DeleteData(tag);
  }
  return labelled;
}

}  // namespace

void QZFinishCDXDocument(QZCDXReadContext& context) {
  QZMolBase& mol = context.mol;
  DropIncompleteParts(context);
  // A bond learns its atoms from properties after it is made, and bonds redirected from an
  // abbreviation may meet another, so repeats are merged only now that every end is known.
  QZMergeRepeatedBonds(mol);
  mol.Sweep();
  QZKekulize(mol);
  SetZeroOrders(context);
  TrimHydrogensOfConnectionPoints(context);
  SetTypicalHydrogens(context);
  mol.SetDimension(context.dimension);
  QZPerceiveRings(mol);
  QZFlip2DYCoords(mol);
  QZMDLStereoFromBondStereo(mol, false);
  const bool labelled = ApplyCIPLabels(mol);
  // Double-bond stereo from the drawing; the bonds drawn wavy keep their configuration open.
  if (!labelled) QZ3DToBondStereo(mol);
}

}  // namespace QZChem

/*
 * Completes a molecule once its MDL connection table has been read, and finds or groups its
 * stereocentres for MDL stereo groups. The reader's records carry valence, radical, R-group and
 * dative data that the finishing steps turn into atom properties, while the table facts choose
 * which steps run. The order matters: bond orders are settled before hydrogens are counted, and
 * the dimension before stereo is read. The grouping functions work on the finished molecule and
 * use its existing groups to decide which centres are still free.
 */
#include "chem/formats/mdl/qzmdlfinish.h"

#include "chem/formats/mdl/qzmdlflavors.h"              // for QZChem::QZIFlavor::MDL
#include "chem/formats/mdl/qzmdlmarkstereo.h"           // for QZChem::QZMDLStereoFromBondStereo, ...
#include "chem/formats/mdl/qzmdlparity.h"               // for QZChem::QZGetMDLChiralFlag
#include "chem/formats/mdl/qztypicalvalence.h"          // for QZChem::QZGetTypicalImplicitHCount, ...
#include "chem/model/qzatombase.h"                      // for QZChem::QZAtomBase
#include "chem/model/qzdimension.h"                     // for QZChem::QZSetDimensionFromCoords, QZCoordinatesCoincide
#include "chem/model/qzgroup.h"                         // for QZChem::QZGroupBase
#include "chem/model/qzmolbase.h"                       // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"                       // for QZChem::QZPerceived, QZStereo
#include "chem/model/qzringperception.h"                // for QZChem::QZPerceiveRings
#include "chem/perception/qzaromaticity.h"              // for QZChem::QZAssignAromaticFlags
#include "chem/perception/qzaromodel.h"                 // for QZChem::QZAroModel
#include "chem/perception/qzkekulize.h"                 // for QZChem::QZKekulize
#include "chem/stereo/qzstereoperception.h"             // for QZChem::QZ3DToBondStereo
#include "foundation/qzerrorhandler.h"                  // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"                    // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZErrorHandler;
using QZSystem::QZIterHandle;

namespace {

// A "2D" code on the program line is replaced by what the coordinates say; "3D" stands even when
// every z is 0.
void FixDimension(QZMolBase& mol) {
  // A block written from a molecule without coordinates has all its atoms at the origin.
  if (QZCoordinatesCoincide(mol)) {
    mol.SetDimension(0);
    return;
  }
  if (mol.GetDimension() == 3) return;
  QZSetDimensionFromCoords(mol);
  // A dimension of 1 is not kept: a lone atom counts as 2D, and several atoms as having no usable
  // coordinates.
  if (mol.GetDimension() == 1) mol.SetDimension(mol.NumAtoms() == 1 ? 2 : 0);
}

// True when the atom stereo came from the parities.
bool SetAtomStereo(QZMolBase& mol, const QZMDLTableFacts& facts, QZMDLVersion version,
                   uint32_t flavor) {
  const bool flat = mol.GetDimension() != 3;
  bool fromParities = false;
  // Wedge and hash marks win over parities, but only outside 3D; a 3D table with both uses the
  // parities.
  if (facts.wedgeOrHash && flat) {
    QZMDLStereoFromBondStereo(mol, flavor & QZIFlavor::MDL::FixWedges);
  } else if (facts.parity) {
    QZMDLStereoFromParity(mol);
    fromParities = true;
  } else if (flat) {
    // With neither marks nor parities there is nothing to derive, so the atom stereo is marked as
    // done.
    mol.SetPerceived(QZPerceived::AtomStereo, true);
  }
  // V2000 3D tables take their stereo from the coordinates later.
  if (version == QZMDLVersion::V2000 && !flat) mol.SetPerceived(QZPerceived::AtomStereo, false);
  return fromParities;
}

// Double bonds take their configuration from 2D or 3D coordinates. Without them the bond stereo is
// only marked as perceived, and the stereocentres are perceived separately.
void SetBondStereo(QZMolBase& mol, const uint8_t* bondMask, QZMDLVersion version) {
  const uint32_t dimension = mol.GetDimension();
  if (dimension == 2 || dimension == 3) {
    if (version == QZMDLVersion::V3000 || mol.NumAtoms() > 0) QZ3DToBondStereo(mol, bondMask);
    return;
  }
  mol.SetPerceived(QZPerceived::BondStereo, true);
  QZPerceiveStereocenters(mol, false);
}

// The typical hydrogens of an atom whose valence counts the dative bonds it receives besides its
// own bonds (the B of H3N->BH3 keeps two).
uint32_t TypicalImplicitHCount(const QZAtomBase& atom, uint32_t datives) {
  if (datives == 0) return QZGetTypicalImplicitHCount(atom);
  const uint32_t valence = atom.GetExplicitValence() + datives;
  const uint32_t typical = QZGetTypicalValence(atom.GetAtomicNum(), atom.GetFormalCharge(), valence);
  // For that boron, 0 bonds plus 1 dative make 1, and a typical valence of 3 leaves 2. The
  // comparison keeps the unsigned subtraction from wrapping.
  return typical > valence ? typical - valence : 0;
}

}  // namespace

// Works from one of three cases: no valence given takes the typical count less the radical's
// share, 1 to 14 takes the difference to the explicit valence, and 15 adds nothing. A result of
// zero is not written, so the atom keeps the count it has.
void QZMDLSetImplicitHydrogens(const QZMDLAtomRecord* records, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const QZMDLAtomRecord& record = records[i];
    if (!record.atom) continue;
    QZAtomBase& atom = *record.atom;
    const uint32_t explicitValence = atom.GetExplicitValence() + record.datives;
    if (record.valence == 0) {
      int hydrogens = static_cast<int>(TypicalImplicitHCount(atom, record.datives));
      if (hydrogens == 0) continue;
      // Singlet and triplet centres each give up two hydrogens and a doublet one: a bare carbon
      // with a typical count of 4 keeps 2 or 3. The count is signed because it can fall below zero
      // here.
      if (record.radical == 1 || record.radical == 3) hydrogens -= 2;
      if (record.radical == 2) hydrogens -= 1;
      if (hydrogens > 0) atom.SetImplicitHCount(static_cast<uint32_t>(hydrogens));
    } else if (record.valence < QZMDLZeroValence && explicitValence < record.valence) {
      atom.SetImplicitHCount(record.valence - explicitValence);
    }
  }
}

void QZMDLFinishConnectionTable(QZMolBase& mol, QZMDLAtomRecord* records, size_t count,
                                const uint8_t* bondMask, const QZMDLTableFacts& facts,
                                QZMDLVersion version, uint32_t flavor) {
  // The label becomes the map index and the atom gets atomic number 0. This comes before the
  // hydrogen step, which looks up typical valences by atomic number.
  if (version == QZMDLVersion::V2000) {
    for (size_t i = 0; i < count; ++i) {
      if (!records[i].atom || records[i].rgroup == 0) continue;
      records[i].atom->SetMapIdx(records[i].rgroup);
      records[i].atom->SetAtomicNum(0);
    }
  }
  // Hydrogens are counted from explicit valences, so aromatic bonds need their single and double
  // orders first.
  if (facts.aromaticBond) QZKekulize(mol);
  QZMDLSetImplicitHydrogens(records, count);
  // Both stereo steps below branch on the dimension, so it has to be settled before them.
  FixDimension(mol);
  if (flavor & QZIFlavor::MDL::NoPerception) return;
  QZPerceiveRings(mol);
  const bool fromParities = SetAtomStereo(mol, facts, version, flavor);
  QZAssignAromaticFlags(mol, QZAroModel::MDL, true, 10, false);
  SetBondStereo(mol, bondMask, version);
  // Which atoms can carry stereo is known once the double bonds have theirs.
  if (fromParities) QZMDLDropNonStereoParities(mol);
  if (version == QZMDLVersion::V2000 && (flavor & QZIFlavor::MDL::V2000StereoGroup)) {
    QZMDLGroupUngroupedStereo(mol, false);
  }
}

// Collects grouped atoms first, then walks all atoms for specified tetrahedral centres outside
// them. Both containers are cleared at the start, so whatever the caller had in them is lost.
bool QZGetMDLStereoCollectionBasis(const QZMolBase& mol, std::unordered_set<QZAtomBase*>& grouped,
                                   std::vector<QZAtomBase*>& ungrouped, bool byParity) {
  grouped.clear();
  ungrouped.clear();
  for (QZIterHandle<QZGroupBase> group(mol.GetGroups(QZIsMDLStereoGroup())); group; ++group) {
    for (QZIterHandle<QZAtomBase> atom(group->GetAtoms()); atom; ++atom) {
      // insert reports false for an atom already seen, in another group or twice in the same one;
      // it is still held once.
      if (!grouped.insert(*atom).second) {
        QZErrorHandler::Warning("Overlapping stereo collection basis found: %s", mol.GetTitle());
      }
    }
  }
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (!atom->HasStereoSpecified(QZStereo::Tetrahedral) || grouped.count(*atom)) continue;
    bool defined = false;
    if (byParity) {
      const uint32_t parity = QZGetAtomMDLParity(**atom);
      defined = parity == QZMDLAtomParity::Odd || parity == QZMDLAtomParity::Even;
    } else {
      std::vector<QZAtomBase*> neighbours;
      for (QZIterHandle<QZAtomBase> nbr(atom->GetAtoms()); nbr; ++nbr) neighbours.push_back(*nbr);
      // Only whether a configuration exists matters here, so the neighbours can be passed in the
      // order they are met.
      defined = atom->GetStereo(neighbours, QZStereo::Tetrahedral) != QZStereo::None;
    }
    if (defined) ungrouped.push_back(*atom);
  }
  return !grouped.empty() || !ungrouped.empty();
}

// False means either that no centre was left to group or that the group could not be made; only
// the second gives a warning. The basis function's own result is not used, as it is also true when
// there are only grouped atoms.
bool QZMDLGroupUngroupedStereo(QZMolBase& mol, bool useParities) {
  std::unordered_set<QZAtomBase*> grouped;
  std::vector<QZAtomBase*> ungrouped;
  QZGetMDLStereoCollectionBasis(mol, grouped, ungrouped, useParities);
  if (ungrouped.empty()) return false;
  const uint32_t type = QZGetMDLChiralFlag(mol) ? QZGroupType::Abs : QZGroupType::And;
  if (!mol.NewGroup(type, ungrouped)) {
    QZErrorHandler::Warning("Cannot create stereo group!");
    return false;
  }
  return true;
}

}  // namespace QZChem

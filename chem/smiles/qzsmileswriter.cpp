// SMILES generation: hydrogen folding, attachment marks, atom order, stereo marks, then the
// components (in reaction sections for a reaction) and the enhanced-stereo extension.
#include "chem/smiles/qzsmileswriter.h"

#include <algorithm>  // for std::fill
#include <cstdint>    // for uint32_t
#include <string>     // for std::string
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"           // for QZChem::QZAtomBase
#include "chem/model/qzgroup.h"              // for QZChem::QZIsMDLStereoGroup
#include "chem/model/qzmolbase.h"            // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"            // for QZChem::QZStereo
#include "chem/perception/qzcounters.h"      // for QZChem::QZCountGroups
#include "chem/smiles/qzsmilesflavor.h"      // for QZChem::QZOFlavor::SMILES
#include "chem/smiles/qzsmilestraversal.h"   // for QZChem::QZSmilesTraversal
#include "chem/smiles/qzsmileswritesteps.h"  // for QZChem::QZSmilesEmitBranch, ...
#include "chem/smiles/qzstereopredicates.h"  // for QZChem::QZHasAtomStereoSpecified, ...
#include "foundation/qzerrorhandler.h"       // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"         // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZErrorHandler;
using QZSystem::QZIterHandle;

namespace {

// Turns a molecule into SMILES text in a fixed sequence over one traversal record. Hydrogen
// folding and attachment marks come first because ordering depends on them; ordering then numbers
// atoms and bonds, and the stereo steps read those numbers. Only then is text emitted, component
// by component, into the record's own buffer. The caller's string receives it after everything has
// succeeded.
constexpr uint32_t KeyFlavor =
    QZOFlavor::SMILES::WriteIsotopes | QZOFlavor::SMILES::WriteRGroupLabels |
    QZOFlavor::SMILES::WriteAtomStereo | QZOFlavor::SMILES::WriteBondStereo |
    QZOFlavor::SMILES::WriteAtomMaps | QZOFlavor::SMILES::CanonicalOrder;

// Reaction sections in text order; agents and catalysts share the middle one.
enum class Section { Reactants, Middle, Products };

// An atom without a role stays in whichever section is open, so it never causes a '>' by itself.
Section SectionOfRole(uint32_t role, Section current) {
  switch (role) {
    case 0:
      return current;
    case 1:
      return Section::Reactants;
    case 2:
    case 4:
      return Section::Middle;
    default:
      return Section::Products;
  }
}

// Moves forward to the atom's section, writing '>' per section boundary crossed. True when
// anything was written.
bool EnterSection(std::string& text, Section& current, Section target) {
  // Sections never move back: an atom whose section has already passed is written in the current
  // one, joined by a dot. Text order therefore relies on the atoms arriving sorted by role.
  if (target <= current) return false;
  // The enumerators' order supplies the count: from Reactants (0) straight to Products (2) appends
  // ">>", leaving the middle section empty.
  text.append(static_cast<size_t>(target) - static_cast<size_t>(current), '>');
  current = target;
  return true;
}

bool HasStereoAtom(const QZMolBase& mol) {
  const QZHasAtomStereoSpecified specified(QZStereo::Tetrahedral);
  QZIterHandle<QZAtomBase> atom(mol.GetAtoms(specified));
  return static_cast<bool>(atom);
}

bool HasStereoBond(const QZMolBase& mol) {
  const QZHasBondStereoSpecified specified(QZStereo::CisTrans);
  QZIterHandle<QZBondBase> bond(mol.GetBonds(specified));
  return static_cast<bool>(bond);
}

// Writes every component in order; false as soon as one fails.
bool EmitComponents(QZSmilesTraversal& t, uint32_t flavor, QZSmilesAtomPair** cursor) {
  const bool reaction = t.mol.IsRxn();
  Section section = Section::Reactants;
  bool componentWritten = false;
  bool arrowWritten = false;
  for (QZAtomBase* atom : t.order) {
    QZSmilesAtomRecord& record = t.atoms[atom->GetIdx()];
    // Only an atom still waiting to be written starts a component; those already written, folded
    // hydrogens and R-group attachments are passed over.
    if (record.state != QZSmilesAtomState::Ordered) continue;
    if (reaction && EnterSection(t.text, section, SectionOfRole(atom->GetRxnRole(), section))) {
      arrowWritten = true;
    }
    // A '>' already separates components, so a dot follows only when none was just written. With
    // two reactants A and B and a product C this gives "A.B>>C".
    if (componentWritten && !arrowWritten) t.text += '.';
    componentWritten = true;
    arrowWritten = false;
    t.ringDigitCount = 0;
    // The start atom is marked before the branch is emitted, so it already counts as written while
    // its neighbours are handled.
    record.state = QZSmilesAtomState::Written;
    if (!QZSmilesEmitBranch(t, *atom, nullptr, flavor, cursor)) return false;
  }
  // A reaction always ends in its (possibly empty) product section.
  if (reaction) EnterSection(t.text, section, Section::Products);
  return true;
}

}  // namespace

bool QZCreateSmilesString(std::string& out, const QZMolBase& mol, uint32_t flavor,
                          QZSmilesAtomPair* pairs) {
  // Cleared up front and filled only by the final swap, so a failed call leaves an empty string,
  // not partial text. A molecule without atoms succeeds with empty text.
  out.clear();
  if (mol.NumAtoms() == 0) return true;
  const uint32_t maxAtomIdx = mol.GetMaxAtomIdx();
  // A caller that passes pairs must provide room for GetMaxAtomIdx() entries, not just NumAtoms().
  if (pairs) std::fill(pairs, pairs + maxAtomIdx, QZSmilesAtomPair{nullptr, nullptr});

  QZSmilesTraversal t(mol);
  t.flavor = flavor;
  // Both flags must be set before the ordering step, which expects them. They stay false when the
  // flavour does not ask for that kind of stereo.
  if (flavor & QZOFlavor::SMILES::WriteAtomStereo) t.hasAtomStereo = HasStereoAtom(mol);
  if (flavor & QZOFlavor::SMILES::WriteBondStereo) t.hasBondStereo = HasStereoBond(mol);

  if (flavor & QZOFlavor::SMILES::KeepExplicitHydrogens) {
    t.InitAtomCounts();
  } else {
    // This branch also sets the hydrogen counts, so exactly one of the two calls must run before
    // ordering.
    t.ReleaseNeighbour((flavor & QZOFlavor::SMILES::WriteIsotopes) != 0,
                       (flavor & QZOFlavor::SMILES::WriteAtomStereo) != 0,
                       (flavor & QZOFlavor::SMILES::WriteBondStereo) != 0);
  }
  if (flavor & QZOFlavor::SMILES::RGroupAttachments) t.MarkRGroupAttachments();
  if (flavor & QZOFlavor::SMILES::CanonicalOrder) {
    QZSmilesCanonicalOrder(t, flavor);
  } else {
    t.InputOrder();
  }
  // Needs the visit and bond numbers left by the ordering step, since a chirality code depends on
  // the order in which neighbours appear in the text.
  if ((flavor & QZOFlavor::SMILES::WriteAtomStereo) && t.hasAtomStereo) t.AssignChirality();
  if ((flavor & QZOFlavor::SMILES::WriteBondStereo) && t.hasBondStereo) QZSmilesStereoPass(t);

  const bool stereoGroups = (flavor & QZOFlavor::SMILES::WriteAtomStereo) &&
                            (flavor & QZOFlavor::SMILES::EnhancedStereoGroups) &&
                            QZCountGroups(mol, QZIsMDLStereoGroup()) > 0;
  std::vector<QZSmilesAtomPair> ownPairs;
  // The group text refers to atoms through the recorded pairs, so a local buffer stands in when
  // the caller wants none. It must outlive the use of pairs below.
  if (stereoGroups && !pairs) {
    ownPairs.assign(maxAtomIdx, QZSmilesAtomPair{nullptr, nullptr});
    pairs = ownPairs.data();
  }
  QZSmilesAtomPair* cursor = pairs;
  // Emission moves the cursor forward as it records atoms, while pairs keeps the start. A null
  // cursor turns recording off.
  if (!EmitComponents(t, flavor, pairs ? &cursor : nullptr)) {
    QZErrorHandler::Warning("Problem has been detected during SMILES generation for molecule `%s`.",
                            mol.GetTitle());
    return false;
  }
  if (stereoGroups) {
    // The distance the cursor has moved is the number of entries recorded.
    const std::string groups =
        QZSmilesStereoGroupsText(mol, pairs, static_cast<size_t>(cursor - pairs));
    // Groups can exist and still yield no text; the " |...|" suffix is then left out entirely.
    if (!groups.empty()) {
      t.text += " |";
      t.text += groups;
      t.text += '|';
    }
  }
  out.swap(t.text);
  return true;
}

// The key flavour lacks EnhancedStereoGroups, so a key never carries the group suffix, and it
// lacks KeepExplicitHydrogens, so hydrogens go through folding. Changing KeyFlavor changes the
// keys produced, which then no longer match any stored earlier.
bool QZCreateSmilesKey(std::string& out, const QZMolBase& mol) {
  return QZCreateSmilesString(out, mol, KeyFlavor, nullptr);
}

}  // namespace QZChem

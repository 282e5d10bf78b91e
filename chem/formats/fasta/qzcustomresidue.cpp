/*
 * Keeps private copies of residue molecules under bracketable names and stamps them into a peptide
 * as it is built. Registration checks the name and the two attachment atoms first, then stores a
 * copy, so the caller's molecule is not needed afterwards. The FASTA reader looks up a field in
 * the registry and calls AddTo, passing the atom returned for one residue as the previous atom of
 * the next.
 */
#include "chem/formats/fasta/qzcustomresidue.h"

#include <utility>  // for std::move
#include <vector>   // for std::vector

#include "chem/formats/fasta/qzfastaresidueatoms.h"  // for QZChem::QZAddResidueAtoms
#include "chem/model/qzatombase.h"                   // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"              // for QZChem::QZGraphMolecule
#include "chem/model/qzmolbase.h"                    // for QZChem::QZMolBase
#include "chem/styles/qzmolmerge.h"                  // for QZChem::QZMergeMolInto
#include "foundation/qzerrorhandler.h"               // for QZSystem::QZErrorHandler

namespace QZChem {

namespace {

// Whether a bracketed field of a sequence can hold the name: the reader ends the field at the ']'
// that closes its '[', so every bracket inside must be paired.
bool IsBracketBalanced(const std::string& name) {
  // Equal counts are not enough: "A]B[" drops to -1 at its first bracket and is refused, while
  // "N[1]" ends at 0 and passes.
  int depth = 0;
  for (const char c : name) {
    if (c == '[') ++depth;
    if (c == ']' && --depth < 0) return false;
  }
  return depth == 0;
}

// Null passes because it means that nothing bonds on that side.
bool IsAtomOf(const QZAtomBase* atom, const QZMolBase& mol) {
  return !atom || atom->GetParent() == &mol;
}

}  // namespace

QZCustomResidue::QZCustomResidue(const QZMolBase& residueMol, const QZAtomBase* incoming,
                                 const QZAtomBase* outgoing)
    : mol_(std::make_unique<QZGraphMolecule>()) {
  // The copy's own indices, from the map of the merge into the empty molecule.
  std::vector<QZAtomBase*> atomMap(residueMol.GetMaxAtomIdx(), nullptr);
  QZMergeMolInto(*mol_, residueMol, nullptr, atomMap.data(), nullptr);
  mol_->SetTitle(residueMol.GetTitle());
  // Stored as an index, not a pointer, because AddTo uses it to look up the matching atom of each
  // new copy.
  if (incoming) incoming_ = atomMap[incoming->GetIdx()]->GetIdx();
  if (outgoing) outgoing_ = atomMap[outgoing->GetIdx()]->GetIdx();
}

// Defaulted here, where QZMolBase is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
QZCustomResidue::QZCustomResidue(QZCustomResidue&&) noexcept = default;
QZCustomResidue& QZCustomResidue::operator=(QZCustomResidue&&) noexcept = default;
QZCustomResidue::~QZCustomResidue() = default;

QZAtomBase* QZCustomResidue::AddTo(QZMolBase& mol, QZAtomBase* previous, QZResidue& residue,
                                   int& serial) const {
  std::vector<QZAtomBase*> atomMap;
  QZAddResidueAtoms(mol, *mol_, atomMap, residue, serial);
  if (previous && incoming_ != kNoAtom) {
    QZAtomBase* first = atomMap[incoming_];
    mol.NewBond(previous, first, 1);
    // The count is unsigned, so an atom with no implicit hydrogen must be left alone: 0 - 1 would
    // wrap around.
    if (const uint32_t hydrogens = first->GetImplicitHCount()) {
      first->SetImplicitHCount(hydrogens - 1);
    }
  }
  return outgoing_ == kNoAtom ? nullptr : atomMap[outgoing_];
}

std::unordered_map<std::string, QZCustomResidue>& QZGetCustomResidueRegistry() {
  static std::unordered_map<std::string, QZCustomResidue> registry;
  return registry;
}

bool QZRegisterCustomResidue(const std::string& name, const QZMolBase& residueMol,
                             const QZAtomBase* incoming, const QZAtomBase* outgoing) {
  if (name.empty() || !IsBracketBalanced(name)) {
    QZSystem::QZErrorHandler::Warning(
        "Unable to register custom residue \"%s\": a FASTA sequence cannot name it in brackets",
        name.c_str());
    return false;
  }
  // Must precede the construction below, which uses each atom's index to address a map sized for
  // residueMol.
  if (!IsAtomOf(incoming, residueMol) || !IsAtomOf(outgoing, residueMol)) {
    QZSystem::QZErrorHandler::Warning(
        "Unable to register custom residue \"%s\": an attachment atom is not an atom of the "
        "residue molecule",
        name.c_str());
    return false;
  }
  QZGetCustomResidueRegistry().insert_or_assign(
      name, QZCustomResidue(residueMol, incoming, outgoing));
  return true;
}

}  // namespace QZChem

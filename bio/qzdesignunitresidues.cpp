// Residue labels for component molecules that arrive without residue information.
#include <set>     // for std::set
#include <string>  // for std::string

#include "bio/qzdesignunitcomponents.h"         // for QZBio::QZDesignUnitComponents, QZListComponentMask
#include "bio/qzdesignunitimpl.h"
#include "bio/qzresiduelabels.h"                // for QZBio::QZComponentMolText
#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZResidue, QZResidueToText, QZSetAtomResidue
#include "foundation/qzerrorhandler.h"          // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle

namespace QZBio {

namespace {

constexpr int32_t kFirstResidueNumber = 999;

QZChem::QZResidue DefaultComponentResidue() {
  QZChem::QZResidue residue;
  residue.ResidueNumber = kFirstResidueNumber;
  residue.ChainId = "Z";
  residue.HetAtom = true;
  return residue;
}

std::string LabelOf(const QZChem::QZResidue& residue) {
  return QZChem::QZResidueToText(residue, " ");
}

}  // namespace

void QZDesignUnitImpl::EnsureResidueInfo(QZChem::QZMolBase& molecule, unsigned int id) {
  const bool chainsOnly =
      (id & (QZDesignUnitComponents::other_proteins | QZDesignUnitComponents::other_nucleics)) != 0;
  if (!QZComponentMolText(molecule, chainsOnly, false).empty()) return;
  if (!QZComponentMolText(molecule, chainsOnly, true).empty()) return;
  AssignUniqueResidue(molecule);
}

// A label conflicts with a list component when one of its molecules is titled by it, and with any
// other component when that component's residue text is it. The record does not change while the
// labels are tried, so the texts to avoid are gathered once. After the numbers 999 to 1 of a chain
// the chain letter steps down from Z towards A.
void QZDesignUnitImpl::AssignUniqueResidue(QZChem::QZMolBase& molecule) {
  std::set<std::string> taken;
  for (const auto& entry : componentTags_) {
    if (entry.first & QZListComponentMask) {
      for (const MolPtr& member : StoredList(entry.first)) taken.insert(member->GetTitle());
    } else if (const auto found = components_.find(entry.first); found != components_.end()) {
      taken.insert(QZComponentMolText(*found->second, false, false));
    }
  }

  QZChem::QZResidue residue = DefaultComponentResidue();
  bool unique = taken.count(LabelOf(residue)) == 0;
  while (!unique && !(residue.ChainId == "A" && residue.ResidueNumber == 1)) {
    if (--residue.ResidueNumber == 0) {
      residue.ResidueNumber = kFirstResidueNumber;
      residue.ChainId = std::string(1, static_cast<char>(residue.ChainId[0] - 1));
    }
    unique = taken.count(LabelOf(residue)) == 0;
  }
  const std::string label = LabelOf(residue);
  if (unique) {
    QZSystem::QZErrorHandler::Debug("Incoming molecule had no residue information, setting to %s",
                                    label.c_str());
  } else {
    QZSystem::QZErrorHandler::Warning(
        "Incoming molecule had no residue information and every label is in use, setting to %s",
        label.c_str());
  }
  for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(molecule.GetAtoms()); atom; ++atom) {
    QZChem::QZSetAtomResidue(**atom, residue);
  }
}

}  // namespace QZBio

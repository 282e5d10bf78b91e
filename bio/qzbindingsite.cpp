// The binding site of a design unit: the target residues around the ligand, their atom tags, the
// atoms of other components near the site, and the title that names target, chains and ligand.
#include <algorithm>  // for std::count, std::find
#include <string>     // for std::string
#include <vector>     // for std::vector

#include "bio/qzdesignunitimpl.h"                     // for QZBio::QZDesignUnitImpl
#include "bio/qzresiduelabels.h"                      // for QZBio::QZGetChainIDs, QZResidueSiteLabel
#include "bio/qzresiduepredicates.h"                  // for QZBio::QZAtomMatchResidue
#include "chem/model/qzatombase.h"                    // for QZChem::QZAtomBase
#include "chem/model/qzgeometryhelpers.h"             // for QZChem::QZMolBoundingBox
#include "chem/model/qzgraphmolecule.h"               // for QZChem::QZGraphMolecule
#include "chem/model/qzmolbase.h"                     // for QZChem::QZMolBase
#include "chem/model/qzsubsetmol.h"                   // for QZChem::QZSubsetMol
#include "chem/perception/qzcounters.h"               // for QZChem::QZCountAtoms
#include "chem/perception/residue/qzresidue.h"        // for QZChem::QZResidueToText
#include "chem/perception/residue/qzresidueaccess.h"  // for QZChem::QZGetResidues
#include "foundation/qzerrorhandler.h"                // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"                  // for QZSystem::QZIterHandle

namespace QZBio {

using QZChem::QZAtomBase;
using QZChem::QZMolBase;
using QZSystem::QZErrorHandler;
using QZSystem::QZIterHandle;

namespace {

const char* const SiteResidueTag = "_binding_site_residue_";
const char* const NearSiteTag = "__near_site__";

// Every component bit from 0 to 16 except the ligand's, and bits 24 to 29.
constexpr unsigned int NearSiteComponents = 0x3F01FFFBu;

// Site residues are residue texts, kept from files and records: each matches the residue it
// names, whatever characters it holds, in every alternate location (a text carries the alternate
// location of one atom of its residue, and the others belong to the site as well).
QZAtomMatchResidue SiteResiduePredicate(const std::vector<std::string>& siteResidues) {
  std::vector<std::string> descriptions;
  descriptions.reserve(siteResidues.size());
  for (const std::string& text : siteResidues) {
    std::string description = QZEscapeRegexText(text);
    if (std::count(description.begin(), description.end(), ':') == 5) {
      description.erase(description.rfind(':') + 1);
      description += ".*";
    }
    descriptions.push_back(description);
  }
  return QZAtomMatchResidue(descriptions);
}

// Removes tagName from every atom of mol, then sets it true on the atoms pred accepts; the number
// of those.
int RetagAtoms(const QZMolBase& mol, const char* tagName,
               const QZSystem::QZUnaryPredicate<QZAtomBase>& pred) {
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    atom->DeleteDataByName(tagName);
  }
  int count = 0;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms(pred)); atom; ++atom) {
    atom->SetBoolDataByName(tagName, true);
    ++count;
  }
  return count;
}

void AppendNewChains(const QZMolBase& mol, std::vector<std::string>& chains) {
  for (const std::string& chain : QZGetChainIDs(mol, false, false)) {
    if (std::find(chains.begin(), chains.end(), chain) == chains.end()) chains.push_back(chain);
  }
}

// The label of the residue of the atom nearest the centre of the box around mol's atoms (the
// first such atom); empty without atoms.
std::string CentralResidueLabel(const QZMolBase& mol) {
  float centre[3] = {0.0f, 0.0f, 0.0f};
  float extent[3] = {0.0f, 0.0f, 0.0f};
  QZChem::QZMolBoundingBox(mol, centre, extent);
  const QZAtomBase* nearest = nullptr;
  double nearestDist2 = 0.0;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    float xyz[3] = {0.0f, 0.0f, 0.0f};
    mol.GetCoords(*atom, xyz);
    double dist2 = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
      const double d = double(xyz[axis]) - double(centre[axis]);
      dist2 += d * d;
    }
    if (!nearest || dist2 < nearestDist2) {
      nearest = *atom;
      nearestDist2 = dist2;
    }
  }
  return nearest ? QZResidueSiteLabel(QZChem::QZGetAtomResidue(*nearest)) : std::string();
}

}  // namespace

std::vector<std::string> QZDesignUnitImpl::FindBindingSiteResidues(double distance) const {
  std::vector<std::string> texts;
  if (!HasLigand()) {
    QZErrorHandler::Debug("Unable to determine binding site residues due to missing ligand");
    return texts;
  }
  const QZMolBase& target = GetTargetComponent();
  const QZAtomMatchResidue pred(target, GetLigand(), distance, false);
  QZChem::QZGraphMolecule site;
  QZChem::QZSubsetMol(site, target, pred);
  for (QZIterHandle<QZChem::QZResidue> residue(QZChem::QZGetResidues(site)); residue; ++residue) {
    texts.push_back(QZChem::QZResidueToText(**residue, ":"));
  }
  if (!texts.empty()) {
    QZErrorHandler::Debug("Found %u residues that form the binding site residues",
                          static_cast<unsigned>(texts.size()));
  }
  return texts;
}

void QZDesignUnitImpl::TagSiteResidueAtoms() {
  if (siteResidues_.empty()) return;
  const QZAtomMatchResidue pred = SiteResiduePredicate(siteResidues_);
  const int count = RetagAtoms(GetTargetComponent(), SiteResidueTag, pred);
  QZErrorHandler::Debug("Tagged %i atoms of the site residues", count);
}

void QZDesignUnitImpl::MarkNearSiteAtoms(double distance) {
  QZChem::QZGraphMolecule reference;
  if (HasLigand()) {
    CopyLigand(reference);
  } else if (!siteResidues_.empty()) {
    GetSiteResidueAtoms(reference);
    distance = 2.0;
  }
  if (reference.NumAtoms() == 0) return;
  // The target's bit is cleared rather than flipped: flipping would add the ligand's bit when the
  // ligand is the target, marking it near itself.
  const unsigned int mask = NearSiteComponents & ~targetComponentId_;
  for (QZIterHandle<QZDesignUnitComponent> component(GetComponents(mask, false)); component;
       ++component) {
    const QZMolBase& mol = component->second;
    const QZAtomMatchResidue pred(mol, reference, distance, true);
    const int count = RetagAtoms(mol, NearSiteTag, pred);
    QZErrorHandler::Debug("Marked %i of %i atoms as near site in %s", count,
                          static_cast<int>(mol.NumAtoms()), component->first.c_str());
  }
}

bool QZDesignUnitImpl::GetSiteResidueAtoms(QZMolBase& out) const {
  if (siteResidues_.empty()) return false;
  return QZChem::QZSubsetMol(out, GetTargetComponent(), SiteResiduePredicate(siteResidues_));
}

std::string QZDesignUnitImpl::ComposeTitle(std::string siteName) const {
  // A unit without its target (a ligand or solvent alone) reads the target's title as empty,
  // quietly: GetTargetComponent would warn about the missing component on every such unit.
  const char* targetTitleText =
      HasComponent(targetComponentId_) ? GetTargetComponent().GetTitle() : nullptr;
  const std::string targetTitle = targetTitleText ? targetTitleText : "";
  std::string title = targetTitle.substr(0, targetTitle.find('('));

  std::vector<std::string> chains;
  if (HasProtein()) AppendNewChains(GetProtein(), chains);
  if (HasNucleic()) AppendNewChains(GetNucleic(), chains);
  title += "(";
  for (const std::string& chain : chains) title += chain;
  title += ")";
  if (symmetryNumber_ != 0) title += "sym" + std::to_string(symmetryNumber_);
  if (!altLocation_.empty()) title += "alt" + altLocation_;
  title += " > ";

  if (HasLigand()) {
    const char* ligandTitle = GetLigand().GetTitle();
    return title + (ligandTitle ? ligandTitle : "");
  }
  if (siteName.empty()) {
    QZChem::QZGraphMolecule site;
    GetSiteResidueAtoms(site);
    siteName = CentralResidueLabel(site);
  }
  return title + "apo(" + siteName + ")";
}

}  // namespace QZBio

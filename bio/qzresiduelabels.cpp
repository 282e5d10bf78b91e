// Residue labels, chain identifiers, component texts and atom tagging by predicate.
#include "bio/qzresiduelabels.h"

#include <algorithm>  // for std::find, std::sort

#include "bio/qzresiduepredicates.h"                  // for QZBio::QZIsWater
#include "chem/model/qzatombase.h"                    // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"                     // for QZChem::QZMolBase
#include "chem/perception/residue/qzresidue.h"        // for QZChem::QZResidue, QZResidueToText
#include "chem/perception/residue/qzresidueaccess.h"  // for QZChem::QZGetResidues
#include "chem/perception/residue/qzresiduetables.h"  // for QZChem::QZResidueNameToIndex
#include "foundation/qziterhandle.h"                  // for QZSystem::QZIterHandle
#include "foundation/qztags.h"                        // for QZSystem::QZGetTag

namespace QZBio {

using QZChem::QZAtomBase;
using QZChem::QZMolBase;
using QZChem::QZResidue;
using QZSystem::QZIterHandle;

namespace {

// has and set are the datum's test and store on one atom.
template <class Has, class Set>
void TagAtoms(QZMolBase& mol, const QZSystem::QZUnaryPredicate<QZAtomBase>& pred,
              bool includeNeighbours, Has has, Set set) {
  // An accepted atom takes the value even over an older datum, a neighbour only when it has none.
  // In a chain A-B-C where B is accepted and A already holds 5, tagging with 1 gives B and C the 1
  // and A keeps its 5.
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms(pred)); atom; ++atom) {
    set(**atom);
    if (!includeNeighbours) continue;
    for (QZIterHandle<QZAtomBase> nbr(atom->GetAtoms()); nbr; ++nbr) {
      if (!has(**nbr)) set(**nbr);
    }
  }
}

// Both names go through the residue table, so two spellings with one index count as the same name.
bool IsResidueNamed(const QZResidue& residue, const char* name) {
  return QZChem::QZResidueNameToIndex(residue.Name) == QZChem::QZResidueNameToIndex(name);
}

}  // namespace

void QZTagMatchingAtoms(QZMolBase& mol, const std::string& tagName, const int& value,
                        const QZSystem::QZUnaryPredicate<QZAtomBase>& pred,
                        bool includeNeighbours) {
  const char* name = tagName.c_str();
  TagAtoms(
      mol, pred, includeNeighbours,
      [name](const QZAtomBase& atom) { return atom.HasDataByName(name); },
      [name, &value](QZAtomBase& atom) { atom.SetIntDataByName(name, value); });
}

void QZTagMatchingAtoms(QZMolBase& mol, const std::string& tagName, const std::string& value,
                        const QZSystem::QZUnaryPredicate<QZAtomBase>& pred,
                        bool includeNeighbours) {
  // The name is turned into its numeric tag once, not once per atom.
  const uint32_t tag = QZSystem::QZGetTag(tagName.c_str());
  TagAtoms(
      mol, pred, includeNeighbours, [tag](const QZAtomBase& atom) { return atom.HasData(tag); },
      [tag, &value](QZAtomBase& atom) { atom.SetStringData(tag, value); });
}

std::vector<std::string> QZGetChainIDs(const QZMolBase& mol, bool skipWater, bool aminoAcidsOnly) {
  const QZIsWater isWater;
  std::vector<std::string> chains;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (!QZChem::QZAtomHasResidueData(**atom)) continue;
    if (skipWater && isWater(**atom)) continue;
    const QZResidue& residue = QZChem::QZGetAtomResidue(**atom);
    if (aminoAcidsOnly && !QZChem::QZIsAminoAcidResidue(residue)) continue;
    // A blank chain and a chain really called 0 end up as one entry. Only a single blank is
    // replaced; an empty identifier stays as it is.
    const std::string chain = residue.ChainId == " " ? "0" : residue.ChainId;
    if (std::find(chains.begin(), chains.end(), chain) == chains.end()) chains.push_back(chain);
  }
  // The order is that of strings, not of numbers: 10 comes before 2.
  std::sort(chains.begin(), chains.end());
  return chains;
}

std::string QZComponentMolText(const QZMolBase& mol, bool chainsOnly, bool includeCaps) {
  std::string text;
  if (chainsOnly) {
    // Neither filter is on, so chains of water and ligands count too; with chains A and B the text
    // is AB.
    for (const std::string& chain : QZGetChainIDs(mol, false, false)) text += chain;
    return text;
  }
  // The residues are gathered first because the UNL rule needs their total, which includes UNL and
  // cap residues: a lone UNL is kept, while ALA with UNL gives the text of ALA alone.
  std::vector<QZResidue> residues;
  for (QZIterHandle<QZResidue> residue(QZChem::QZGetResidues(mol)); residue; ++residue) {
    residues.push_back(**residue);
  }
  for (const QZResidue& residue : residues) {
    if (residues.size() >= 2 && IsResidueNamed(residue, "UNL")) continue;
    if (!includeCaps && (IsResidueNamed(residue, "ACE") || IsResidueNamed(residue, "NME"))) {
      continue;
    }
    text += QZChem::QZResidueToText(residue, " ");
  }
  return text;
}

std::string QZResidueSiteLabel(const QZResidue& residue) {
  // The chain goes in as stored, without the 0 that QZGetChainIDs puts for a blank. The insert
  // code is left out, so residues 12 and 12A of one chain share a label if their names agree.
  return residue.Name + "_" + residue.ChainId + "-" + std::to_string(residue.ResidueNumber);
}

}  // namespace QZBio

// The design unit assembled from the four molecules a structure reader separates: protein, ligand,
// solvent and cofactors, with the binding site found, tagged and marked, and the title composed.
#include <cstdint>  // for uint32_t
#include <memory>   // for std::make_unique
#include <vector>   // for std::vector

#include "bio/qzdesignunit.h"            // for QZBio::QZDesignUnit
#include "bio/qzdesignunitcomponents.h"  // for QZBio::QZDesignUnitComponents
#include "chem/model/qzatombase.h"       // for QZChem::QZAtomBase
#include "chem/model/qzcomponents.h"     // for QZChem::QZDetermineComponents
#include "chem/model/qzgraphmolecule.h"  // for QZChem::QZGraphMolecule
#include "chem/model/qzmolbase.h"        // for QZChem::QZMolBase
#include "chem/model/qzsubsetmol.h"      // for QZChem::QZSubsetMol
#include "chem/perception/qzpartpred.h"  // for QZChem::QZPartPredT

namespace QZBio {

namespace {

constexpr double BindingSiteDistance = 5.0;  // angstroms from a ligand atom
constexpr double NearSiteDistance = 6.0;     // angstroms from a ligand heavy atom

// Each connected part of cofactors becomes its own entry of the cofactors list, in part order; a
// single part is stored whole.
void AddCofactorParts(QZDesignUnitImpl& impl, const QZChem::QZMolBase& cofactors) {
  const uint32_t length = cofactors.GetMaxAtomIdx();
  std::vector<uint32_t> labels(length, 0);
  const uint32_t parts = QZChem::QZDetermineComponents(cofactors, labels.data());
  if (parts == 1) {
    impl.AddComponent(QZDesignUnitComponents::cofactors, cofactors);
    return;
  }
  QZChem::QZPartPredT<QZChem::QZAtomBase> inPart(labels.data(), length);
  for (uint32_t part = 1; part <= parts; ++part) {
    inPart.SetPart(static_cast<int32_t>(part));
    QZChem::QZGraphMolecule molecule;
    QZChem::QZSubsetMol(molecule, cofactors, inPart);
    impl.AddComponent(QZDesignUnitComponents::cofactors, molecule);
  }
}

}  // namespace

QZDesignUnit::QZDesignUnit(const QZChem::QZMolBase& protein, const QZChem::QZMolBase& ligand,
                           const QZChem::QZMolBase& solvent, const QZChem::QZMolBase& cofactors,
                           unsigned int proteinId)
    : impl_(std::make_unique<QZDesignUnitImpl>()) {
  if (protein) {
    impl_->AddComponent(proteinId, protein);
    impl_->SetTargetComponentId(proteinId);
  }
  if (ligand) {
    impl_->AddComponent(QZDesignUnitComponents::ligand, ligand);
    impl_->SetSiteResidues(impl_->FindBindingSiteResidues(BindingSiteDistance));
    impl_->TagSiteResidueAtoms();
  }
  if (solvent) impl_->AddComponent(QZDesignUnitComponents::solvent, solvent);
  if (cofactors) AddCofactorParts(*impl_, cofactors);
  impl_->MarkNearSiteAtoms(NearSiteDistance);
  impl_->SetTitle(impl_->ComposeTitle(""));
}

}  // namespace QZBio

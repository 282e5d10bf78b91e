// Design units with one of every field the payload carries, for the record tests and for the
// tool that hands our records to the Python decoder.
#ifndef QZ_TESTS_BIO_QZDUFIXTURES_H
#define QZ_TESTS_BIO_QZDUFIXTURES_H

#include <string>  // for std::string

#include "bio/qzdesignunit.h"                // for QZBio::QZDesignUnit
#include "bio/qzreceptor.h"                  // for QZBio::QZReceptorPvt
#include "bio/qzsitequality.h"               // for QZBio::TessiumSiteData
#include "chem/model/qztransform.h"          // for QZChem::QZRotMatrix, QZTranslation
#include "chem/model/qztransformsequence.h"  // for QZChem::QZTransformSequence
#include "tests/bio/qzdesignunittesting.h"   // for QZDesignUnitTesting::NewResidueMolecule

namespace QZDUFixtures {

inline QZBio::QZReceptorPvt::Grid SmallGrid(float first) {
  QZBio::QZReceptorPvt::Grid grid;
  grid.SetDimensions(2, 2, 1);
  grid.SetSpacing(0.5f);
  grid.SetMid(1.0f, 2.0f, 3.0f);
  for (uint32_t i = 0; i < grid.GetSize(); ++i) grid.GetValues()[i] = first + i;
  return grid;
}

// Valid, with three features of which two are enabled and one protein constraint.
inline QZBio::QZReceptorPvt FixtureReceptor() {
  QZBio::QZReceptorPvt receptor;
  receptor.SetGrid(SmallGrid(-1.0f));
  receptor.SetOuterContourLevel(2.0f);
  receptor.SetReceptorNumber(7);
  receptor.SetPredicateText("chain A");
  for (const char* name : {"donor", "acceptor", "off"}) {
    auto* feature = receptor.AddFeature();
    feature->SetName(name);
    QZMath::QZSphere* sphere = receptor.AddSphere(feature);
    sphere->SetRadius(1.5f);
    sphere->SetCenter(1.0f, 2.0f, 3.0f);
    receptor.AddSmarts(feature, "[#7]");
  }
  std::vector<QZBio::QZReceptorConstraintFeature> features = receptor.GetFeatureList();
  features[2].SetEnabled(false);
  receptor.SetFeatures(features);
  QZBio::QZReceptorProteinConstraint constraint;
  constraint.SetAtomName(" OG ");
  constraint.SetResidue(QZDesignUnitTesting::MakeResidue("SER", 195, "A"));
  constraint.SetName("oxyanion");
  constraint.SetType(1);
  receptor.AddProteinConstraint(constraint);
  receptor.SetNamedGrid("extra", SmallGrid(5.0f));
  return receptor;
}

// Protein, ligand, two cofactors (one title with a comma), a user-defined component, site
// residues, structure data, site quality, transforms, flag, symmetry number, alternate location,
// word and the fixture receptor.
inline QZBio::QZDesignUnit FullUnit() {
  using QZDesignUnitTesting::MakeResidue;
  using QZDesignUnitTesting::NewResidueMolecule;
  QZBio::QZDesignUnit unit;
  QZBio::QZDesignUnitImpl& impl = unit.GetImpl();
  impl.SetTitle("1ABC: kinase / ATP");
  impl.AddComponentByTag("protein", *NewResidueMolecule("prot", {7, 6, 6, 8}, MakeResidue("ALA", 1, "A")), -1);
  impl.AddComponentByTag("ligand", *NewResidueMolecule("ATP", {15, 8, 8}, MakeResidue("ATP", 401, "A")), -1);
  impl.AddComponentByTag("cofactors", *NewResidueMolecule("MG", {12}, MakeResidue(" MG", 402, "A")), -1);
  impl.AddComponentByTag("cofactors", *NewResidueMolecule("HEM, b", {26, 7}, MakeResidue("HEM", 403, "A")), -1);
  impl.AddUserDefinedComponent("my part", *NewResidueMolecule("part", {16}, MakeResidue("SO4", 501, "B")));
  impl.SetSiteResidues({"ALA:1: :A:1: ", "GLY:2: :A:1: "});
  impl.SetStructureData(*NewResidueMolecule("structure", {6, 6}, MakeResidue("ALA", 1, "A")));
  QZBio::TessiumSiteData quality;
  quality.resolution = 1.8;
  quality.rfree = 0.21;
  quality.has_mtz = true;
  quality.ligand_density = 0.95;
  quality.as_density = 0.97;
  // A category of 0 would come back computed.
  quality.ComputeCategory();
  impl.SetSiteQuality(quality);
  QZChem::QZTransformSequence transforms;
  const double turn[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
  const double shift[3] = {1.5, -2.0, 0.25};
  transforms.Append(QZChem::QZRotMatrix(turn));
  transforms.Append(QZChem::QZTranslation(shift));
  impl.SetTransforms(transforms);
  impl.SetFlag(true);
  impl.SetSymmetryNumber(3);
  impl.SetAltLocation("B");
  impl.SetWord(0xC0FFEE);
  impl.SetReceptor(FixtureReceptor());
  return unit;
}

}  // namespace QZDUFixtures

#endif

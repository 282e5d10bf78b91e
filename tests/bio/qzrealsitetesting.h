// Test helpers for the real-complex binding-site checks: the committed fixtures that
// tests/data/bio/make_binding_site_fixtures.py wrote with gemmi and numpy, turned into a protein
// and a ligand molecule, with the peer's list of site residue texts.
#ifndef QZ_TESTS_BIO_QZREALSITETESTING_H
#define QZ_TESTS_BIO_QZREALSITETESTING_H

#include <string>  // for std::string
#include <vector>  // for std::vector

#include <rapidjson/document.h>  // for rapidjson::Document, rapidjson::Value

#include "chem/model/qzgraphmolecule.h"         // for QZChem::QZGraphMolecule
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZResidue
#include "tests/bio/qzsitetesting.h"            // for QZSiteTesting::AddAtom
#include "tests/chem/qzfixturetesting.h"        // for QZFixtureTesting::LoadFixture

namespace QZRealSiteTesting {

// The fixtures, one real complex each.
inline const std::vector<std::string>& Fixtures() {
  static const std::vector<std::string> names = {"bio/2dej_APW_site.json", "bio/5i55_MPD_site.json",
                                                 "bio/1pfe_QUI_site.json"};
  return names;
}

struct RealComplex {
  QZChem::QZGraphMolecule protein;
  QZChem::QZGraphMolecule ligand;
  double cutoff = 0.0;
  std::vector<std::string> site;
};

// Rows are [atomic number, x, y, z, residue name, number, insertion code, chain, alternate
// location, atom name].
inline void AddRows(const rapidjson::Value& rows, QZChem::QZGraphMolecule& mol) {
  for (const rapidjson::Value& row : rows.GetArray()) {
    QZChem::QZResidue residue;
    residue.Name = row[4].GetString();
    residue.ResidueNumber = row[5].GetInt();
    residue.InsertCode = row[6].GetString()[0];
    residue.ChainId = row[7].GetString();
    residue.AlternateLocation = row[8].GetString()[0];
    QZChem::QZAtomBase* atom = QZSiteTesting::AddAtom(
        mol, row[0].GetUint(), residue, row[1].GetFloat(), row[2].GetFloat(), row[3].GetFloat());
    atom->SetName(row[9].GetString());
  }
}

// False when the fixture is missing or malformed.
inline bool LoadComplex(const std::string& fixture, RealComplex& complex) {
  rapidjson::Document document;
  if (!QZFixtureTesting::LoadFixture(fixture, document) || !document.IsObject()) return false;
  AddRows(document["protein"], complex.protein);
  AddRows(document["ligand"], complex.ligand);
  complex.cutoff = document["cutoff"].GetDouble();
  for (const rapidjson::Value& text : document["site"].GetArray()) {
    complex.site.push_back(text.GetString());
  }
  return true;
}

// Whether the atom's residue is one of the site texts, whatever its alternate location: a site
// text carries the alternate location of its residue's first atom.
inline bool InSite(const QZChem::QZAtomBase& atom, const std::vector<std::string>& site) {
  QZChem::QZResidue residue = QZChem::QZGetAtomResidue(atom);
  for (const std::string& text : site) {
    residue.AlternateLocation = text.back();
    if (QZChem::QZResidueToText(residue, ":") == text) return true;
  }
  return false;
}

}  // namespace QZRealSiteTesting

#endif

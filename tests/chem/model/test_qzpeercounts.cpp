// Degree, valence and hydrogen counts and rotatable bonds against an independent toolkit: the
// fixture tests/data/chem/model/rdkit_counts.json (written by make_rdkit_fixture.py beside it)
// holds ~30 molecules as RDKit sees them; each is rebuilt here atom by atom and compared.
#include <gtest/gtest.h>

#include <rapidjson/document.h>  // for rapidjson::Document, rapidjson::Value

#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"            // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"            // for QZChem::QZBondBase
#include "chem/model/qzisrotor.h"             // for QZChem::QZIsRotor
#include "chem/model/qzmolbase.h"             // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"             // for QZChem::QZCountKind
#include "chem/model/qzrotatable.h"           // for QZChem::QZIsRotatableBond
#include "tests/chem/model/qzatombuilding.h"  // for QZAtomBuilding::NewGraphMol
#include "tests/chem/qzfixturetesting.h"      // for QZFixtureTesting::LoadFixture

namespace qzpeercounts_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZMolBase;

uint32_t Unsigned(const rapidjson::Value& record, const char* name) {
  return record[name].GetUint();
}

// The molecule as the fixture describes it, with the bonds' ring flags from the peer's rings
// because this molecule has no ring perception of its own yet.
struct Rebuilt {
  std::unique_ptr<QZMolBase> mol = QZAtomBuilding::NewGraphMol();
  std::vector<QZAtomBase*> atoms;
  std::vector<QZBondBase*> bonds;
};

Rebuilt Rebuild(const rapidjson::Value& molecule) {
  Rebuilt rebuilt;
  for (const rapidjson::Value& atom : molecule["atoms"].GetArray()) {
    QZAtomBase* made = rebuilt.mol->NewAtom(Unsigned(atom, "atomic_number"));
    made->SetFormalCharge(atom["formal_charge"].GetInt());
    made->SetImplicitHCount(Unsigned(atom, "implicit_h"));
    rebuilt.atoms.push_back(made);
  }
  for (const rapidjson::Value& bond : molecule["bonds"].GetArray()) {
    QZBondBase* made = rebuilt.mol->NewBond(rebuilt.atoms.at(Unsigned(bond, "begin")),
                                            rebuilt.atoms.at(Unsigned(bond, "end")),
                                            Unsigned(bond, "order"));
    made->SetInRing(bond["in_ring"].GetBool());
    rebuilt.bonds.push_back(made);
  }
  return rebuilt;
}

TEST(QZPeerCounts, AtomCountsAndRotorsMatchRDKit) {
  rapidjson::Document fixture;
  ASSERT_TRUE(QZFixtureTesting::LoadFixture("chem/model/rdkit_counts.json", fixture))
      << "missing or unreadable fixture under " << QZ_TEST_DATA_DIR;
  const rapidjson::Value& molecules = fixture["molecules"];
  ASSERT_GE(molecules.Size(), 30u);
  uint32_t rotorsSeen = 0;
  for (const rapidjson::Value& molecule : molecules.GetArray()) {
    SCOPED_TRACE(molecule["smiles"].GetString());
    const Rebuilt rebuilt = Rebuild(molecule);
    ASSERT_EQ(molecule["atoms"].Size(), rebuilt.mol->NumAtoms());
    ASSERT_EQ(molecule["bonds"].Size(), rebuilt.mol->NumBonds());
    const rapidjson::Value& atoms = molecule["atoms"];
    for (rapidjson::SizeType i = 0; i < atoms.Size(); ++i) {
      SCOPED_TRACE("atom " + std::to_string(i));
      const QZAtomBase& atom = *rebuilt.atoms[i];
      EXPECT_EQ(atoms[i]["formal_charge"].GetInt(), atom.GetFormalCharge());
      EXPECT_EQ(Unsigned(atoms[i], "degree"), atom.GetDegree());
      EXPECT_EQ(Unsigned(atoms[i], "valence"), atom.GetValence());
      EXPECT_EQ(Unsigned(atoms[i], "heavy_degree"), atom.GetHvyDegree());
      EXPECT_EQ(Unsigned(atoms[i], "total_h"), atom.GetTotalHCount());
    }
    const rapidjson::Value& bonds = molecule["bonds"];
    uint32_t rotors = 0;
    for (rapidjson::SizeType i = 0; i < bonds.Size(); ++i) {
      SCOPED_TRACE("bond " + std::to_string(i));
      const QZBondBase& bond = *rebuilt.bonds[i];
      const bool rotatable = bonds[i]["rotatable"].GetBool();
      rotors += rotatable ? 1 : 0;
      EXPECT_EQ(rotatable, bond.IsRotor());
      EXPECT_EQ(rotatable, QZChem::QZIsRotatableBond(bond, false));
      EXPECT_EQ(rotatable, QZChem::QZIsRotor(false)(bond));
      const bool countingH = bonds[i]["rotatable_counting_h"].GetBool();
      EXPECT_EQ(countingH, QZChem::QZIsRotatableBond(bond, true));
      EXPECT_EQ(countingH, QZChem::QZIsRotor(true)(bond));
    }
    EXPECT_EQ(rotors, rebuilt.mol->Count(QZChem::QZCountKind::Rotors));
    rotorsSeen += rotors;
  }
  // The fixture must exercise both answers.
  EXPECT_GT(rotorsSeen, 10u);
}

}  // namespace

}  // namespace qzpeercounts_test

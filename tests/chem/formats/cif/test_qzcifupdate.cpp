// The metadata update: entry ids follow the title, entities are in id order, no coordinate
// categories and no PDB data stay, and -perceive_chem_comp drops the component columns it does not
// regenerate.
#include "chem/formats/cif/qzcifupdate.h"

#include <gtest/gtest.h>

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/cif/qzcifmetadata.h"  // for QZChem::QZCIFMetadata
#include "chem/formats/cif/qzcifoptions.h"   // for QZChem::QZCIFOptions
#include "chem/formats/qzmolannotations.h"   // for QZChem::QZSetCIFBlockText, QZHasPDBData
#include "chem/model/qzgraphmolecule.h"      // for QZChem::QZGraphMolecule
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZResidue

namespace qzcifupdate_test {

namespace {

// Two glycines, each N and CA bonded.
QZChem::QZGraphMolecule Peptide(const char* title) {
  QZChem::QZGraphMolecule mol;
  mol.SetTitle(title);
  for (int number = 1; number <= 2; ++number) {
    // Starting again from null for each residue keeps the two glycines unbonded to each other.
    QZChem::QZAtomBase* previous = nullptr;
    // The names are padded to four characters as in PDB files, so the letter that tells N from CA
    // is at index 1.
    for (const char* name : {" N  ", " CA "}) {
      QZChem::QZAtomBase* atom = mol.NewAtom(name[1] == 'N' ? 7 : 6);
      atom->SetName(name);
      // Residue 1 has its atoms at x = 4 and 5.5, residue 2 at 8 and 9.5. That is 1.5 between
      // bonded atoms and 2.5 between the residues.
      const float xyz[3] = {static_cast<float>(number * 4 + (previous ? 1.5 : 0.0)), 0.0f, 0.0f};
      mol.SetCoords(atom, xyz);
      QZChem::QZResidue record;
      record.Name = "GLY";
      record.ResidueNumber = number;
      record.ChainId = "A";
      QZChem::QZSetAtomResidue(*atom, record);
      if (previous) mol.NewBond(previous, atom, 1);
      previous = atom;
    }
  }
  return mol;
}

// The entities stand in the order 3, 1, 2 and "old" appears as block name and in two entry ids, so
// the update has something to change. The second component bond names an atom C that the molecule
// does not have.
const char* const kStored =
    "data_old\n_entry.id old\n"
    "loop_\n_entity.id\n_entity.type\n3 water\n1 polymer\n2 non-polymer\n"
    "_exptl.entry_id old\n_exptl.method 'X-RAY DIFFRACTION'\n"
    "loop_\n_chem_comp_bond.comp_id\n_chem_comp_bond.atom_id_1\n_chem_comp_bond.atom_id_2\n"
    "_chem_comp_bond.value_dist_esd\nGLY N CA 0.02\nGLY CA C 0.02\n"
    "_chem_comp.id GLY\n";

}  // namespace

TEST(QZCIFUpdate, EntryIdsFollowTheTitleAndEntitiesAreOrdered) {
  QZChem::QZGraphMolecule mol = Peptide("new entry");
  QZChem::QZSetCIFBlockText(mol, kStored);
  QZChem::QZAddPDBData(mol, "HEADER", "    stale");
  // Default options have every flag off, so what changes here happens without any perception being
  // asked for.
  ASSERT_TRUE(QZChem::QZUpdateStoredCIFMetadata(mol, QZChem::QZCIFOptions()));
  // The result is checked by parsing the text now stored on the molecule, not through an object
  // the update hands back.
  const QZChem::QZCIFMetadata set(QZChem::QZGetCIFBlockText(mol));
  EXPECT_EQ(set.GetBlockName(), "new_entry");
  EXPECT_EQ(set.GetCategory("_exptl.")->GetValues("entry_id", false),
            std::vector<std::string>{"new_entry"});
  // The rows stored as 3, 1, 2 come back sorted by their ids.
  EXPECT_EQ(set.GetCategory("_entity.")->GetValues("id", false),
            (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_FALSE(set.HasCategory("_atom_site."));
  EXPECT_FALSE(set.HasCategory("_atom_type."));
  EXPECT_FALSE(QZChem::QZHasPDBData(mol));
  // -perceive_chem_comp off: the stored component bonds keep their deviation column.
  EXPECT_TRUE(set.GetCategory("_chem_comp_bond.")->HasAttribute("value_dist_esd"));
}

TEST(QZCIFUpdate, PerceivedComponentsLoseTheColumnsNotRegenerated) {
  QZChem::QZGraphMolecule mol = Peptide("pep");
  QZChem::QZSetCIFBlockText(mol, kStored);
  QZChem::QZCIFOptions options;
  // This is the only difference in options from the test above, where the deviation column stays.
  options.Switch(QZChem::QZCIFOptionSlot::PerceiveChemComp, true);
  ASSERT_TRUE(QZChem::QZUpdateStoredCIFMetadata(mol, options));
  const QZChem::QZCIFMetadata set(QZChem::QZGetCIFBlockText(mol));
  const QZChem::QZCIFCategory* bonds = set.GetCategory("_chem_comp_bond.");
  // The checks below dereference the pointer, so a missing category has to end the test here.
  ASSERT_NE(bonds, nullptr);
  EXPECT_FALSE(bonds->HasAttribute("value_dist_esd"));
  EXPECT_FALSE(bonds->HasAttribute("value_dist_nucleus"));
  // The bonds now come from the molecule. Its two glycines are one component with the single bond
  // N to CA, so one row remains and the stored row from CA to C is gone.
  EXPECT_EQ(bonds->GetValues("atom_id_1", false), std::vector<std::string>{"N"});
}

TEST(QZCIFUpdate, MoleculeWithoutStoredMetadataGetsSome) {
  QZChem::QZGraphMolecule mol = Peptide("fresh");
  // No block text was set and all flags are off, yet entities and components are made, because
  // there is nothing stored that could be kept.
  ASSERT_TRUE(QZChem::QZUpdateStoredCIFMetadata(mol, QZChem::QZCIFOptions()));
  const QZChem::QZCIFMetadata set(QZChem::QZGetCIFBlockText(mol));
  EXPECT_TRUE(set.HasCategory("_entity."));
  EXPECT_TRUE(set.HasCategory("_chem_comp."));
  EXPECT_FALSE(set.HasCategory("_atom_site."));
}

}  // namespace qzcifupdate_test

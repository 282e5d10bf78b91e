// The models of one entry written to one output, as separate molecules or as the conformers of one:
// a single block whose atom-site table numbers each model, with atom ids that never repeat; the
// next entry begins a block of its own.
#include <gtest/gtest.h>

#include <set>     // for std::set
#include <string>  // for std::string
#include <vector>  // for std::vector

#include <gemmi/cifdoc.hpp>  // for gemmi::cif::Document
#include <gemmi/mmcif.hpp>   // for gemmi::make_structure_from_block

#include "chem/formats/cif/qzcifparse.h"            // for QZChem::QZParseCIFText
#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMolecule
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMolecule
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/model/qzmcmolbase.h"                 // for QZChem::QZMCMolBase
#include "chem/model/qzmol.h"                       // for QZChem::QZMol
#include "tests/chem/formats/cif/qzciftesting.h"    // for QZCIFTesting::ReadAll

namespace qzmmcifmodels_test {

namespace {

// An entry of three models (or of models), each two glycines (or residues) of which only the alpha
// carbons were placed; with anisotropic, each site has a U11 of its own, a thousandth of its id.
std::string Entry(const std::string& name, bool anisotropic = false, int models = 3,
                  int residues = 2) {
  std::string text = "data_" + name + "\n_entry.id " + name +
                     "\nloop_\n_atom_site.group_PDB\n_atom_site.id\n_atom_site.type_symbol\n"
                     "_atom_site.label_atom_id\n_atom_site.label_alt_id\n_atom_site.label_comp_id\n"
                     "_atom_site.label_asym_id\n_atom_site.label_entity_id\n"
                     "_atom_site.label_seq_id\n_atom_site.Cartn_x\n_atom_site.Cartn_y\n"
                     "_atom_site.Cartn_z\n_atom_site.occupancy\n_atom_site.B_iso_or_equiv\n_atom_site.auth_seq_id\n_atom_site.auth_asym_id\n"
                     "_atom_site.pdbx_PDB_model_num\n";
  int serial = 0;
  for (int model = 1; model <= models; ++model) {
    for (int residue = 1; residue <= residues; ++residue) {
      text += "ATOM " + std::to_string(++serial) + " C CA . GLY A 1 " + std::to_string(residue) +
              " " + std::to_string(3.8 * residue) + " " + std::to_string(0.1 * model) + " 0 1 20 " +
              std::to_string(residue) + " A " + std::to_string(model) + "\n";
    }
  }
  if (!anisotropic) return text;
  text += "loop_\n_atom_site_anisotrop.id\n_atom_site_anisotrop.U[1][1]\n"
          "_atom_site_anisotrop.U[2][2]\n_atom_site_anisotrop.U[3][3]\n"
          "_atom_site_anisotrop.U[1][2]\n_atom_site_anisotrop.U[1][3]\n"
          "_atom_site_anisotrop.U[2][3]\n";
  for (int id = 1; id <= serial; ++id) {
    text += std::to_string(id) + " " + std::to_string(0.001 * id) + " 0.02 0.03 0 0 0\n";
  }
  return text;
}

enum class Molecules { OnePerModel, ConformersOfOne };

// Both entries read and written to one mmCIF output, the models as molecules asks.
std::string Rewritten(Molecules molecules) {
  const std::string input = Entry("ONE") + Entry("TWO");
  QZChem::qzmolostream out;
  out.SetFormat(QZChem::QZFormat::MMCIF);
  out.openstring();
  if (molecules == Molecules::OnePerModel) {
    for (const auto& mol : QZCIFTesting::ReadAll(input)) {
      EXPECT_EQ(QZChem::QZWriteMoleculeByFormat(out, *mol), QZChem::QZWriteResult::Done);
    }
  } else {
    QZChem::qzmolistream in;
    in.SetFormat(QZChem::QZFormat::MMCIF);
    in.openstring(input);
    QZChem::QZMol mol;
    while (QZChem::QZReadMolecule(in, mol)) {
      EXPECT_EQ(static_cast<const QZChem::QZMCMolBase&>(mol).NumConfs(), 3u);
      EXPECT_EQ(QZChem::QZWriteMolecule(out, mol), QZChem::QZWriteResult::Done);
    }
  }
  return out.GetString();
}

}  // namespace

TEST(QZMMCIFModels, AnEntrysModelsShareItsBlock) {
  for (Molecules molecules : {Molecules::OnePerModel, Molecules::ConformersOfOne}) {
    SCOPED_TRACE(molecules == Molecules::OnePerModel ? "one per model" : "conformers of one");
    gemmi::cif::Document document = QZChem::QZParseCIFText(Rewritten(molecules));
    ASSERT_EQ(document.blocks.size(), 2u);
    for (gemmi::cif::Block& block : document.blocks) {
      SCOPED_TRACE(block.name);
      const gemmi::Structure structure = gemmi::make_structure_from_block(block);
      std::vector<std::string> models;
      for (const gemmi::Model& model : structure.models) {
        models.push_back(model.name);
        size_t atoms = 0;
        for (const gemmi::Chain& chain : model.chains) {
          for (const gemmi::Residue& residue : chain.residues) atoms += residue.atoms.size();
        }
        EXPECT_EQ(atoms, 2u);
      }
      EXPECT_EQ(models, (std::vector<std::string>{"1", "2", "3"}));
      // The later models moved along y: each keeps its own coordinates.
      EXPECT_NEAR(structure.models.back().chains.at(0).residues.at(0).atoms.at(0).pos.y, 0.3,
                  1e-6);
      std::set<std::string> ids;
      for (const std::string& id : block.find_values("_atom_site.id")) ids.insert(id);
      EXPECT_EQ(ids.size(), 6u);
    }
  }
}

// Every model keeps its anisotropic displacements, which are written after the last model's atom
// sites (the table must not interrupt them) under the ids those sites are written with, before
// the entry after them, which begins a block of its own: another entry of models, or a single
// residue, written as a chemical component without atom sites.
TEST(QZMMCIFModels, EveryModelKeepsItsAnisotropicDisplacements) {
  struct Next {
    std::string text;
    size_t sites;
  };
  for (const Next& next : {Next{Entry("TWO", true), 6}, Next{Entry("SOLO", true, 1, 1), 0}}) {
    QZChem::qzmolostream out;
    out.SetFormat(QZChem::QZFormat::MMCIF);
    out.openstring();
    for (const auto& mol : QZCIFTesting::ReadAll(Entry("ONE", true) + next.text)) {
      EXPECT_EQ(QZChem::QZWriteMoleculeByFormat(out, *mol), QZChem::QZWriteResult::Done);
    }
    gemmi::cif::Document document = QZChem::QZParseCIFText(out.GetString());
    ASSERT_EQ(document.blocks.size(), 2u);
    for (gemmi::cif::Block& block : document.blocks) {
      SCOPED_TRACE(block.name);
      const gemmi::Structure structure = gemmi::make_structure_from_block(block);
      size_t id = 0;
      for (const gemmi::Model& model : structure.models) {
        for (const gemmi::Chain& chain : model.chains) {
          for (const gemmi::Residue& residue : chain.residues) {
            for (const gemmi::Atom& atom : residue.atoms) {
              EXPECT_NEAR(atom.aniso.u11, 0.001 * ++id, 1e-6) << model.name << " " << atom.serial;
            }
          }
        }
      }
      EXPECT_EQ(id, block.name == "ONE" ? 6u : next.sites);
    }
  }
}

}  // namespace qzmmcifmodels_test

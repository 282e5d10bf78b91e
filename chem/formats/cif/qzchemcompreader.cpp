#include "chem/formats/cif/qzchemcompreader.h"

#include <cmath>          // for std::fabs, std::isfinite, std::trunc
#include <exception>      // for std::exception
#include <unordered_map>  // for std::unordered_map
#include <unordered_set>  // for std::unordered_set
#include <vector>         // for std::vector

#include <gemmi/chemcomp.hpp>  // for gemmi::bond_type_from_string, gemmi::BondType
#include <gemmi/cifdoc.hpp>    // for gemmi::cif::Block, gemmi::cif::Document
#include <gemmi/elem.hpp>      // for gemmi::Element
#include <gemmi/numb.hpp>      // for gemmi::cif::as_number

#include "chem/formats/cif/qzchemcomp.h"      // for QZChem::QZChemComp
#include "chem/formats/cif/qzcifatomnames.h"  // for QZChem::QZSetAtomNameFromCIF
#include "chem/formats/cif/qzcifmetadata.h"   // for QZChem::QZCIFMetadata
#include "chem/formats/cif/qzcifparse.h"      // for QZChem::QZParseCIFText
#include "chem/formats/cif/qzmmcifperception.h"  // for QZChem::QZMMCIFStatedChargesMark
#include "chem/formats/qzmolannotations.h"    // for QZChem::QZSetCIFBlockText
#include "chem/model/qzatombase.h"            // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"            // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"             // for QZChem::QZMolBase
#include "chem/model/qzrepeatedbonds.h"       // for QZChem::QZAddFileBond
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZResidue, QZSetAtomResidue
#include "foundation/qzerrorhandler.h"        // for QZSystem::QZErrorHandler
#include "foundation/qzsplit.h"               // for QZSystem::QZSplit
#include "foundation/qzstringutil.h"          // for QZSystem::QZTrim, QZSystem::QZStartsWith

namespace QZChem {

namespace {

using QZSystem::QZErrorHandler;

// The one layout read here: a single block of component atoms and no atom sites or cell (the
// monomer-library layouts, with a "comp_list" block first, are refused).
bool IsChemCompDocument(const gemmi::cif::Document& document) {
  if (document.blocks.size() != 1) return false;
  const gemmi::cif::Block& block = document.blocks.front();
  return block.has_tag("_chem_comp_atom.atom_id") && !block.has_tag("_atom_site.id") &&
         !block.has_tag("_cell.length_a");
}

QZChemCompBondType BondTypeOf(gemmi::BondType type) {
  switch (type) {
    case gemmi::BondType::Single: return QZChemCompBondType::Single;
    case gemmi::BondType::Double: return QZChemCompBondType::Double;
    case gemmi::BondType::Triple: return QZChemCompBondType::Triple;
    case gemmi::BondType::Aromatic: return QZChemCompBondType::Aromatic;
    case gemmi::BondType::Deloc: return QZChemCompBondType::Delocalised;
    case gemmi::BondType::Metal: return QZChemCompBondType::Metal;
    case gemmi::BondType::Unspec: break;
  }
  return QZChemCompBondType::Unspecified;
}

// The first of the coordinate column triples (positions in a row) the table has.
int CoordinateColumns(const gemmi::cif::Table& table) {
  for (int first : {2, 5, 8}) {
    if (table.has_column(first) && table.has_column(first + 1) && table.has_column(first + 2)) {
      return first;
    }
  }
  return -1;
}

// The component of a block, as gemmi's dictionary support reads it, with the atom positions that
// gemmi 0.5 does not keep.
QZChemComp ChemCompFromBlock(gemmi::cif::Block& block) {
  QZChemComp component;
  component.name = block.name.substr(QZSystem::QZStartsWith(block.name, "comp_") ? 5 : 0);
  gemmi::cif::Table atoms = block.find(
      "_chem_comp_atom.", {"atom_id", "type_symbol", "?x", "?y", "?z", "?model_Cartn_x",
                           "?model_Cartn_y", "?model_Cartn_z", "?pdbx_model_Cartn_x_ideal",
                           "?pdbx_model_Cartn_y_ideal", "?pdbx_model_Cartn_z_ideal", "?charge",
                           "?partial_charge"});
  const int xyz = CoordinateColumns(atoms);
  component.hasCoordinates = xyz >= 0;
  for (const auto row : atoms) {
    QZChemCompAtom atom;
    atom.id = row.str(0);
    const gemmi::Element element(row.str(1));
    atom.atomicNumber = static_cast<uint32_t>(element.atomic_number());
    if (element == gemmi::El::D) atom.massNumber = 2;
    atom.charge = gemmi::cif::as_number(row.one_of(11, 12), 0.0);
    for (int axis = 0; axis < 3 && xyz >= 0; ++axis) {
      atom.xyz[axis] = gemmi::cif::as_number(row[static_cast<size_t>(xyz + axis)]);
    }
    component.atoms.push_back(std::move(atom));
  }
  for (const auto row : block.find("_chem_comp_bond.", {"atom_id_1", "atom_id_2", "?type",
                                                        "?value_order", "?aromatic",
                                                        "?pdbx_aromatic_flag"})) {
    QZChemCompBond bond;
    bond.atom1 = row.str(0);
    bond.atom2 = row.str(1);
    bond.type = BondTypeOf(gemmi::bond_type_from_string(row.one_of(2, 3)));
    bond.aromatic = (row.one_of(4, 5)[0] | 0x20) == 'y';
    component.bonds.push_back(std::move(bond));
  }
  return component;
}

// The block name's second word at "_", else the whole name.
std::string NameFromBlockName(const std::string& blockName) {
  std::vector<std::string> words;
  QZSystem::QZSplit(words, blockName, "_", QZSystem::QZDelimiterRuns::Collapse);
  return words.size() >= 2 ? words[1] : blockName;
}

double FiniteOrZero(double value) { return std::isfinite(value) ? value : 0.0; }

uint32_t OrderOf(QZChemCompBondType type) {
  switch (type) {
    case QZChemCompBondType::Single: return 1;
    case QZChemCompBondType::Double: return 2;
    case QZChemCompBondType::Triple: return 3;
    default: return 0;
  }
}

// Bonds name their atoms: where two atoms share a name, the table cannot say which is bonded (a
// molecule written without atom names repeats the element symbol), and the bonds are left to be
// perceived.
bool NamesAreUnique(const QZChemComp& component) {
  std::unordered_set<std::string> names;
  for (const QZChemCompAtom& atom : component.atoms) {
    if (!names.insert(atom.id).second) return false;
  }
  return true;
}

// Whether "_chem_comp_atom.charge" gives every atom its formal charge. The hydrogens then complete
// those charged states (as for atom sites that state every charge): the pH model of a bare
// connection table would give each tertiary amine, which the table lists neutral and without a
// hydrogen, one more.
bool StatesFormalCharges(gemmi::cif::Block& block) {
  const gemmi::cif::Column charges = block.find_values("_chem_comp_atom.charge");
  if (charges.length() == 0) return false;
  for (const std::string& value : charges) {
    if (gemmi::cif::is_null(value)) return false;
  }
  return true;
}

bool ReadChemComp(QZMolBase& mol, const std::string& blockName, const std::string& blockText) {
  gemmi::cif::Document document = QZParseCIFText(blockText);
  if (!IsChemCompDocument(document)) {
    QZErrorHandler::Warning(
        "Content does not follow the expected form for a chemical component CIF file.");
    return false;
  }
  QZChemComp component = ChemCompFromBlock(document.blocks.front());
  if (component.name.empty()) component.name = NameFromBlockName(blockName);
  if (!QZMolFromChemComp(mol, component)) return false;
  QZCIFMetadata metadata(blockText);
  metadata.RemoveCategory("_chem_comp_atom.");
  metadata.RemoveCategory("_chem_comp_bond.");
  QZSetCIFBlockText(mol, metadata.WriteText());
  if (NamesAreUnique(component)) mol.SetBoolDataByName(QZChemCompReadMark, true);
  if (StatesFormalCharges(document.blocks.front()))
    mol.SetBoolDataByName(QZMMCIFStatedChargesMark, true);
  return true;
}

}  // namespace

bool QZMolFromChemComp(QZMolBase& mol, const QZChemComp& component) {
  QZResidue residue;
  residue.Name = component.name;
  bool result = true;
  mol.Clear();
  mol.SetDimension(3);
  mol.SetTitle(component.name);
  // Names compare without the blanks of the PDB-style field; a later atom of a name wins.
  std::unordered_map<std::string, QZAtomBase*> byName;
  for (const QZChemCompAtom& source : component.atoms) {
    QZAtomBase* atom = mol.NewAtom(source.atomicNumber);
    if (!atom) return false;
    QZSetAtomNameFromCIF(*atom, source.id);
    if (source.massNumber != 0) atom->SetIsotope(source.massNumber);
    QZSetAtomResidue(*atom, residue);
    if (component.hasCoordinates) {
      const double xyz[3] = {FiniteOrZero(source.xyz[0]), FiniteOrZero(source.xyz[1]),
                             FiniteOrZero(source.xyz[2])};
      mol.SetCoords(atom, xyz);
    }
    const float charge = static_cast<float>(source.charge);
    atom->SetPartialCharge(charge);
    // An integral charge of either sign is the atom's formal charge.
    if (std::isfinite(source.charge) && std::trunc(source.charge) == source.charge &&
        std::fabs(source.charge) < 128.0) {
      atom->SetFormalCharge(static_cast<int>(source.charge));
    }
    byName[QZSystem::QZTrim(atom->GetName())] = atom;
  }
  for (const QZChemCompBond& bond : component.bonds) {
    const auto first = byName.find(bond.atom1);
    const auto second = byName.find(bond.atom2);
    // A bond of an atom to itself names no second atom.
    if (first == byName.end() || second == byName.end() || first->second == second->second) {
      QZErrorHandler::Warning("Bond between %s and %s is incorrect.", bond.atom1.c_str(),
                              bond.atom2.c_str());
      result = false;
      continue;
    }
    if (bond.type == QZChemCompBondType::Aromatic ||
        bond.type == QZChemCompBondType::Delocalised) {
      return false;
    }
    const QZFileBond made = QZAddFileBond(mol, first->second, second->second, OrderOf(bond.type));
    if (made.bond && !made.repeated && bond.aromatic) made.bond->SetAromatic(true);
  }
  return result;
}

bool QZReadChemCompCIF(qzmolistream&, QZMolBase& mol, const std::string& blockName,
                       const std::string& blockText) {
  QZErrorHandler::Debug("Reading datablock: %s", blockName.c_str());
  // Whatever gemmi throws, a malformed block is a failed read, never the end of the process.
  try {
    return ReadChemComp(mol, blockName, blockText);
  } catch (const std::exception& error) {
    QZErrorHandler::Warning(
        "Failed to parse Chem Comp file, header data is potentially incomplete or corrupted: %s",
        error.what());
  } catch (...) {
    QZErrorHandler::Warning(
        "Failed to parse Chem Comp file, header data is potentially incomplete or corrupted: %s",
        "unknown error");
  }
  return false;
}

}  // namespace QZChem

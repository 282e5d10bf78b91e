/*
 * Builds the two component tables of an mmCIF block from the residues of a molecule. LongestRuns
 * walks the atoms and picks, for each residue name, the record whose residue is to lead the
 * description; LongestFirst puts that residue in front before QZCollectChemCompContents settles
 * the atoms and bonds. The contents of all names wait in one list, ordered by untrimmed name,
 * which then drives the atom rows and after them the bond rows. Bonds that the contents report as
 * unstated are passed on to the caller.
 */
#include "chem/formats/cif/qzchemcomptables.h"

#include <algorithm>  // for std::find, std::rotate
#include <map>        // for std::map
#include <string>     // for std::string
#include <utility>    // for std::pair
#include <vector>     // for std::vector

#include "chem/formats/cif/qzchemcompcontents.h"  // for QZChem::QZCollectChemCompContents
#include "chem/formats/cif/qzcifatomnames.h"      // for QZChem::QZCIFTypeSymbol
#include "chem/formats/cif/qzcifvalues.h"         // for QZChem::QZCIFThousandths
#include "chem/formats/cif/qzmmcifresiduename.h"  // for QZChem::QZMMCIFResidueName
#include "chem/model/qzatombase.h"                // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                // for QZChem::QZBondBase
#include "chem/model/qzgeometryhelpers.h"         // for QZChem::QZGetDistance
#include "chem/model/qzmolbase.h"                 // for QZChem::QZMolBase
#include "foundation/qziterhandle.h"              // for QZSystem::QZIterHandle
#include "foundation/qzstringutil.h"              // for QZSystem::QZTrim

namespace QZChem {

namespace {

using gemmi::cif::quote;

// Consecutive atoms sharing one residue record, and how many there are.
struct Run {
  QZResidue record;
  size_t atoms = 0;
};

// Tells a record that was never filled in from a real one by comparing its fields with a
// default-constructed QZResidue or with their blank and zero values. One differing field, such as
// a chain other than blank, makes the record count as real.
bool IsDefaultRecord(const QZResidue& record) {
  static const QZResidue kDefault;
  return record.Name == kDefault.Name && record.Occupancy == kDefault.Occupancy &&
         record.BFactor == kDefault.BFactor && record.ResidueNumber == kDefault.ResidueNumber &&
         record.SerialNumber == 0 && record.ModelNumber == 0 && record.FragmentNumber == 0 &&
         record.SecondaryStructure == 0 && record.AlternateLocation == ' ' &&
         record.InsertCode == ' ' && !record.ChainId.empty() && record.ChainId.front() == ' ' &&
         !record.EntityId.empty() && record.EntityId.front() == ' ' && !record.HetAtom;
}

// The comparison is strict, so the earlier of two equally long runs stays: runs of 5, 10 and 10
// atoms under one name leave the second.
void Keep(std::map<std::string, Run>& kept, const Run& run) {
  const auto found = kept.emplace(run.record.Name, run);
  if (!found.second && run.atoms > found.first->second.atoms) found.first->second = run;
}

// For each untrimmed residue name, the record of its longest run of consecutive atoms.
std::map<std::string, Run> LongestRuns(const QZMolBase& mol) {
  std::map<std::string, Run> kept;
  Run current;
  bool open = false;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const QZResidue& record = QZGetAtomResidue(**atom);
    // A current run that still has the default record takes over the record of this atom instead
    // of being kept; this is also how the first atom opens its run.
    if (IsDefaultRecord(current.record) || QZResiduesEqual(record, current.record)) {
      if (IsDefaultRecord(current.record)) current.record = record;
    } else {
      Keep(kept, current);
      // The count starts at 0 because the increment below counts this atom, whichever branch was
      // taken.
      current = Run{record, 0};
    }
    ++current.atoms;
    open = true;
  }
  // Inside the loop a run is kept only when a differing record follows it, so the last one has to
  // be kept here. Without atoms nothing is open, and the map stays empty instead of gaining an
  // entry for the default name.
  if (open) Keep(kept, current);
  return kept;
}

// Any order other than 1, 2 or 3, 0 included, becomes ".", the CIF mark for an inapplicable value.
const char* BondOrderText(uint32_t order) {
  switch (order) {
    case 1:
      return "sing";
    case 2:
      return "doub";
    case 3:
      return "trip";
    default:
      return ".";
  }
}

// Deuterium has a symbol of its own, which the component reader gives its mass number back by.
std::string TypeSymbol(const QZAtomBase& atom) {
  if (atom.GetAtomicNum() == 1 && atom.GetIsotope() == 2) return "D";
  return QZCIFTypeSymbol(atom.GetAtomicNum());
}

// The order here is the order in which AddAtomRows pushes its values, so a change to one needs the
// same change in the other: five columns, or eight with coordinates.
std::vector<std::string> AtomTags(bool coordinates) {
  std::vector<std::string> tags = {"comp_id", "atom_id", "type_symbol", "type_energy", "charge"};
  if (coordinates) tags.insert(tags.end(), {"model_Cartn_x", "model_Cartn_y", "model_Cartn_z"});
  return tags;
}

// A single component that is not 0 on one atom is enough. Atoms that all lie exactly at the origin
// count as having no coordinates.
bool HasCoordinates(const QZMolBase& mol, const std::vector<const QZAtomBase*>& atoms) {
  for (const QZAtomBase* atom : atoms) {
    double xyz[3] = {0.0, 0.0, 0.0};
    mol.GetCoords(atom, xyz);
    if (xyz[0] != 0.0 || xyz[1] != 0.0 || xyz[2] != 0.0) return true;
  }
  return false;
}

// The coordinates flag must be the one that AtomTags was given, since gemmi throws on a row whose
// length differs from the number of tags.
void AddAtomRows(gemmi::cif::Loop& table, const QZMolBase& mol, const std::string& id,
                 const std::vector<const QZAtomBase*>& atoms, bool coordinates) {
  for (const QZAtomBase* atom : atoms) {
    std::vector<std::string> row = {
        quote(id), quote(QZSystem::QZTrim(atom->GetName())), TypeSymbol(*atom), ".",
        std::to_string(atom->GetFormalCharge())};
    if (coordinates) {
      double xyz[3] = {0.0, 0.0, 0.0};
      mol.GetCoords(atom, xyz);
      for (double value : xyz) row.push_back(QZCIFThousandths(value));
    }
    table.add_row(row);
  }
}

void AddBondRows(gemmi::cif::Loop& table, const QZMolBase& mol, const std::string& id,
                 const std::vector<QZChemCompBondAtoms>& bonds) {
  for (const QZChemCompBondAtoms& row : bonds) {
    // Where the residues leave the order unstated, the flag is "N" and the order "." even if this
    // particular bond is aromatic, so the row claims nothing that the contents do not.
    const bool aromatic = row.orderStated && row.bond->IsAromatic();
    table.add_row({quote(id), quote(QZSystem::QZTrim(row.first->GetName())),
                   quote(QZSystem::QZTrim(row.second->GetName())),
                   row.orderStated ? BondOrderText(row.bond->GetOrder()) : ".",
                   aromatic ? "Y" : "N", "N",
                   QZCIFThousandths(QZGetDistance(mol, row.first, row.second)), "0", "?", "?"});
  }
}

using ResidueAtoms = std::vector<const QZAtomBase*>;

// The atoms of each residue by untrimmed residue name, in residue order.
std::map<std::string, std::vector<const ResidueAtoms*>> ResiduesByName(
    const QZAtomsByResidue& residues) {
  // The map holds pointers into residues, which therefore has to stay alive and unchanged while
  // they are used.
  std::map<std::string, std::vector<const ResidueAtoms*>> named;
  for (const auto& residue : residues) named[residue.first.Name].push_back(&residue.second);
  return named;
}

// The residues of a name, the one of its longest run moved first.
std::vector<const ResidueAtoms*> LongestFirst(std::vector<const ResidueAtoms*> named,
                                              const ResidueAtoms& longest) {
  // The search compares addresses, not contents, so longest must be the very vector held in the
  // residue map. The rotation keeps the others in order: A, B, C with C longest becomes C, A, B.
  const auto found = std::find(named.begin(), named.end(), &longest);
  if (found != named.end()) std::rotate(named.begin(), found, found + 1);
  return named;
}

}  // namespace

std::vector<const QZBondBase*> QZAddChemCompTables(gemmi::cif::Block& block, const QZMolBase& mol,
                                                   const QZAtomsByResidue& residues,
                                                   bool withCoordinates) {
  // Each described name with what its component holds; a run of atoms without residue data
  // describes nothing: such atoms are in no residue.
  std::vector<std::pair<std::string, QZChemCompContents>> components;
  const auto named = ResiduesByName(residues);
  for (const auto& name : LongestRuns(mol)) {
    const auto atoms = residues.find(name.second.record);
    if (atoms == residues.end()) continue;
    // The untrimmed name finds the residues, while the name from QZMMCIFResidueName is the one
    // written as comp_id in both tables.
    components.emplace_back(
        QZMMCIFResidueName(name.first),
        QZCollectChemCompContents(LongestFirst(named.at(name.first), atoms->second)));
  }
  // One flag serves the whole atom table, as a loop has the same columns in each row: a single
  // component with coordinates gives the columns to all, and a component lying at the origin then
  // writes its zeros.
  bool coordinates = false;
  for (const auto& component : components) {
    if (withCoordinates && HasCoordinates(mol, component.second.atoms)) coordinates = true;
  }
  // Each table is filled before the next is made: making one may move the block's items.
  gemmi::cif::Loop& atomTable = block.init_mmcif_loop("_chem_comp_atom.", AtomTags(coordinates));
  for (const auto& component : components) {
    AddAtomRows(atomTable, mol, component.first, component.second.atoms, coordinates);
  }
  gemmi::cif::Loop& bondTable = block.init_mmcif_loop(
      "_chem_comp_bond.", {"comp_id", "atom_id_1", "atom_id_2", "value_order",
                           "pdbx_aromatic_flag", "pdbx_stereo_config", "value_dist",
                           "value_dist_esd", "value_dist_nucleus", "value_dist_nucleus_esd"});
  std::vector<const QZBondBase*> unstated;
  for (const auto& component : components) {
    AddBondRows(bondTable, mol, component.first, component.second.bonds);
    const std::vector<const QZBondBase*>& own = component.second.unstated;
    unstated.insert(unstated.end(), own.begin(), own.end());
  }
  return unstated;
}

}  // namespace QZChem

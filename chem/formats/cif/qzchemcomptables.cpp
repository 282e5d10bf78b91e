#include "chem/formats/cif/qzchemcomptables.h"

#include <map>      // for std::map
#include <set>      // for std::set
#include <string>   // for std::string
#include <utility>  // for std::pair, std::move
#include <vector>   // for std::vector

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

struct Run {
  QZResidue record;
  size_t atoms = 0;
};

bool IsDefaultRecord(const QZResidue& record) {
  static const QZResidue kDefault;
  return record.Name == kDefault.Name && record.Occupancy == kDefault.Occupancy &&
         record.BFactor == kDefault.BFactor && record.ResidueNumber == kDefault.ResidueNumber &&
         record.SerialNumber == 0 && record.ModelNumber == 0 && record.FragmentNumber == 0 &&
         record.SecondaryStructure == 0 && record.AlternateLocation == ' ' &&
         record.InsertCode == ' ' && !record.ChainId.empty() && record.ChainId.front() == ' ' &&
         !record.EntityId.empty() && record.EntityId.front() == ' ' && !record.HetAtom;
}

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
    if (IsDefaultRecord(current.record) || QZResiduesEqual(record, current.record)) {
      if (IsDefaultRecord(current.record)) current.record = record;
    } else {
      Keep(kept, current);
      current = Run{record, 0};
    }
    ++current.atoms;
    open = true;
  }
  if (open) Keep(kept, current);
  return kept;
}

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

std::vector<std::string> AtomTags(bool coordinates) {
  std::vector<std::string> tags = {"comp_id", "atom_id", "type_symbol", "type_energy", "charge"};
  if (coordinates) tags.insert(tags.end(), {"model_Cartn_x", "model_Cartn_y", "model_Cartn_z"});
  return tags;
}

bool HasCoordinates(const QZMolBase& mol, const std::vector<const QZAtomBase*>& atoms) {
  for (const QZAtomBase* atom : atoms) {
    double xyz[3] = {0.0, 0.0, 0.0};
    mol.GetCoords(atom, xyz);
    if (xyz[0] != 0.0 || xyz[1] != 0.0 || xyz[2] != 0.0) return true;
  }
  return false;
}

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

// A bond's order and aromatic flag, as one comparable value.
using BondKind = std::pair<uint32_t, bool>;
using NamePair = std::pair<std::string, std::string>;

// The bonds between atoms of one residue, by the trimmed names of their atoms in the order first
// met, with the atom names the residue has.
struct NamedBonds {
  std::vector<std::pair<NamePair, const QZBondBase*>> rows;
  std::map<NamePair, BondKind> kinds;  // both orders of each pair
  std::set<std::string> names;
};

NamedBonds BondsWithin(const std::vector<const QZAtomBase*>& atoms) {
  NamedBonds bonds;
  if (atoms.empty()) return bonds;
  const std::string residueText = QZResidueToText(QZGetAtomResidue(*atoms.front()), " ");
  for (const QZAtomBase* atom : atoms) {
    bonds.names.insert(QZSystem::QZTrim(atom->GetName()));
    for (QZSystem::QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
      const QZAtomBase* neighbour = bond->GetNbr(atom);
      if (QZResidueToText(QZGetAtomResidue(*neighbour), " ") != residueText) continue;
      NamePair names(QZSystem::QZTrim(atom->GetName()), QZSystem::QZTrim(neighbour->GetName()));
      const BondKind kind(bond->GetOrder(), bond->IsAromatic());
      if (!bonds.kinds.emplace(names, kind).second) continue;
      bonds.kinds.emplace(NamePair(names.second, names.first), kind);
      bonds.rows.emplace_back(std::move(names), *bond);
    }
  }
  return bonds;
}

// The pairs of described's bonds that some other residue of the name, which has atoms of both
// names, joins otherwise or not at all. A component's bonds are given to every residue of its
// name by the atom names: such a bond, whose order or very presence differs between residues
// (resonance forms, unknown ligands of one name), is left to the reader's perception.
std::set<NamePair> DisputedBonds(const NamedBonds& described, const std::string& name,
                                 const QZAtomsByResidue& residues) {
  std::set<NamePair> disputed;
  for (const auto& residue : residues) {
    if (residue.first.Name != name) continue;
    const NamedBonds other = BondsWithin(residue.second);
    for (const auto& row : described.rows) {
      const NamePair& names = row.first;
      if (other.names.count(names.first) == 0 || other.names.count(names.second) == 0) continue;
      const auto found = other.kinds.find(names);
      if (found == other.kinds.end() || found->second != described.kinds.at(names)) {
        disputed.insert(names);
      }
    }
  }
  return disputed;
}

void AddBondRows(gemmi::cif::Loop& table, const QZMolBase& mol, const std::string& id,
                 const std::string& name, const std::vector<const QZAtomBase*>& atoms,
                 const QZAtomsByResidue& residues) {
  const NamedBonds described = BondsWithin(atoms);
  const std::set<NamePair> disputed = DisputedBonds(described, name, residues);
  for (const auto& row : described.rows) {
    if (disputed.count(row.first) != 0) continue;
    const QZBondBase& bond = *row.second;
    table.add_row({quote(id), quote(row.first.first), quote(row.first.second),
                   BondOrderText(bond.GetOrder()), bond.IsAromatic() ? "Y" : "N", "N",
                   QZCIFThousandths(QZGetDistance(mol, bond.GetBgn(), bond.GetEnd())), "0", "?",
                   "?"});
  }
}

}  // namespace

bool QZAddChemCompTables(gemmi::cif::Block& block, const QZMolBase& mol,
                         const QZAtomsByResidue& residues, bool withCoordinates) {
  const std::map<std::string, Run> kept = LongestRuns(mol);
  bool coordinates = false;
  if (withCoordinates) {
    for (const auto& name : kept) {
      const auto atoms = residues.find(name.second.record);
      if (atoms != residues.end() && HasCoordinates(mol, atoms->second)) coordinates = true;
    }
  }
  // Each table is filled before the next is made: making one may move the block's items.
  gemmi::cif::Loop& atomTable = block.init_mmcif_loop("_chem_comp_atom.", AtomTags(coordinates));
  for (const auto& name : kept) {
    const auto atoms = residues.find(name.second.record);
    // A run of atoms without residue data describes nothing: such atoms are in no residue.
    if (atoms == residues.end()) continue;
    AddAtomRows(atomTable, mol, QZMMCIFResidueName(name.first), atoms->second, coordinates);
  }
  gemmi::cif::Loop& bondTable = block.init_mmcif_loop(
      "_chem_comp_bond.", {"comp_id", "atom_id_1", "atom_id_2", "value_order",
                           "pdbx_aromatic_flag", "pdbx_stereo_config", "value_dist",
                           "value_dist_esd", "value_dist_nucleus", "value_dist_nucleus_esd"});
  for (const auto& name : kept) {
    const auto atoms = residues.find(name.second.record);
    if (atoms == residues.end()) continue;
    AddBondRows(bondTable, mol, QZMMCIFResidueName(name.first), name.first, atoms->second,
                residues);
  }
  return true;
}

}  // namespace QZChem

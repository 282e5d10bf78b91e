#include "chem/formats/cif/qzmmcifbonds.h"

#include <stdexcept>      // for std::out_of_range
#include <string>         // for std::string
#include <unordered_map>  // for std::unordered_map
#include <unordered_set>  // for std::unordered_set
#include <utility>        // for std::pair

#include "chem/formats/cif/qzcifatomnames.h"             // for QZChem::QZAtomNameMatchesCIF
#include "chem/formats/cif/qzmmcifpolymerbonds.h"        // for QZChem::QZPolymerSearchJoins, ...
#include "chem/model/qzatombase.h"                       // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                       // for QZChem::QZBondBase
#include "chem/model/qzgeometryhelpers.h"                // for QZChem::QZGetDistance
#include "chem/model/qzmolbase.h"                        // for QZChem::QZMolBase
#include "chem/model/qzrepeatedbonds.h"                  // for QZChem::QZWarnRepeatedBond
#include "chem/perception/qzbondflags.h"                 // for QZChem::QZMMCIFSpecialBondFlag, ...
#include "chem/perception/qzcovalentradius.h"            // for QZChem::QZGetCovalentRadius
#include "chem/perception/qznbrs.h"                      // for QZChem::QZNbrs
#include "chem/perception/qznearestnbrs.h"               // for QZChem::QZGetNbrPairsAmong
#include "chem/perception/residue/qzresidue.h"           // for QZChem::QZGetAtomResidue
#include "foundation/qzerrorhandler.h"                   // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"                     // for QZSystem::QZIterHandle
#include "foundation/qzstringutil.h"                     // for QZSystem::QZTrim

namespace QZChem {

namespace {

using QZSystem::QZErrorHandler;
using QZSystem::QZIterHandle;
using QZSystem::QZTrim;

// The columns of a table, all of which a present category must have.
gemmi::cif::Table RequiredTable(gemmi::cif::Block& block, const std::string& category,
                                const std::vector<std::string>& columns) {
  gemmi::cif::Table table = block.find(category, columns);
  if (!table.ok() && block.find_mmcif_category(category).ok()) {
    throw std::out_of_range("Missing a required column of " + category);
  }
  return table;
}

QZChemCompBondType ComponentBondType(const std::string& text) {
  if (text.size() == 1 && (text == "?" || text == ".")) return QZChemCompBondType::Unspecified;
  if (text.size() >= 4) {
    const std::string head = text.substr(0, 4);
    struct Name {
      const char* text;
      QZChemCompBondType type;
    };
    static const Name kNames[] = {
        {"sing", QZChemCompBondType::Single},      {"doub", QZChemCompBondType::Double},
        {"trip", QZChemCompBondType::Triple},      {"arom", QZChemCompBondType::Aromatic},
        {"delo", QZChemCompBondType::Delocalised}, {"meta", QZChemCompBondType::Metal},
        {"cova", QZChemCompBondType::Unspecified},
    };
    for (const Name& name : kNames) {
      if (QZSystem::QZEqualsNoCase(head, name.text)) return name.type;
    }
  }
  throw std::out_of_range("Unexpected bond type: " + text);
}

// A bond to a hydrogen also joins the deuterium of the same name.
bool DeuteriumTwin(const QZChemCompBond& bond, QZChemCompBond& twin) {
  twin = bond;
  if (!bond.atom1.empty() && bond.atom1.front() == 'H') {
    twin.atom1.front() = 'D';
    return true;
  }
  if (!bond.atom2.empty() && bond.atom2.front() == 'H') {
    twin.atom2.front() = 'D';
    return true;
  }
  return false;
}

// A row that repeats an earlier pair of atom names is left out here, once per component rather
// than once per residue that the component's bonds are given to.
std::vector<QZChemCompBond> BondsOf(gemmi::cif::Table& bonds, const std::string& name) {
  std::vector<QZChemCompBond> list;
  std::unordered_set<std::string> pairs;
  for (const auto row : bonds) {
    if (row.str(0) != name) continue;
    QZChemCompBond bond;
    bond.atom1 = row.str(1);
    bond.atom2 = row.str(2);
    const bool ordered = bond.atom1 < bond.atom2;
    const std::string& low = ordered ? bond.atom1 : bond.atom2;
    const std::string& high = ordered ? bond.atom2 : bond.atom1;
    if (!pairs.insert(low + '\0' + high).second) {
      QZWarnRepeatedBond(name.c_str(), bond.atom1.c_str(), bond.atom2.c_str());
      continue;
    }
    bond.type = ComponentBondType(row[3]);
    bond.aromatic = !row[4].empty() && row[4][0] == 'Y';
    list.push_back(bond);
    QZChemCompBond twin;
    if (DeuteriumTwin(bond, twin)) list.push_back(std::move(twin));
  }
  return list;
}

// Partner of a connection, looked up in the model.
struct Partner {
  const gemmi::Residue* residue = nullptr;
  const gemmi::Atom* atom = nullptr;
  std::string chain;
  char altloc = ' ';
};

Partner FindPartner(const gemmi::Model& model, const gemmi::AtomAddress& address) {
  Partner partner;
  const gemmi::const_CRA found = model.find_cra(address, true);
  partner.residue = found.residue;
  partner.atom = found.atom;
  // As the residue records hold it: a chain without name is a blank.
  if (found.chain) partner.chain = found.chain->name.empty() ? " " : found.chain->name;
  if (found.atom && found.atom->altloc != '\0') partner.altloc = found.atom->altloc;
  return partner;
}

// Whether atom, with its residue record, is the partner's atom: by the residue's sequence position
// when it has one, else by its author number and insertion code. Residue names compare without the
// blanks the records pad short names with.
bool IsPartnerAtom(const QZAtomBase& atom, const QZResidue& record, const Partner& partner) {
  if (!partner.atom || record.ChainId != partner.chain ||
      QZTrim(record.Name) != partner.residue->name ||
      !QZAtomNameMatchesCIF(atom, partner.atom->name) ||
      record.AlternateLocation != partner.altloc) {
    return false;
  }
  const gemmi::Residue& residue = *partner.residue;
  if (residue.label_seq.has_value() && residue.label_seq.value == record.SequenceId) return true;
  return residue.seqid.num.has_value() && residue.seqid.num.value == record.ResidueNumber &&
         residue.seqid.icode == record.InsertCode;
}

// The atoms of mol by chain and trimmed atom name, in molecule order: the candidates of a partner.
using AtomIndex = std::unordered_map<std::string, std::vector<QZAtomBase*>>;

std::string IndexKey(const std::string& chain, const std::string& atomName) {
  return chain + '\n' + QZTrim(atomName);
}

AtomIndex IndexAtoms(QZMolBase& mol) {
  AtomIndex index;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    index[IndexKey(QZGetAtomResidue(**atom).ChainId, atom->GetName())].push_back(*atom);
  }
  return index;
}

// The first atom of mol, in molecule order, that is the partner's.
QZAtomBase* FindBondAtom(const AtomIndex& index, const Partner& partner) {
  if (!partner.atom) return nullptr;
  const auto candidates = index.find(IndexKey(partner.chain, partner.atom->name));
  if (candidates == index.end()) return nullptr;
  for (QZAtomBase* atom : candidates->second) {
    if (IsPartnerAtom(*atom, QZGetAtomResidue(*atom), partner)) return atom;
  }
  return nullptr;
}

// A connection's bond, as the block states it, marked as a LINK record's bond is so that the degree
// caps keep it. Its length must fit the two radii (0.5 to 1.5 times their sum, which a partner in
// another unit cell fails) only where the sites show a geometry to check: not for an atom without a
// radius (an R group, an unknown element), nor in the flat or coincident sites of a drawing or of
// a molecule written without coordinates. Links between two amino acids, and a metal's
// coordination (metalc), are bonds like any other here: the block names them, as a PDB file's
// LINK and CONECT records do.
bool FormConnectionBond(QZMolBase& mol, QZAtomBase& a, QZAtomBase& b, bool geometry) {
  const double radii =
      QZGetCovalentRadius(a.GetAtomicNum()) + QZGetCovalentRadius(b.GetAtomicNum());
  if (geometry && radii > 0.0) {
    const double d = QZGetDistance(mol, &a, &b);
    if (!(d > 0.5 * radii && d < 1.5 * radii)) return false;
  }
  QZBondBase* bond = mol.NewBond(&a, &b, 1);
  if (!bond) return false;
  bond->SetBoolDataByName(QZLinkBondFlag, true);
  a.SetBoolDataByName(QZLinkBondFlag, true);
  b.SetBoolDataByName(QZLinkBondFlag, true);
  return true;
}

void MakeLinkBonds(QZMolBase& mol, const gemmi::Model& model,
                   const std::vector<gemmi::Connection>& connections, bool statesEveryBond) {
  const uint32_t before = mol.NumBonds();
  const AtomIndex index = connections.empty() ? AtomIndex() : IndexAtoms(mol);
  // The reader has set the dimension from the sites: 3 unless they are flat or at one point.
  const bool geometry = mol.GetDimension() == 3;
  for (const gemmi::Connection& connection : connections) {
    if (connection.type == gemmi::Connection::Hydrog) {
      QZErrorHandler::Debug("Ignoring hydrogen bond link record");
      continue;
    }
    // A link to a symmetry mate joins atoms of another unit cell, not these two.
    if (connection.asu == gemmi::Asu::Different) {
      QZErrorHandler::Debug("Ignoring link record %s to a symmetry mate", connection.name.c_str());
      continue;
    }
    const Partner first = FindPartner(model, connection.partner1);
    const Partner second = FindPartner(model, connection.partner2);
    QZAtomBase* a = FindBondAtom(index, first);
    QZAtomBase* b = FindBondAtom(index, second);
    if (!a || !b || a == b) {
      QZErrorHandler::Debug("Failed to find atoms matching LINK %s", connection.name.c_str());
      continue;
    }
    // Only an earlier connection has bonded atoms yet: the components' bonds come after.
    if (mol.GetBond(a, b)) {
      QZWarnRepeatedBond(mol, *a, *b);
      continue;
    }
    // A block that states every bond states this one: no distance is checked against it.
    if (!FormConnectionBond(mol, *a, *b, geometry && !statesEveryBond)) {
      QZErrorHandler::Debug("Connection %s skipped: its atoms are not at a bond's distance",
                            connection.name.c_str());
    }
  }
  if (mol.NumBonds() > before) {
    QZErrorHandler::Debug("Generated %i bonds from LINK records",
                          static_cast<int>(mol.NumBonds() - before));
  }
}

void MakeComponentBonds(QZMolBase& mol, const std::vector<QZChemComp>& list) {
  const uint32_t before = mol.NumBonds();
  std::unordered_map<std::string, std::vector<const QZChemComp*>> byName;
  for (const QZChemComp& component : list) byName[component.name].push_back(&component);
  std::vector<QZAtomBase*> run;
  QZResidue current;
  auto applyRun = [&]() {
    if (run.empty()) return;
    const auto found = byName.find(QZTrim(current.Name));
    if (found != byName.end()) QZApplyChemCompBonds(mol, run, found->second);
    run.clear();
  };
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const QZResidue& record = QZGetAtomResidue(**atom);
    if (!run.empty() && !QZResiduesEqual(record, current)) applyRun();
    if (run.empty()) current = record;
    run.push_back(*atom);
  }
  applyRun();
  if (mol.NumBonds() > before) {
    QZErrorHandler::Debug("Generated %i bonds from chem_comp_bond records",
                          static_cast<int>(mol.NumBonds() - before));
  }
}

// Whether the components name every atom of mol, each in the component of its residue's name:
// the block then states every bond inside a residue (the component's bonds between its atoms), as
// the blocks of our writer do.
bool ComponentsNameEveryAtom(const QZMolBase& mol, const std::vector<QZChemComp>& list) {
  if (list.empty() || mol.NumAtoms() == 0) return false;
  std::unordered_set<std::string> named;
  for (const QZChemComp& component : list) {
    for (const QZChemCompAtom& atom : component.atoms) {
      named.insert(component.name + '\n' + QZTrim(atom.id));
    }
  }
  std::string key;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    key = QZTrim(QZGetAtomResidue(**atom).Name);
    key += '\n';
    key += QZTrim(atom->GetName());
    if (named.count(key) == 0) return false;
  }
  return true;
}

void MakePolymerBonds(QZMolBase& mol, bool statesEveryBond) {
  const uint32_t before = mol.NumBonds();
  // Only the atoms a polymer bond can join are searched, a fraction of a large molecule's.
  std::vector<QZAtomBase*> candidates;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (QZIsPolymerSearchAtom(**atom)) candidates.push_back(*atom);
  }
  // Collected first: the search must not see the molecule change.
  std::vector<std::pair<QZAtomBase*, QZAtomBase*>> pairs;
  for (QZIterHandle<QZNbrs> hit(QZGetNbrPairsAmong(mol, candidates, QZPolymerSearchCutoff,
                                                   QZNbrsStrategy::ByAtomCount));
       hit; ++hit) {
    QZAtomBase* a = hit->atom1;
    QZAtomBase* b = hit->atom2;
    const bool joins = statesEveryBond ? QZPolymerSearchJoinsBackbones(mol, *a, *b)
                                       : QZPolymerSearchJoins(mol, *a, *b);
    if (joins && !mol.GetBond(a, b)) pairs.emplace_back(a, b);
  }
  for (const auto& pair : pairs) {
    if (!mol.GetBond(pair.first, pair.second)) mol.NewBond(pair.first, pair.second, 1);
  }
  if (mol.NumBonds() > before) {
    QZErrorHandler::Debug("Generated %i polymer bonds", static_cast<int>(mol.NumBonds() - before));
  }
}

}  // namespace

void QZChemCompsFromMMCIF(const gemmi::cif::Document& document, std::vector<QZChemComp>& list) {
  if (document.blocks.empty()) return;
  gemmi::cif::Block& block = const_cast<gemmi::cif::Block&>(document.blocks.front());
  gemmi::cif::Table atoms =
      RequiredTable(block, "_chem_comp_atom.",
                    {"comp_id", "atom_id", "type_symbol", "?type_energy", "?charge",
                     "?partial_charge", "?alt_atom_id"});
  gemmi::cif::Table bonds =
      RequiredTable(block, "_chem_comp_bond.",
                    {"comp_id", "atom_id_1", "atom_id_2", "value_order", "pdbx_aromatic_flag",
                     "pdbx_stereo_config"});
  std::string previous;
  bool first = true;
  for (const auto row : atoms) {
    const std::string name = row.str(0);
    if (first || name != previous) {
      first = false;
      previous = name;
      QZChemComp component;
      component.name = name;
      component.bonds = BondsOf(bonds, name);
      list.push_back(std::move(component));
    }
    // Only the name: whether the components name every atom site of a model.
    QZChemCompAtom atom;
    atom.id = row.str(1);
    list.back().atoms.push_back(std::move(atom));
  }
}

void QZApplyChemCompBonds(QZMolBase& mol, const std::vector<QZAtomBase*>& run,
                          const std::vector<const QZChemComp*>& components) {
  std::unordered_map<std::string, std::vector<QZAtomBase*>> byName;
  for (QZAtomBase* atom : run) byName[QZTrim(atom->GetName())].push_back(atom);
  for (const QZChemComp* component : components) {
    for (const QZChemCompBond& bond : component->bonds) {
      uint32_t order = 0;
      switch (bond.type) {
        case QZChemCompBondType::Single: order = 1; break;
        case QZChemCompBondType::Double: order = 2; break;
        case QZChemCompBondType::Triple: order = 3; break;
        // A bond of no stated order (residues of one name that differ in their resonance form):
        // single until the perception gives it an order.
        case QZChemCompBondType::Unspecified:
          order = 1;
          break;
        default:
          QZErrorHandler::Warning("Incorrect bond type from input file.");
          continue;
      }
      const bool ordered = bond.type != QZChemCompBondType::Unspecified;
      const auto firsts = byName.find(bond.atom1);
      const auto seconds = byName.find(bond.atom2);
      if (firsts == byName.end() || seconds == byName.end()) continue;
      for (QZAtomBase* a : firsts->second) {
        for (QZAtomBase* b : seconds->second) {
          if (a == b || !QZAltLocsCompatible(*a, *b, true)) continue;
          QZBondBase* made = a->GetBond(b);
          if (made) {
            if (ordered) made->SetOrder(order);
          } else {
            made = mol.NewBond(a, b, order);
            if (!made) continue;
            // The mark keeps the stated order through the perception (and keeps further bonds
            // off a hydrogen), so a bond of no stated order goes without it.
            if (ordered) made->SetBoolDataByName(QZMMCIFSpecialBondFlag, true);
          }
          made->SetAromatic(bond.aromatic);
          a->SetBoolDataByName(QZChemCompAtomFlag, true);
          b->SetBoolDataByName(QZChemCompAtomFlag, true);
        }
      }
    }
  }
}

bool QZMakeMMCIFBonds(QZMolBase& mol, const gemmi::Model& model,
                      const std::vector<gemmi::Connection>& connections,
                      const std::vector<QZChemComp>& list) {
  const bool statesEveryBond = ComponentsNameEveryAtom(mol, list);
  MakeLinkBonds(mol, model, connections, statesEveryBond);
  MakeComponentBonds(mol, list);
  MakePolymerBonds(mol, statesEveryBond);
  return statesEveryBond;
}

}  // namespace QZChem

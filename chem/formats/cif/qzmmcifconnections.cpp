#include "chem/formats/cif/qzmmcifconnections.h"

#include <algorithm>      // for std::remove_if
#include <unordered_map>  // for std::unordered_map
#include <unordered_set>  // for std::unordered_set
#include <utility>        // for std::swap, std::move

#include "chem/formats/cif/qzmmcifpolymerbonds.h"       // for QZChem::QZPolymerSearchJoins
#include "chem/formats/cif/qzmmcifresiduename.h"        // for QZChem::QZMMCIFResidueName, ...
#include "chem/formats/cif/qzmmcifstructure.h"          // for QZChem::QZMMCIFChainName
#include "chem/model/qzatombase.h"                      // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                      // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"                       // for QZChem::QZMolBase
#include "chem/perception/residue/qzresidue.h"          // for QZChem::QZGetAtomResidue, QZSameResidue
#include "chem/perception/residue/qzresiduebondfunctors.h"  // for QZChem::QZIsDisulfideBridgeBond
#include "foundation/qziterhandle.h"                    // for QZSystem::QZIterHandle
#include "foundation/qzstringutil.h"                    // for QZSystem::QZTrim

namespace QZChem {

namespace {

gemmi::Connection::Type ConnectionTypeOf(const std::string& text) {
  if (text == "covale") return gemmi::Connection::Covale;
  if (text == "disulf") return gemmi::Connection::Disulf;
  if (text == "hydrog") return gemmi::Connection::Hydrog;
  if (text == "metalc") return gemmi::Connection::MetalC;
  return gemmi::Connection::Unknown;
}

const char* TypeTextOf(const QZBondBase& bond) {
  if (QZIsDisulfideBridgeBond()(bond)) return "disulf";
  if (bond.GetBgn()->IsMetal() || bond.GetEnd()->IsMetal()) return "metalc";
  return "covale";
}

// What gemmi compares of an address: chain, residue id, atom name and alternate location.
std::string AddressKey(const gemmi::AtomAddress& address) {
  std::string key = address.chain_name;
  key += '\0';
  key += address.res_id.seqid.str();
  key += '\0';
  key += address.res_id.name;
  key += '\0';
  key += address.atom_name;
  key += '\0';
  key += address.altloc;
  return key;
}

// The same two partners in either order give the same key.
std::string PartnersKey(const gemmi::Connection& connection) {
  std::string first = AddressKey(connection.partner1);
  std::string second = AddressKey(connection.partner2);
  if (second < first) std::swap(first, second);
  return first + '\n' + second;
}

// Drops each connection of the structure (taken from stored header records) whose two partners
// are atoms of mol that it does not bond: a reader would make the bond the molecule lacks. One
// to a symmetry mate (an SSBOND record between unit cells) joins no two atoms of mol.
void DropConnectionsWithoutBonds(gemmi::Structure& structure, const QZMolBase& mol) {
  if (structure.connections.empty()) return;
  std::unordered_map<std::string, const QZAtomBase*> atoms;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    gemmi::AtomAddress address;
    QZAtomAddressFromAtom(address, **atom);
    atoms.emplace(AddressKey(address), *atom);
  }
  auto unbonded = [&](const gemmi::Connection& connection) {
    const auto first = atoms.find(AddressKey(connection.partner1));
    const auto second = atoms.find(AddressKey(connection.partner2));
    return connection.asu != gemmi::Asu::Different && first != atoms.end() &&
           second != atoms.end() && !first->second->GetBond(second->second);
  };
  std::vector<gemmi::Connection>& connections = structure.connections;
  connections.erase(std::remove_if(connections.begin(), connections.end(), unbonded),
                    connections.end());
}

}  // namespace

void QZAtomAddressFromAtom(gemmi::AtomAddress& address, const QZAtomBase& atom) {
  const QZResidue& record = QZGetAtomResidue(atom);
  // The chain of the structure's residue, or gemmi finds no partner and writes no row.
  address.chain_name = QZMMCIFChainName(record);
  address.res_id.seqid = gemmi::SeqId(record.ResidueNumber, QZMMCIFBareCode(record.InsertCode));
  address.res_id.segment.clear();
  // The structure's own residue name: " ZN" or a cleaned name would name no residue otherwise.
  address.res_id.name = QZMMCIFResidueName(record.Name);
  address.atom_name = QZSystem::QZTrim(atom.GetName());
  // A link of one alternate location names it, or gemmi matches it to no atom of that site.
  const char altloc = QZMMCIFBareCode(record.AlternateLocation);
  address.altloc = altloc == ' ' ? '\0' : altloc;
}

void QZNameConnection(const std::unordered_set<std::string>& taken, gemmi::Connection& connection,
                      const std::string& typeText, int& counter) {
  std::string name = typeText + std::to_string(counter);
  while (taken.count(name) != 0) name = typeText + std::to_string(++counter);
  connection.name = name;
  connection.type = ConnectionTypeOf(typeText);
}

void QZAddStructConnFromBonds(gemmi::Structure& structure, const QZMolBase& mol,
                              const std::vector<const QZBondBase*>& unstated,
                              bool componentsWritten) {
  const std::unordered_set<const QZBondBase*> stateInside(unstated.begin(), unstated.end());
  DropConnectionsWithoutBonds(structure, mol);
  // Names and partner pairs of the structure's connections, so that each bond is checked in
  // constant time.
  std::unordered_set<std::string> names;
  std::unordered_set<std::string> partners;
  for (const gemmi::Connection& connection : structure.connections) {
    names.insert(connection.name);
    partners.insert(PartnersKey(connection));
  }
  int disulf = 1;
  int covale = 1;
  int metalc = 1;
  for (QZSystem::QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    const QZAtomBase& a = *bond->GetBgn();
    const QZAtomBase& b = *bond->GetEnd();
    // Atoms that share their residue record are told at once, without copies of the records.
    if (QZSameResidue(a, b) && stateInside.count(*bond) == 0) continue;
    // A polymer bond the reader's search would miss (a cyclic peptide's closing bond, residues
    // numbered apart) is stated like any other link. With the components written, the reader's
    // search asks for the backbones too.
    if (componentsWritten ? QZPolymerSearchJoinsBackbones(mol, a, b)
                          : QZPolymerSearchJoins(mol, a, b)) {
      continue;
    }
    gemmi::Connection connection;
    // The bond joins these two atoms, not an image of one of them that the cell brings nearer.
    connection.asu = gemmi::Asu::Same;
    const std::string typeText = TypeTextOf(**bond);
    int& counter = typeText == "disulf" ? disulf : typeText == "metalc" ? metalc : covale;
    QZNameConnection(names, connection, typeText, counter);
    QZAtomAddressFromAtom(connection.partner1, *bond->GetBgn());
    QZAtomAddressFromAtom(connection.partner2, *bond->GetEnd());
    if (!partners.insert(PartnersKey(connection)).second) continue;
    names.insert(connection.name);
    structure.connections.push_back(std::move(connection));
  }
}

}  // namespace QZChem

// MaestroMol to maeparser blocks: entry properties by type letter, the atom table with the columns
// that some atom needs, the atoms' own properties, and the bond table in 1-based atom numbers.
#include "maestro/qzmaestroctblock.h"

#include <algorithm>      // for std::min, std::max
#include <cmath>          // for std::fabs
#include <cstdint>        // for int32_t, int64_t, uint64_t
#include <limits>         // for std::numeric_limits
#include <memory>         // for std::shared_ptr, std::make_shared, std::unique_ptr
#include <set>            // for std::set
#include <string>         // for std::string, std::to_string
#include <unordered_set>  // for std::unordered_set
#include <utility>        // for std::move
#include <vector>         // for std::vector

#include <boost/dynamic_bitset.hpp>  // for boost::dynamic_bitset
#include <maeparser/MaeBlock.hpp>    // for schrodinger::mae::Block, IndexedBlock, IndexedProperty

#include "maestro/qzmaestroerrors.h"        // for QZMaestro::MaestroConvertError
#include "maestro/qzmaestrovaluetext.h"     // for QZMaestro::MaestroShortestRealText, ...
#include "maestro/qzmaestrowritabletext.h"  // for QZMaestro::MaestroWritableKey, ...

namespace QZMaestro {
namespace {

using schrodinger::mae::Block;
using schrodinger::mae::IndexedBlock;
using schrodinger::mae::IndexedBlockMap;
using schrodinger::mae::IndexedProperty;

// One column of a table, gathered in full and then handed to maeparser; rows without a value are
// written as "<>", which the reader takes as missing.
template <class T>
class Column {
 public:
  explicit Column(size_t rows) : rows_(rows) { values_.reserve(rows); }
  void Add(T value) { values_.push_back(std::move(value)); }
  void AddMissing() {
    if (!missing_) missing_ = std::make_unique<boost::dynamic_bitset<>>(rows_);
    missing_->set(values_.size());
    values_.emplace_back();
  }
  // The property takes the values and the bitset over.
  std::shared_ptr<IndexedProperty<T>> Finish() {
    return std::make_shared<IndexedProperty<T>>(values_, missing_.release());
  }

 private:
  size_t rows_;
  std::vector<T> values_;
  std::unique_ptr<boost::dynamic_bitset<>> missing_;
};

template <class T, class Get>
std::shared_ptr<IndexedProperty<T>> MakeColumn(const std::vector<MaestroAtom>& atoms, Get get) {
  Column<T> column(atoms.size());
  for (size_t i = 0; i < atoms.size(); ++i) column.Add(get(atoms[i], i));
  return column.Finish();
}

// maeparser prints reals with "%f", six decimals, which drops digits and turns small values into
// 0; each real is formatted here and handed over as finished text, which maeparser writes as it
// is under the real key (the reader types a value by its key's letter).
std::string RealText(const std::string& key, int64_t atom, double value) {
  return MaestroShortestRealText(MaestroFiniteReal(key, atom, value));
}

// The toolkit holds coordinates, B-factors and occupancies in single precision: a value that is
// exactly a float is written as the float's shortest text ("58.26" rather than "58.2599983").
std::string SinglePrecisionText(const std::string& key, int64_t atom, double value) {
  MaestroFiniteReal(key, atom, value);
  if (std::fabs(value) <= std::numeric_limits<float>::max()) {
    const float single = static_cast<float>(value);
    if (static_cast<double>(single) == value) return MaestroShortestFloatText(single);
  }
  return MaestroShortestRealText(value);
}

// What the block holds for a string: the text, or the placeholder of a text that must be quoted.
std::string StringText(MaestroQuotedValues& quoted, const std::string& key, int64_t atom,
                       const std::string& text) {
  const std::string& checked = MaestroWritableString(key, atom, text);
  return MaestroQuotedValues::NeedsQuotes(checked) ? quoted.Hold(checked) : checked;
}

void SetIntColumn(IndexedBlock& table, const std::vector<MaestroAtom>& atoms, const char* key,
                  int32_t MaestroAtom::*field) {
  table.setIntProperty(key, MakeColumn<int>(atoms, [&](const MaestroAtom& a, size_t) {
    return a.*field;
  }));
}

// A count that the record leaves unset (negative) is written as missing.
void SetCountColumn(IndexedBlock& table, const std::vector<MaestroAtom>& atoms, const char* key,
                    int32_t MaestroAtom::*field) {
  Column<int> column(atoms.size());
  for (const MaestroAtom& atom : atoms) {
    if (atom.*field < 0)
      column.AddMissing();
    else
      column.Add(atom.*field);
  }
  table.setIntProperty(key, column.Finish());
}

using RealFormat = std::string (*)(const std::string&, int64_t, double);

void SetRealColumn(IndexedBlock& table, const std::vector<MaestroAtom>& atoms,
                   const std::string& key, double MaestroAtom::*field, RealFormat format) {
  table.setStringProperty(key, MakeColumn<std::string>(atoms, [&](const MaestroAtom& a, size_t i) {
    return format(key, static_cast<int64_t>(i), a.*field);
  }));
}

void SetStringColumn(IndexedBlock& table, MaestroQuotedValues& quoted,
                     const std::vector<MaestroAtom>& atoms, const std::string& key,
                     std::string MaestroAtom::*field) {
  table.setStringProperty(key, MakeColumn<std::string>(atoms, [&](const MaestroAtom& a, size_t i) {
    return StringText(quoted, key, static_cast<int64_t>(i), a.*field);
  }));
}

void SetEntryProperty(Block& block, MaestroQuotedValues& quoted, const std::string& key,
                      const std::string& text) {
  const std::string name = MaestroWritableKey(key);
  switch (name[0]) {
    case 'b':
      block.setBoolProperty(name, MaestroWritableInteger(key, -1, text) != 0);
      break;
    case 'i':
      block.setIntProperty(name, MaestroWritableInteger(key, -1, text));
      break;
    case 'r':
      block.setStringProperty(name, RealText(key, -1, MaestroWritableReal(key, -1, text)));
      break;
    default:
      block.setStringProperty(name, StringText(quoted, key, -1, text));
  }
}

// The column of one atom-property key: each atom's text converted, or no value for atoms without
// the key.
template <class T, class Convert>
std::shared_ptr<IndexedProperty<T>> PropertyColumn(const std::vector<MaestroAtom>& atoms,
                                                   const std::string& key, Convert convert) {
  Column<T> column(atoms.size());
  for (size_t i = 0; i < atoms.size(); ++i) {
    auto found = atoms[i].properties.find(key);
    if (found == atoms[i].properties.end())
      column.AddMissing();
    else
      column.Add(convert(key, static_cast<int64_t>(i), found->second));
  }
  return column.Finish();
}

// Any integer text other than 0 is true, as for entry properties.
schrodinger::mae::BoolProperty MaestroWritableBool(const std::string& key, int64_t atom,
                                                   const std::string& text) {
  return MaestroWritableInteger(key, atom, text) != 0;
}

// The atoms' own properties, one column per key of any atom. A 'b' key makes a boolean column:
// readers take a column's kind from its key, so another kind would not read back.
void SetPropertyColumns(IndexedBlock& table, MaestroQuotedValues& quoted,
                        const std::vector<MaestroAtom>& atoms) {
  std::set<std::string> keys;
  for (const MaestroAtom& atom : atoms)
    for (const auto& entry : atom.properties) keys.insert(entry.first);
  const auto real = [](const std::string& key, int64_t atom, const std::string& text) {
    return RealText(key, atom, MaestroWritableReal(key, atom, text));
  };
  const auto string = [&quoted](const std::string& key, int64_t atom, const std::string& text) {
    return StringText(quoted, key, atom, text);
  };
  for (const std::string& key : keys) {
    const std::string name = MaestroWritableKey(key);
    if (name[0] == 'b')
      table.setBoolProperty(name, PropertyColumn<schrodinger::mae::BoolProperty>(
                                      atoms, key, MaestroWritableBool));
    else if (name[0] == 'i')
      table.setIntProperty(name, PropertyColumn<int>(atoms, key, MaestroWritableInteger));
    else if (name[0] == 'r')
      table.setStringProperty(name, PropertyColumn<std::string>(atoms, key, real));
    else
      table.setStringProperty(name, PropertyColumn<std::string>(atoms, key, string));
  }
}

// Which of the optional columns some atom needs.
struct AtomColumnNeeds {
  bool residue_name = false, residue_number = false, chain = false, insert_code = false;
  bool bfactor = false, occupancy = false;
  bool secondary = false, isotope = false, charge = false, ligand = false, hydrogens = false;
  // An atom property of this name takes the charge column's usual key.
  bool charge_key_taken = false;
};

AtomColumnNeeds FindColumnNeeds(const std::vector<MaestroAtom>& atoms) {
  const MaestroAtom unset;
  AtomColumnNeeds needs;
  for (const MaestroAtom& atom : atoms) {
    needs.residue_name = needs.residue_name || !atom.residue_name.empty();
    needs.residue_number = needs.residue_number || atom.residue_number != unset.residue_number;
    needs.chain = needs.chain || atom.chain_id != unset.chain_id;
    needs.insert_code = needs.insert_code || atom.insert_code != unset.insert_code;
    needs.bfactor = needs.bfactor || !(atom.bfactor == unset.bfactor);
    needs.occupancy = needs.occupancy || !(atom.occupancy == unset.occupancy);
    needs.secondary = needs.secondary || atom.secondary_structure >= 0;
    needs.isotope = needs.isotope || atom.isotope != 0;
    needs.charge = needs.charge || !(atom.partial_charge == 0.0);
    needs.ligand = needs.ligand || atom.is_ligand_atom;
    needs.hydrogens = needs.hydrogens || atom.implicit_hydrogens >= 0;
    needs.charge_key_taken = needs.charge_key_taken || atom.properties.count("r_m_charge1") != 0;
  }
  return needs;
}

std::shared_ptr<IndexedBlock> BuildAtomTable(const std::vector<MaestroAtom>& atoms,
                                             MaestroQuotedValues& quoted) {
  const AtomColumnNeeds needs = FindColumnNeeds(atoms);
  auto table = std::make_shared<IndexedBlock>("m_atom");
  SetIntColumn(*table, atoms, "i_m_atomic_number", &MaestroAtom::atomic_number);
  SetRealColumn(*table, atoms, "r_m_x_coord", &MaestroAtom::x,
                SinglePrecisionText);
  SetRealColumn(*table, atoms, "r_m_y_coord", &MaestroAtom::y,
                SinglePrecisionText);
  SetRealColumn(*table, atoms, "r_m_z_coord", &MaestroAtom::z,
                SinglePrecisionText);
  SetIntColumn(*table, atoms, "i_m_formal_charge", &MaestroAtom::formal_charge);
  SetStringColumn(*table, quoted, atoms, "s_m_pdb_atom_name", &MaestroAtom::atom_name);
  // With residue names all residue columns go together; without, each column that some atom
  // sets, so that residue numbers, chains and B-factors of unnamed residues are not lost.
  const bool all = needs.residue_name;
  if (all) SetStringColumn(*table, quoted, atoms, "s_m_pdb_residue_name", &MaestroAtom::residue_name);
  if (all || needs.residue_number)
    SetIntColumn(*table, atoms, "i_m_residue_number", &MaestroAtom::residue_number);
  if (all || needs.chain) SetStringColumn(*table, quoted, atoms, "s_m_chain_name", &MaestroAtom::chain_id);
  if (all || needs.insert_code)
    SetStringColumn(*table, quoted, atoms, "s_m_pdb_insertion_code", &MaestroAtom::insert_code);
  if (all || needs.bfactor) SetRealColumn(*table, atoms, "r_m_pdb_tfactor", &MaestroAtom::bfactor,
                                     SinglePrecisionText);
  if (all || needs.occupancy)
    SetRealColumn(*table, atoms, "r_m_pdb_occupancy", &MaestroAtom::occupancy,
                  SinglePrecisionText);
  if (needs.secondary)
    SetIntColumn(*table, atoms, "i_m_secondary_structure", &MaestroAtom::secondary_structure);
  if (needs.isotope) SetIntColumn(*table, atoms, "i_m_isotope", &MaestroAtom::isotope);
  if (needs.hydrogens)
    SetCountColumn(*table, atoms, "i_qz_implicit_hydrogens", &MaestroAtom::implicit_hydrogens);
  // Other programs read partial charges from "r_m_charge1", and the reader takes them from there
  // when "r_m_partial_charge" is absent; when an atom property already holds "r_m_charge1", the
  // charges go under the reader's own key so that both come back.
  if (needs.charge)
    SetRealColumn(*table, atoms, needs.charge_key_taken ? "r_m_partial_charge" : "r_m_charge1",
                  &MaestroAtom::partial_charge, RealText);
  SetPropertyColumns(*table, quoted, atoms);
  // After the properties, so that the record's flag decides.
  if (needs.ligand)
    table->setIntProperty("i_psp_ligand_atom",
                          MakeColumn<int>(atoms, [](const MaestroAtom& a, size_t) {
                            return a.is_ligand_atom ? 1 : 0;
                          }));
  return table;
}

// Files often list a bond once from each end; written smaller atom first, the two rows would be
// one bond twice, which other readers refuse. The first row of a pair is kept, as conversion does.
std::shared_ptr<IndexedBlock> BuildBondTable(const MaestroMol& mol) {
  const size_t rows = mol.bonds.size();
  const int64_t atoms = static_cast<int64_t>(mol.atoms.size());
  Column<int> from(rows), to(rows), order(rows);
  std::unordered_set<uint64_t> pairs;
  pairs.reserve(rows);
  for (const MaestroBond& bond : mol.bonds) {
    if (bond.atom1_index < 0 || bond.atom1_index >= atoms || bond.atom2_index < 0 ||
        bond.atom2_index >= atoms)
      throw MaestroConvertError("Bond index out of range: atom1=" +
                                std::to_string(bond.atom1_index) +
                                " atom2=" + std::to_string(bond.atom2_index) +
                                " num_atoms=" + std::to_string(atoms));
    const int32_t first = std::min(bond.atom1_index, bond.atom2_index);
    const int32_t second = std::max(bond.atom1_index, bond.atom2_index);
    if (!pairs.insert(static_cast<uint64_t>(first) << 32 | static_cast<uint32_t>(second)).second)
      continue;
    from.Add(first + 1);
    to.Add(second + 1);
    order.Add(bond.order);
  }
  auto table = std::make_shared<IndexedBlock>("m_bond");
  table->setIntProperty("i_m_from", from.Finish());
  table->setIntProperty("i_m_to", to.Finish());
  table->setIntProperty("i_m_order", order.Finish());
  return table;
}

}  // namespace

std::shared_ptr<Block> BuildMaestroCtBlock(const MaestroMol& mol, MaestroQuotedValues& quoted) {
  auto block = std::make_shared<Block>("f_m_ct");
  block->setStringProperty("s_m_title", StringText(quoted, "s_m_title", -1, mol.title));
  for (const auto& entry : mol.ct_properties)
    SetEntryProperty(*block, quoted, entry.first, entry.second);
  auto tables = std::make_shared<IndexedBlockMap>();
  if (!mol.atoms.empty()) tables->addIndexedBlock("m_atom", BuildAtomTable(mol.atoms, quoted));
  if (!mol.bonds.empty()) tables->addIndexedBlock("m_bond", BuildBondTable(mol));
  block->setIndexedBlockMap(std::move(tables));
  return block;
}

}  // namespace QZMaestro
